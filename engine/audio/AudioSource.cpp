/*
 * Drives one mixer channel and keeps the clip, the pause flag and startAt_, the position for the
 * next Play. While the channel has a voice the mixer gives the time; otherwise startAt_ does.
 * Volume and tempo are clamped here, then passed on to the channel at once.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"

namespace engine {

AudioSource::AudioSource() : mixer_(Audio::mixer()), channel_(mixer_.CreateChannel()) { ++setVersion_; }

AudioSource::~AudioSource() {
    mixer_.DestroyChannel(channel_);
    ++setVersion_;
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == clip_) return;
    if (mixer_.HasVoice(channel_)) mixer_.Stop(channel_);
    paused_ = false;
    clip_ = std::move(clip);
}

void AudioSource::Play() {
    if (!clip_) {
        Stop();
        return;
    }
    double start = startAt_.value_or(0.0);
    const double length = clip_->length();
    // The start can lie past the end if it was set before a shorter clip was chosen. With a start
    // of 200 and a clip of 180 s, a looping source begins at 20 and any other at 0.
    if (start >= length) start = loop_ && length > 0 ? std::fmod(start, length) : 0.0;
    mixer_.Play(channel_, clip_, start);
    startAt_.reset();
    paused_ = false;
}

void AudioSource::Pause() {
    if (!mixer_.IsPlaying(channel_)) return;
    mixer_.SetPaused(channel_, true);
    paused_ = true;
}

void AudioSource::UnPause() {
    if (!paused_) return;
    mixer_.SetPaused(channel_, false);
    paused_ = false;
    // SetTime has already moved the paused voice, so resuming uses up the stored start.
    startAt_.reset();
}

void AudioSource::Stop() {
    // Asked before mixer_.Stop, since the answer afterwards might no longer tell whether a clip
    // was under way.
    const bool hadVoice = mixer_.HasVoice(channel_);
    mixer_.Stop(channel_);
    // A position set while paused was meant for the next Play; one from before playing too.
    if (hadVoice && !paused_) startAt_.reset();
    paused_ = false;
}

bool AudioSource::isPlaying() const { return mixer_.IsPlaying(channel_); }

double AudioSource::time() const {
    if (mixer_.HasVoice(channel_)) return mixer_.Time(channel_);
    return startAt_.value_or(0.0);
}

void AudioSource::SetTime(double seconds) {
    seconds = std::max(0.0, seconds);
    // Without a clip there is no upper limit yet; Play checks the start against the clip it gets.
    if (clip_) seconds = std::min(seconds, clip_->length());
    if (mixer_.HasVoice(channel_)) {
        mixer_.Seek(channel_, seconds);
        // A seek while paused is stored as well, so that a Stop followed by Play still begins
        // there.
        if (paused_)
            startAt_ = seconds;
        else
            startAt_.reset();
    } else {
        startAt_ = seconds;
    }
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    mixer_.SetLoop(channel_, loop);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    mixer_.SetVolume(channel_, volume_);
}

void AudioSource::SetTempo(double tempo) {
    tempo_ = std::clamp(tempo, 0.1, 10.0);
    mixer_.SetTempo(channel_, tempo_);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    mixer_.PlayOneShot(channel_, std::move(clip), volumeScale);
}

int AudioSource::oneShotsPlaying() const { return mixer_.OneShotCount(channel_); }

void AudioSource::GetSpectrumData(float* samples, int count, int channel, FftWindow window) const {
    FrequencySpectrum::Compute(mixer_.RecentOutput(channel_, channel, kSpectrumBlock), samples, count, window);
}

std::vector<float> AudioSource::GetSpectrumData(int count, int channel, FftWindow window) const {
    // A negative count would turn into a huge size in the cast, so it is raised to 0 first.
    std::vector<float> bands(static_cast<size_t>(std::max(count, 0)));
    GetSpectrumData(bands.data(), count, channel, window);
    return bands;
}

}  // namespace engine
