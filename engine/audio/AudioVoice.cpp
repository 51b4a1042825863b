#include "engine/audio/AudioVoice.h"

#include <SoundTouch.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cmath>
#include <utility>

#include "engine/audio/AudioClip.h"

namespace engine {

namespace {
constexpr float kScale = 1.0f / 32768.0f;
constexpr int kFeedChunk = 1024;
}  // namespace

AudioVoice::AudioVoice(std::shared_ptr<const AudioClip> clip, int outputRate)
    : clip_(std::move(clip)),
      outputRate_(outputRate),
      rateRatio_(static_cast<double>(clip_->frequency()) / outputRate) {
    finished_ = clip_->frames() == 0;
}

AudioVoice::~AudioVoice() = default;

void AudioVoice::Seek(double seconds) {
    const double frames = static_cast<double>(clip_->frames());
    pos_ = std::clamp(seconds * clip_->frequency(), 0.0, frames);
    finished_ = clip_->frames() == 0;
    if (stretch_) ResetStretch();
}

void AudioVoice::SetTempo(double tempo) {
    tempo = std::clamp(tempo, 0.1, 10.0);
    if (tempo == tempo_) return;
    const bool starting = tempo_ == 1.0;
    tempo_ = tempo;
    if (!stretching()) return;  // the stage is kept for the next change
    PrepareTempoStage();
    if (starting) ResetStretch();  // stretches afresh from the position, as a new stage would
    stretch_->setTempo(tempo_);
}

void AudioVoice::PrepareTempoStage() {
    if (stretch_) return;
    stretch_ = std::make_unique<soundtouch::SoundTouch>();
    stretch_->setSampleRate(static_cast<unsigned>(clip_->frequency()));
    stretch_->setChannels(static_cast<unsigned>(clip_->channels()));
    stretch_->setRate(rateRatio_);
    ResetStretch();
}

std::shared_ptr<const AudioClip> AudioVoice::Restart(std::shared_ptr<const AudioClip> clip) {
    const bool sameFormat = clip->frequency() == clip_->frequency() && clip->channels() == clip_->channels();
    std::shared_ptr<const AudioClip> previous = std::exchange(clip_, std::move(clip));
    rateRatio_ = static_cast<double>(clip_->frequency()) / outputRate_;
    pos_ = 0;
    tempo_ = 1;
    loop_ = false;
    finished_ = clip_->frames() == 0;
    if (!sameFormat) stretch_.reset();  // set up for the previous clip's rate and channels
    if (stretch_) ResetStretch();
    return previous;
}

void AudioVoice::ResetStretch() {
    stretch_->clear();
    feedPos_ = static_cast<int64_t>(pos_);
    flushed_ = false;
    stretchStale_ = false;
}

std::unique_ptr<AudioVoice> AudioVoice::FromState(const State& state, int outputRate) {
    auto voice = std::make_unique<AudioVoice>(state.clip, outputRate);
    voice->SetLoop(state.loop);
    voice->SetTempo(state.tempo);
    voice->pos_ = state.pos;
    voice->finished_ = state.finished;
    if (voice->stretch_) voice->ResetStretch();
    return voice;
}

void AudioVoice::Skip(int frames) {
    if (finished_ || frames <= 0) return;
    if (stretching()) {
        AdvancePosition(frames);
        stretchStale_ = true;
        return;
    }
    // MixDirect steps one frame at a time. Runs of steps in which no addition rounds are taken in
    // one addition; the steps between them (where a sum rounds, wraps or ends the clip) one by one,
    // so the position is the same to the last bit.
    const double step = rateRatio_ * tempo_;
    while (frames > 0 && !finished_) {
        const int run = ExactRun(frames, step);
        pos_ += run * step;
        frames -= run;
        if (frames > 0) {
            AdvancePosition(1);
            --frames;
        }
    }
}

namespace {

// The exponent of the lowest set bit of x > 0 (x is a whole multiple of 2 to that power).
int LowestBit(double x) {
    int exponent = 0;
    const double mantissa = std::frexp(x, &exponent);  // in [0.5, 1)
    const auto bits = static_cast<uint64_t>(std::ldexp(mantissa, 53));
    return exponent - 53 + std::countr_zero(bits);
}

}  // namespace

// How many of `frames` single steps stay exact and short of the clip's end: pos_ and the step are
// whole multiples of 2^q, so every sum below 2^(q+53) is a double and no step rounds.
int AudioVoice::ExactRun(int frames, double step) const {
    const int q = pos_ > 0 ? std::min(LowestBit(pos_), LowestBit(step)) : LowestBit(step);
    const double limit = std::min(static_cast<double>(clip_->frames()), std::ldexp(1.0, q + 53));
    if (!(pos_ < limit)) return 0;
    const double room = std::floor((limit - pos_) / step);
    int run = static_cast<int>(std::clamp(room, 0.0, static_cast<double>(frames)));
    while (run > 0 && pos_ + run * step >= limit) --run;
    while (run < frames && pos_ + (run + 1) * step < limit) ++run;
    return run;
}

double AudioVoice::time() const { return pos_ / clip_->frequency(); }

float AudioVoice::Sample(int64_t frame, int channel) const {
    const int ch = clip_->channels();
    return clip_->samples()[static_cast<size_t>(frame * ch + std::min(channel, ch - 1))] * kScale;
}

void AudioVoice::MixInto(float* out, int frames, float gain) {
    if (finished_ || frames <= 0) return;
    if (stretching())
        MixStretched(out, frames, gain);
    else
        MixDirect(out, frames, gain);
}

void AudioVoice::MixDirect(float* out, int frames, float gain) {
    const int64_t total = clip_->frames();
    const int ch = clip_->channels();
    const int16_t* pcm = clip_->samples().data();
    for (int i = 0; i < frames && !finished_; ++i) {
        const int64_t a = static_cast<int64_t>(pos_);
        const double frac = pos_ - static_cast<double>(a);
        float l, r;
        if (frac == 0.0) {
            l = pcm[a * ch] * kScale;
            r = pcm[a * ch + ch - 1] * kScale;
        } else {
            int64_t b = a + 1;
            if (b >= total) b = loop_ ? 0 : a;
            const float f = static_cast<float>(frac);
            l = Sample(a, 0) + (Sample(b, 0) - Sample(a, 0)) * f;
            r = Sample(a, 1) + (Sample(b, 1) - Sample(a, 1)) * f;
        }
        out[2 * i] += l * gain;
        out[2 * i + 1] += r * gain;
        AdvancePosition(1);
    }
}

void AudioVoice::MixStretched(float* out, int frames, float gain) {
    const int64_t total = clip_->frames();
    const int ch = clip_->channels();
    const int16_t* pcm = clip_->samples().data();
    if (stretchStale_) ResetStretch();
    // Keep the stretcher fed until it can give a whole block (or the clip has run out).
    while (static_cast<int>(stretch_->numSamples()) < frames && !flushed_) {
        if (feedPos_ >= total) {
            if (loop_) {
                feedPos_ = 0;
            } else {
                stretch_->flush();
                flushed_ = true;
                break;
            }
        }
        const int64_t n = std::min<int64_t>(kFeedChunk, total - feedPos_);
        feed_.resize(static_cast<size_t>(n * ch));
        const int16_t* src = pcm + feedPos_ * ch;
        for (size_t k = 0; k < feed_.size(); ++k) feed_[k] = src[k] * kScale;
        stretch_->putSamples(feed_.data(), static_cast<unsigned>(n));
        feedPos_ += n;
    }
    fetched_.assign(static_cast<size_t>(frames * ch), 0.0f);
    const unsigned got = stretch_->receiveSamples(fetched_.data(), static_cast<unsigned>(frames));
    for (unsigned i = 0; i < got; ++i) {
        out[2 * i] += fetched_[i * ch] * gain;
        out[2 * i + 1] += fetched_[i * ch + ch - 1] * gain;
    }
    AdvancePosition(frames);
}

void AudioVoice::AdvancePosition(int frames) {
    const double total = static_cast<double>(clip_->frames());
    pos_ += frames * rateRatio_ * tempo_;
    if (pos_ < total) return;
    if (loop_) {
        pos_ = std::fmod(pos_, total);
    } else {
        pos_ = total;
        finished_ = true;
    }
}

}  // namespace engine
