#pragma once
// Mixes every playing channel into one stereo stream at the output rate. A channel is what one audio
// source plays: a main voice (seek, pause, loop, tempo) plus any number of overlapping one-shots.
// The main thread controls channels; the device thread calls Mix. Both sides take one mutex, held
// by the main thread only for a few field updates, so the device callback is never kept waiting long.
//
// Positions are those being heard, not those being mixed: the device reports how much of the mixed
// output it has played, and each channel keeps where its main voice stood in the recent blocks, so
// a position is read at the output frame the listener hears now (see OutputClock).
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/OutputClock.h"

namespace engine {

class AudioClip;
class AudioVoice;

using ChannelId = uint32_t;

class Mixer {
  public:
    explicit Mixer(int outputRate = kDefaultRate);
    ~Mixer();

    /* CHANNELS (main thread) */
    ChannelId CreateChannel();          // a silent channel
    void DestroyChannel(ChannelId id);  // stops and forgets everything it plays

    /* MAIN VOICE (main thread) */
    void Play(ChannelId id, std::shared_ptr<const AudioClip> clip, double startSeconds);  // from there
    void Stop(ChannelId id);                    // main voice and one-shots
    void SetPaused(ChannelId id, bool paused);  // holds the main voice and one-shots where they are
    void Seek(ChannelId id, double seconds);    // moves the main voice
    void SetLoop(ChannelId id, bool loop);
    void SetVolume(ChannelId id, float volume);  // 0..1, applies to one-shots too
    void SetTempo(ChannelId id, double tempo);   // speed of the main voice, pitch kept
    double Time(ChannelId id) const;             // seconds of the main voice being heard (see CLOCK)
    bool IsPlaying(ChannelId id) const;          // main voice sounding (not paused, not ended)
    bool HasVoice(ChannelId id) const;           // main voice playing or paused

    /* WHOLE OUTPUT (main thread) */
    // Holds every channel where it is, as if each were paused, while the app is in the background;
    // channels keep their own pause state, so releasing the hold changes nothing else.
    void SetHeld(bool held);
    bool held() const;

    /* ONE-SHOTS (main thread) */
    void PlayOneShot(ChannelId id, std::shared_ptr<const AudioClip> clip, float volume);  // overlapping
    int OneShotCount(ChannelId id);  // one-shots still sounding (drops ended ones)

    /* SPECTRUM (main thread) */
    std::vector<float> RecentOutput(ChannelId id, int channel, int count) const;  // last mixed samples

    /* OUTPUT (device thread) */
    void Mix(float* out, int frames);       // interleaved stereo float, overwrites out
    void MixS16(int16_t* out, int frames);  // interleaved stereo 16-bit, clipped
    void Skip(int frames);  // moves every position on as Mix would, producing no sound (null device)

    /* CLOCK */
    void ReportPlayed(int64_t frames);  // device thread: this many output frames have been heard by now
    void SetInterpolated(bool on);      // between reports, move the heard frame on with the steady clock
    int outputRate() const { return outputRate_; }
    int64_t framesMixed() const;  // output frames produced since creation
    double HeardFrame() const;    // the output frame being heard now (all mixed ones until a report)

    static constexpr int kDefaultRate = 44100;
    static constexpr int kHistoryFrames = 2048;  // output kept per channel for the spectrum

  private:
    struct Channel;
    Channel* Find(ChannelId id) const;
    static void StartMain(Channel& c, double startSeconds);  // the main voice set up to play from there
    static void PruneOneShots(Channel& c);  // ended one-shots become spares for the next ones
    void RenderSkipped(Channel& c) const;  // brings the channel's recent output up to date
    double HeardFrameLocked() const;
    void Advanced(Channel& c, double before, int frames);  // notes a block of the main voice

    int outputRate_;
    mutable std::mutex mutex_;
    std::map<ChannelId, std::unique_ptr<Channel>> channels_;
    ChannelId nextId_ = 1;
    bool interpolated_ = false;
    bool held_ = false;
    int64_t framesMixed_ = 0;
    int64_t played_ = -1;  // the device's last report; none yet
    mutable OutputClock clock_;
    std::vector<float> scratch_, s16Buffer_;  // device thread only
};

}  // namespace engine
