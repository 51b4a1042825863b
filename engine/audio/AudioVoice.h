#pragma once
// One playing clip: reads its PCM from a position, converts to stereo float at the output rate
// (linear interpolation when the clip's rate differs) and, at a tempo other than 1, runs it through
// SoundTouch so the speed changes and the pitch stays. Used by the mixer on the device thread.
#include <cstdint>
#include <memory>
#include <vector>

namespace soundtouch {
class SoundTouch;
}

namespace engine {

class AudioClip;

class AudioVoice {
  public:
    AudioVoice(std::shared_ptr<const AudioClip> clip, int outputRate);
    ~AudioVoice();

    /* CONTROL */
    void Seek(double seconds);    // clamped to the clip; drops what the tempo stage buffered
    void SetTempo(double tempo);  // 1 = natural speed; the position advances tempo x real time
    void SetLoop(bool loop) { loop_ = loop; }
    void PrepareTempoStage();  // builds the tempo stage now, so that no later SetTempo allocates
    // Plays another clip from its start at tempo 1, as a new voice would; the tempo stage is kept
    // when the clip has the same rate and channels. Returns the clip it played before.
    std::shared_ptr<const AudioClip> Restart(std::shared_ptr<const AudioClip> clip);

    /* STATE */
    double time() const;  // seconds into the clip
    double tempo() const { return tempo_; }
    bool loop() const { return loop_; }
    bool finished() const { return finished_; }  // played to its end without looping
    const AudioClip& clip() const { return *clip_; }

    /* RENDERING */
    void MixInto(float* out, int frames, float gain);  // adds frames of stereo output, scaled by gain
    void Skip(int frames);  // moves on exactly as MixInto would, without producing sound

    /* COPYING (for re-rendering what was skipped) */
    struct State {
        std::shared_ptr<const AudioClip> clip;
        double pos = 0, tempo = 1;
        bool loop = false, finished = false;
    };
    State state() const { return {clip_, pos_, tempo_, loop_, finished_}; }
    static std::unique_ptr<AudioVoice> FromState(const State& state, int outputRate);  // fresh tempo stage

  private:
    bool stretching() const { return tempo_ != 1.0; }
    void MixDirect(float* out, int frames, float gain);
    void MixStretched(float* out, int frames, float gain);
    void AdvancePosition(int frames);
    int ExactRun(int frames, double step) const;  // single steps that one addition can stand for
    void ResetStretch();
    float Sample(int64_t frame, int channel) const;

    std::shared_ptr<const AudioClip> clip_;
    int outputRate_;
    double rateRatio_;  // clip frames per output frame at tempo 1
    double pos_ = 0;    // clip frames from the start: the position the game reads
    double tempo_ = 1;
    bool loop_ = false;
    bool finished_ = false;

    std::unique_ptr<soundtouch::SoundTouch> stretch_;  // built for the first tempo != 1, then kept
    int64_t feedPos_ = 0;                              // next clip frame handed to the stretcher
    bool flushed_ = false;
    bool stretchStale_ = false;  // positions moved on by Skip: the stretcher restarts from pos_
    std::vector<float> feed_, fetched_;
};

}  // namespace engine
