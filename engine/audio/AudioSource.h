#pragma once
// Plays clips on a game object: play, pause, seek, loop, volume, tempo (pitch kept), overlapping
// one-shots and a spectrum of what it plays. Works attached to a game object or on its own (tests,
// tools). Main thread only; the sound itself is mixed on the device thread by Audio::mixer().
//
// Position rules: time is the position being heard: what the device has played, not counting the
// output it has been handed and still holds (its buffer and queue); between callbacks it moves on
// smoothly with the steady clock, never backwards. A time set while the source is not playing is where the next
// Play starts, and it survives Stop and a change of clip; otherwise Play starts at 0.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/audio/FrequencySpectrum.h"
#include "engine/core/Component.h"

namespace engine {

class AudioClip;

class AudioSource : public Component {
  public:
    AudioSource();
    ~AudioSource() override;

    /* CLIP */
    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    void SetClip(std::shared_ptr<AudioClip> clip);  // a different clip stops the source

    /* PLAYBACK */
    void Play();             // from the start position (see above)
    void Pause();            // holds the position
    void UnPause();          // carries on from where it was paused
    void Stop();             // silences it and its one-shots; rewinds
    bool isPlaying() const;  // sounding now; false when paused or ended

    /* POSITION */
    double time() const;           // seconds into the clip
    void SetTime(double seconds);  // seeks now, or sets where Play starts

    /* SETTINGS */
    bool loop() const { return loop_; }
    void SetLoop(bool loop);
    float volume() const { return volume_; }
    void SetVolume(float volume);  // 0..1, one-shots included
    double tempo() const { return tempo_; }
    void SetTempo(double tempo);  // 1.2 = 1.2x as fast, same pitch

    /* ONE-SHOTS */
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);  // overlaps freely
    int oneShotsPlaying() const;                                                  // one-shots still sounding

    /* SPECTRUM */
    void GetSpectrumData(float* samples, int count, int channel,
                         FftWindow window) const;  // count bands of the last 2048 mixed samples
    std::vector<float> GetSpectrumData(int count, int channel = 0,
                                       FftWindow window = FftWindow::Rectangular) const;

    static constexpr int kSpectrumBlock = 2048;  // samples analysed per spectrum

    /* EVERY SOURCE */
    static uint64_t setVersion() { return setVersion_; }  // changes whenever a source is made or destroyed

  private:
    static inline uint64_t setVersion_ = 0;
    Mixer& mixer_;
    ChannelId channel_;
    std::shared_ptr<AudioClip> clip_;
    std::optional<double> startAt_;  // where the next Play starts
    bool paused_ = false;
    bool loop_ = false;
    float volume_ = 1.0f;
    double tempo_ = 1.0;
};

}  // namespace engine
