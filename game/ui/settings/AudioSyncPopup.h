#pragma once
// "Audio sync": makes the beat the player hears and the hop they see meet. A click track plays at a
// steady tempo under a mark that pulses on the beat. First the player taps along (16 taps); the
// offset is the median of tap minus click once outliers are dropped, shown in ms with its spread,
// and is accepted, retried or reset to 0. Then the player moves the mark earlier or later until it
// flashes together with the click, for displays that add their own delay. Both offsets are stored
// on the device and taken off the music clock of every run (and of the mark here).
#include <memory>
#include <optional>

#include "game/ui/settings/TapCalibration.h"
#include "game/ui/shell/PopupUI.h"

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
class Image;
class Text;
}  // namespace engine

class AudioSyncPopup : public PopupUI {
  public:
    enum class Step { Tapping, Result, Visual };

    static inline AudioSyncPopup* instance = nullptr;
    static constexpr double kBeat = 0.5;        // 120 clicks a minute
    static constexpr int kLoopBeats = 8;        // the click track loops every 4 s
    static constexpr double kLoopSeconds = kBeat * kLoopBeats;
    static constexpr float kVisualStep = 0.01f;  // seconds per press of Earlier / Later

    /* LAYOUT FIELDS */
    engine::AudioSource* clicks = nullptr;  // plays the click track
    engine::Image* mark = nullptr;          // pulses on the beat
    engine::Text* help = nullptr;
    engine::Text* status = nullptr;              // taps so far, the result, or the visual offset
    engine::GameObject* resultButtons = nullptr;  // Accept, Retry, Reset
    engine::GameObject* acceptButton = nullptr;
    engine::GameObject* visualButtons = nullptr;  // Earlier, Later, Done

    AudioSyncPopup() {
        backStep = BackStep::AudioSync;
        backOnlyInFront = true;
    }

    /* OPERATIONS */
    void Tap(double clockTime);  // a tap at this time of the click track's clock
    void Accept();               // stores the measured offset; on to the visual step
    void Retry();                // the taps forgotten; tapping again
    void ResetToZero();          // both offsets stored as 0; on to the visual step
    void ShiftVisual(float seconds);
    void Done() { Close(); }

    /* READING */
    Step step() const { return step_; }
    int taps() const { return calibration_.taps(); }
    const std::optional<TapCalibration::Result>& result() const { return result_; }
    double TapClock() const;   // the click track's time (its loops counted) less FixLatency: taps use it
    double MarkClock() const;  // the same less the stored offsets too: what the mark follows
    double NextClick() const;  // the next click on the tap clock

    /* LIFECYCLE */
    void Awake() override;
    void Start() override;   // location, the click track, home music paused
    void Update() override;  // taps, the pulse
    void OnDestroy() override;

    static std::shared_ptr<engine::AudioClip> ClickTrack();

  private:
    double TrackTime() const;  // the click track's position plus the loops it has played
    void ShowStep(Step step);
    void ShowVisualOffset();
    TapCalibration calibration_{kBeat, 0.0};
    std::optional<TapCalibration::Result> result_;
    Step step_ = Step::Tapping;
    mutable double lastTrackTime_ = 0;
    mutable int loops_ = 0;
};
