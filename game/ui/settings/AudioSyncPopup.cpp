/*
 * Leads the player through matching sound and picture to the device's delay. A click track loops
 * while taps are collected in calibration_; after enough of them the computed result can be
 * accepted as the audio offset, and a last step shifts the visual one. ShowStep moves step_ on and
 * swaps texts and buttons, and the handlers check step_ so that late input is ignored. TapClock
 * and MarkClock both run on TrackTime, each less its own latency.
 */
#include "game/ui/settings/AudioSyncPopup.h"

#include <cmath>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/GroundMusic.h"
#include "game/content/LocalizationManager.h"
#include "game/data/AudioSync.h"
#include "game/data/RemoteVariables.h"

namespace {

// Whole milliseconds, rounded to nearest: 0.0426 gives "43".
std::string Ms(double seconds) { return std::to_string(static_cast<int>(std::lround(seconds * 1000))); }

// Fills the first "{0}" and the first "{1}". With b left out, a "{1}" in the text is removed.
std::string Fill(std::string text, const std::string& a, const std::string& b = "") {
    for (auto [tag, value] : {std::pair{std::string("{0}"), a}, std::pair{std::string("{1}"), b}})
        if (size_t at = text.find(tag); at != std::string::npos) text.replace(at, tag.size(), value);
    return text;
}

}  // namespace

// A short tick on every beat, the first of each bar of four higher, so the ear can lock on to it.
std::shared_ptr<engine::AudioClip> AudioSyncPopup::ClickTrack() {
    constexpr int kRate = 44100;
    // Every beat has the same whole number of frames, so the ticks stay evenly spaced across the
    // loop. A beat must last longer than the 0.03 second tick, or the last tick would be written
    // past the end of the buffer.
    const auto beatFrames = static_cast<size_t>(kBeat * kRate);
    std::vector<int16_t> pcm(beatFrames * kLoopBeats, 0);
    for (int beat = 0; beat < kLoopBeats; ++beat) {
        const double hz = beat % 4 == 0 ? 2000 : 1500;
        for (size_t i = 0; i < static_cast<size_t>(0.03 * kRate); ++i) {
            const double t = static_cast<double>(i) / kRate;
            // The decay brings the peak from 20000 to about 220 after 30 ms, so the tick ends
            // without an audible cut, and the peak stays within the 16-bit range.
            pcm[beat * beatFrames + i] =
                static_cast<int16_t>(std::lrint(20000 * std::sin(2 * M_PI * hz * t) * std::exp(-t * 150)));
        }
    }
    return engine::AudioClip::FromPcm("clicks", std::move(pcm), kRate, 1);
}

void AudioSyncPopup::Awake() { instance = this; }

void AudioSyncPopup::OnDestroy() {
    // Cleared only if it still points here, so a popup opened meanwhile keeps its own entry.
    if (instance == this) instance = nullptr;
    if (clicks) clicks->Stop();
    // Brings back the music that Start stopped, whichever way the popup went away.
    if (GroundMusic::instance) GroundMusic::instance->PlayMusic();
}

void AudioSyncPopup::Start() {
    if (Configuration::instance) Configuration::instance->SetCurrentLocation(LOCATION_NAME::SETTINGS, true);
    if (GroundMusic::instance) GroundMusic::instance->StopMusic(false);
    if (clicks) {
        clicks->SetClip(ClickTrack());
        clicks->SetLoop(true);
        clicks->SetVolume(1);
        clicks->Play();
    }
    ShowStep(Step::Tapping);
}

// Read every frame (the mark follows it), so no wrap round the loop goes unseen.
double AudioSyncPopup::TrackTime() const {
    const double t = clicks ? clicks->time() : 0.0;
    // A backward jump of more than half the loop counts as a wrap, a smaller one as jitter. In a
    // loop of 8 seconds, 7.99 to 0.01 adds a round, 3.00 to 2.99 does not.
    if (t + kLoopSeconds / 2 < lastTrackTime_) ++loops_;
    lastTrackTime_ = t;
    return t + loops_ * kLoopSeconds;
}

// Leaves AudioSync's offsets out, so a value accepted earlier does not shift the taps of a new
// measurement.
double AudioSyncPopup::TapClock() const { return TrackTime() - RemoteVariables::FixLatency; }

double AudioSyncPopup::MarkClock() const { return TrackTime() - AudioSync::Latency(); }

// The nearest click may already be past; then the one a beat later is next.
double AudioSyncPopup::NextClick() const {
    const double now = TapClock();
    const double click = calibration_.NearestClick(now);
    return click >= now ? click : click + kBeat;
}

void AudioSyncPopup::Update() {
    // A press is seen at the frame after it happened: half a frame earlier, on average.
    if (step_ == Step::Tapping && engine::Input::GetMouseButtonDown(0))
        Tap(TapClock() - 0.5 * engine::Time::unscaledDeltaTimeExact());
    if (mark) {
        // The clock is negative while the latency exceeds the track time, and fmod keeps the sign.
        // Adding a beat and wrapping again gives a phase from 0 up to one beat: -0.1 with a beat
        // of 0.5 becomes 0.4.
        const double phase = std::fmod(std::fmod(MarkClock(), kBeat) + kBeat, kBeat);
        // 1 on the beat, about 0.37 a tenth of a second later; the mark then shrinks from 1.5 to
        // about 1.18 times its size and its alpha falls from 1 to about 0.59.
        const float pulse = static_cast<float>(std::exp(-phase * 10));
        mark->gameObject()->transform().SetLocalScale(engine::Vec3(1 + 0.5f * pulse));
        mark->color.a = 0.35f + 0.65f * pulse;
    }
}

// Shows the running count until kMinTaps is reached; the tap that reaches it computes the result
// and ends the step.
void AudioSyncPopup::Tap(double clockTime) {
    if (step_ != Step::Tapping) return;
    calibration_.Tap(clockTime);
    if (calibration_.taps() < TapCalibration::kMinTaps) {
        if (status) status->text = Fill(LocalizationManager::Get("SYNC_TAPS_X"), std::to_string(taps()));
        return;
    }
    result_ = calibration_.Compute();
    ShowStep(Step::Result);
}

void AudioSyncPopup::Accept() {
    // The result is empty when the taps were too scattered, so it is tested before it is read.
    if (step_ != Step::Result || !result_) return;
    PlayButtonSound();
    AudioSync::SetAudioOffset(static_cast<float>(result_->offset));
    ShowStep(Step::Visual);
}

// Taps and result are cleared before the step is shown, since its text starts again at 0. The
// clicks play on throughout.
void AudioSyncPopup::Retry() {
    PlayButtonSound();
    calibration_.Clear();
    result_.reset();
    ShowStep(Step::Tapping);
}

// Needs no measurement: works from whichever step is showing and goes straight to the visual
// adjustment.
void AudioSyncPopup::ResetToZero() {
    PlayButtonSound();
    AudioSync::SetAudioOffset(0);
    AudioSync::SetVisualOffset(0);
    ShowStep(Step::Visual);
}

// Each press moves the current offset by the given amount and applies at once; the text then reads
// the value back from AudioSync.
void AudioSyncPopup::ShiftVisual(float seconds) {
    if (step_ != Step::Visual) return;
    PlayButtonSound();
    AudioSync::SetVisualOffset(AudioSync::VisualOffset() + seconds);
    ShowVisualOffset();
}

void AudioSyncPopup::ShowVisualOffset() {
    if (status) status->text = Fill(LocalizationManager::Get("SYNC_OFFSET_X"), Ms(AudioSync::VisualOffset()));
}

// result_ must be up to date before this is called with Result: it decides both the text and
// whether the accept button appears beside the other result buttons.
void AudioSyncPopup::ShowStep(Step step) {
    step_ = step;
    if (resultButtons) resultButtons->SetActive(step == Step::Result);
    if (acceptButton) acceptButton->SetActive(step == Step::Result && result_.has_value());
    if (visualButtons) visualButtons->SetActive(step == Step::Visual);
    switch (step) {
        case Step::Tapping:
            if (help) help->text = Fill(LocalizationManager::Get("SYNC_TAP_HELP"), std::to_string(TapCalibration::kMinTaps));
            if (status) status->text = Fill(LocalizationManager::Get("SYNC_TAPS_X"), "0");
            break;
        case Step::Result:
            if (help) help->text = "";
            if (status)
                status->text = result_ ? Fill(LocalizationManager::Get("SYNC_RESULT_X"), Ms(result_->offset),
                                              Ms(result_->spread))
                                       : LocalizationManager::Get("SYNC_TOO_SCATTERED");
            break;
        case Step::Visual:
            if (help) help->text = LocalizationManager::Get("SYNC_VISUAL_HELP");
            ShowVisualOffset();
            break;
    }
}
