#include "engine/audio/Mixer.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioVoice.h"

namespace engine {

namespace {

double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

struct Mixer::Channel {
    std::unique_ptr<AudioVoice> voice;
    std::unique_ptr<AudioVoice> stoppedVoice;  // the main voice after a Stop, kept to play the next clip
    std::vector<std::unique_ptr<AudioVoice>> oneShots;
    std::vector<float> oneShotGains;
    std::vector<std::unique_ptr<AudioVoice>> spareShots;  // ended one-shots, reused so a sound allocates nothing
    bool paused = false;
    bool loop = false;
    float volume = 1.0f;
    double tempo = 1.0;
    // Where the main voice stood in the most recent blocks, newest last, so that the position can be
    // read at the output frame being heard; `rest` is the position before the first of them is heard
    // (where a Play or a seek put it).
    struct Block {
        int64_t start = 0;  // output frame the block began at
        int frames = 0;
        double from = 0, to = 0, length = 0;  // voice seconds before and after; the clip's length
    };
    static constexpr int kBlocks = 32;
    std::array<Block, kBlocks> blocks{};
    int blockCount = 0, blockHead = 0;  // ring: blockHead is where the next one goes
    double rest = 0;
    std::vector<float> history = std::vector<float>(kHistoryFrames * 2, 0.0f);  // ring, stereo
    int historyHead = 0;
    bool historySilent = true;
    // What Skip passed over, block by block, newest last: enough blocks to cover the history, so
    // the recent output can be rendered when it is asked for.
    struct Skipped {
        int frames = 0;
        float volume = 1.0f;
        bool mainActive = false;
        AudioVoice::State voice;
        std::vector<AudioVoice::State> shots;
        std::vector<float> shotGains;
    };
    // A ring whose slots, and the room of their lists, are reused: skipping allocates nothing once
    // it has grown to the history's length.
    struct SkippedRing {
        std::vector<Skipped> slots;
        size_t head = 0, count = 0;
        bool empty() const { return count == 0; }
        const Skipped& operator[](size_t i) const { return slots[(head + i) % slots.size()]; }
        const Skipped& front() const { return slots[head]; }
        void pop_front() {
            head = (head + 1) % slots.size();
            --count;
        }
        void clear() { head = count = 0; }
        Skipped& push_back() {  // a slot after the newest, its lists emptied
            if (count == slots.size()) {
                std::rotate(slots.begin(), slots.begin() + static_cast<std::ptrdiff_t>(head), slots.end());
                head = 0;
                slots.emplace_back();
            }
            Skipped& slot = slots[(head + count++) % slots.size()];
            slot.shots.clear();
            slot.shotGains.clear();
            return slot;
        }
    };
    SkippedRing skipped;
    int skippedFrames = 0;

    void Record(const float* mix, int frames) {
        for (int i = 0; i < frames; ++i) {
            history[2 * historyHead] = mix[2 * i];
            history[2 * historyHead + 1] = mix[2 * i + 1];
            historyHead = (historyHead + 1) % kHistoryFrames;
        }
    }
    // Whether the main voice and the one-shots sound in the next block, with the output `held` or not.
    bool MainSounding(bool held) const { return voice && !paused && !held && !voice->finished(); }
    bool ShotsSounding(bool held) const { return !paused && !held && !oneShots.empty(); }
    void Silence() {
        if (!historySilent) std::fill(history.begin(), history.end(), 0.0f);
        historySilent = true;
        skipped.clear();
        skippedFrames = 0;
    }

    void Rebase() {
        blockCount = 0;
        rest = voice ? voice->time() : 0.0;
    }
    void Note(const Block& b) {
        blocks[blockHead] = b;
        blockHead = (blockHead + 1) % kBlocks;
        blockCount = std::min(blockCount + 1, kBlocks);
    }
    // The voice's position at output frame `heard`: inside the newest block begun by then, else
    // where it rested. Output older than every kept block reads as the oldest one's start.
    double TimeAt(double heard) const {
        const Block* oldest = nullptr;
        for (int k = 1; k <= blockCount; ++k) {
            const Block& b = blocks[(blockHead - k + kBlocks) % kBlocks];
            oldest = &b;
            if (static_cast<double>(b.start) > heard) continue;
            const double part = (heard - static_cast<double>(b.start)) / b.frames;
            if (part >= 1) return b.to;
            double span = b.to - b.from;
            if (span < 0) span += b.length;  // looped within the block
            const double t = b.from + part * span;
            return t >= b.length && b.length > 0 ? t - b.length : t;
        }
        return oldest ? oldest->from : rest;
    }
};

Mixer::Mixer(int outputRate) : outputRate_(outputRate), clock_(outputRate) {}
Mixer::~Mixer() = default;

Mixer::Channel* Mixer::Find(ChannelId id) const {
    auto it = channels_.find(id);
    return it == channels_.end() ? nullptr : it->second.get();
}

ChannelId Mixer::CreateChannel() {
    std::lock_guard lock(mutex_);
    const ChannelId id = nextId_++;
    channels_[id] = std::make_unique<Channel>();
    return id;
}

void Mixer::DestroyChannel(ChannelId id) {
    std::unique_ptr<Channel> doomed;  // freed outside the lock
    std::lock_guard lock(mutex_);
    if (auto it = channels_.find(id); it != channels_.end()) {
        doomed = std::move(it->second);
        channels_.erase(it);
    }
}

void Mixer::Play(ChannelId id, std::shared_ptr<const AudioClip> clip, double startSeconds) {
    std::shared_ptr<const AudioClip> oldClip;  // freed outside the lock
    {
        // A voice of a clip in the same format plays the new one: playing again allocates nothing.
        std::lock_guard lock(mutex_);
        Channel* c = Find(id);
        if (!c) return;
        const std::unique_ptr<AudioVoice>& kept = c->voice ? c->voice : c->stoppedVoice;
        if (clip && kept && kept->clip().frequency() == clip->frequency() &&
            kept->clip().channels() == clip->channels()) {
            if (!c->voice) c->voice = std::move(c->stoppedVoice);
            oldClip = c->voice->Restart(std::move(clip));
            StartMain(*c, startSeconds);
            return;
        }
    }
    // Otherwise build the voice and its tempo stage before taking the lock; a tempo change then
    // allocates nothing.
    auto voice = clip ? std::make_unique<AudioVoice>(std::move(clip), outputRate_) : nullptr;
    if (voice) voice->PrepareTempoStage();
    std::unique_ptr<AudioVoice> old, oldStopped;
    std::lock_guard lock(mutex_);
    Channel* c = Find(id);
    if (!c) return;
    old = std::move(c->voice);
    oldStopped = std::move(c->stoppedVoice);
    c->voice = std::move(voice);
    StartMain(*c, startSeconds);
}

void Mixer::StartMain(Channel& c, double startSeconds) {
    if (c.voice) {
        c.voice->SetLoop(c.loop);
        c.voice->SetTempo(c.tempo);
        c.voice->Seek(startSeconds);
    }
    c.paused = false;
    c.Rebase();
}

void Mixer::Stop(ChannelId id) {
    std::unique_ptr<AudioVoice> old;
    std::vector<std::unique_ptr<AudioVoice>> oldShots;
    std::lock_guard lock(mutex_);
    Channel* c = Find(id);
    if (!c) return;
    if (c->voice) {
        old = std::move(c->stoppedVoice);
        c->stoppedVoice = std::move(c->voice);
    }
    oldShots.swap(c->oneShots);
    c->oneShotGains.clear();
    c->paused = false;
    c->Rebase();
}

void Mixer::SetPaused(ChannelId id, bool paused) {
    std::lock_guard lock(mutex_);
    if (Channel* c = Find(id)) c->paused = paused;  // what was mixed before still plays out
}

void Mixer::Seek(ChannelId id, double seconds) {
    std::lock_guard lock(mutex_);
    Channel* c = Find(id);
    if (!c || !c->voice) return;
    c->voice->Seek(seconds);
    c->Rebase();
}

void Mixer::SetLoop(ChannelId id, bool loop) {
    std::lock_guard lock(mutex_);
    if (Channel* c = Find(id)) {
        c->loop = loop;
        if (c->voice) c->voice->SetLoop(loop);
    }
}

void Mixer::SetVolume(ChannelId id, float volume) {
    std::lock_guard lock(mutex_);
    if (Channel* c = Find(id)) c->volume = std::clamp(volume, 0.0f, 1.0f);
}

void Mixer::SetTempo(ChannelId id, double tempo) {
    std::lock_guard lock(mutex_);
    if (Channel* c = Find(id)) {
        c->tempo = tempo;
        if (c->voice) c->voice->SetTempo(tempo);
    }
}

void Mixer::SetHeld(bool held) {
    std::lock_guard lock(mutex_);
    held_ = held;
}

bool Mixer::held() const {
    std::lock_guard lock(mutex_);
    return held_;
}

double Mixer::Time(ChannelId id) const {
    std::lock_guard lock(mutex_);
    Channel* c = Find(id);
    if (!c || !c->voice || c->voice->finished()) return 0.0;
    return c->TimeAt(HeardFrameLocked());
}

double Mixer::HeardFrame() const {
    std::lock_guard lock(mutex_);
    return HeardFrameLocked();
}

double Mixer::HeardFrameLocked() const {
    if (interpolated_) return clock_.Heard(SteadySeconds(), framesMixed_);
    return static_cast<double>(played_ >= 0 ? std::min(played_, framesMixed_) : framesMixed_);
}

void Mixer::ReportPlayed(int64_t frames) {
    std::lock_guard lock(mutex_);
    played_ = std::max<int64_t>(frames, 0);
    if (interpolated_) clock_.Report(SteadySeconds(), played_);
}

bool Mixer::IsPlaying(ChannelId id) const {
    std::lock_guard lock(mutex_);
    Channel* c = Find(id);
    return c && c->voice && !c->paused && !c->voice->finished();
}

bool Mixer::HasVoice(ChannelId id) const {
    std::lock_guard lock(mutex_);
    Channel* c = Find(id);
    return c && c->voice && !c->voice->finished();
}

void Mixer::PruneOneShots(Channel& c) {
    for (size_t k = c.oneShots.size(); k-- > 0;) {
        if (!c.oneShots[k]->finished()) continue;
        c.spareShots.push_back(std::move(c.oneShots[k]));
        c.oneShots.erase(c.oneShots.begin() + static_cast<std::ptrdiff_t>(k));
        c.oneShotGains.erase(c.oneShotGains.begin() + static_cast<std::ptrdiff_t>(k));
    }
}

void Mixer::PlayOneShot(ChannelId id, std::shared_ptr<const AudioClip> clip, float volume) {
    if (!clip) return;
    std::shared_ptr<const AudioClip> oldClip;  // a spare's clip, freed outside the lock
    std::lock_guard lock(mutex_);
    Channel* c = Find(id);
    if (!c) return;
    PruneOneShots(*c);
    std::unique_ptr<AudioVoice> voice;
    if (c->spareShots.empty()) {
        voice = std::make_unique<AudioVoice>(std::move(clip), outputRate_);
    } else {
        voice = std::move(c->spareShots.back());
        c->spareShots.pop_back();
        oldClip = voice->Restart(std::move(clip));
    }
    c->oneShots.push_back(std::move(voice));
    c->oneShotGains.push_back(std::clamp(volume, 0.0f, 1.0f));
}

int Mixer::OneShotCount(ChannelId id) {
    std::lock_guard lock(mutex_);
    Channel* c = Find(id);
    if (!c) return 0;
    PruneOneShots(*c);
    return static_cast<int>(c->oneShots.size());
}

std::vector<float> Mixer::RecentOutput(ChannelId id, int channel, int count) const {
    count = std::clamp(count, 0, kHistoryFrames);
    std::vector<float> out(static_cast<size_t>(count), 0.0f);
    std::lock_guard lock(mutex_);
    Channel* c = Find(id);
    if (!c) return out;
    RenderSkipped(*c);
    for (int i = 0; i < count; ++i) {
        const int frame = (c->historyHead - count + i + kHistoryFrames) % kHistoryFrames;
        const float l = c->history[2 * frame], r = c->history[2 * frame + 1];
        out[i] = channel == 0 ? l : channel == 1 ? r : 0.5f * (l + r);
    }
    return out;
}

void Mixer::Mix(float* out, int frames) {
    std::fill(out, out + 2 * frames, 0.0f);
    std::lock_guard lock(mutex_);
    if (scratch_.size() < static_cast<size_t>(2 * frames)) scratch_.resize(2 * frames);
    float* mix = scratch_.data();
    for (auto& [id, cp] : channels_) {
        Channel& c = *cp;
        const bool mainActive = c.MainSounding(held_);
        const bool shotsActive = c.ShotsSounding(held_);
        if (!mainActive && !shotsActive) {
            c.Silence();
            continue;
        }
        RenderSkipped(c);
        std::fill(mix, mix + 2 * frames, 0.0f);
        if (mainActive) {
            const double before = c.voice->time();
            c.voice->MixInto(mix, frames, c.volume);
            Advanced(c, before, frames);
        }
        if (shotsActive) {
            for (size_t k = 0; k < c.oneShots.size(); ++k)
                c.oneShots[k]->MixInto(mix, frames, c.volume * c.oneShotGains[k]);
            // Finished one-shots stay until the main thread prunes them: freeing here could release
            // clip memory on the device thread. Until then they render nothing.
        }
        for (int i = 0; i < 2 * frames; ++i) out[i] += mix[i];
        c.Record(mix, frames);
        c.historySilent = false;
    }
    for (int i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
    framesMixed_ += frames;
}

void Mixer::Skip(int frames) {
    if (frames <= 0) return;
    std::lock_guard lock(mutex_);
    for (auto& [id, cp] : channels_) {
        Channel& c = *cp;
        const bool mainActive = c.MainSounding(held_);
        const bool shotsActive = c.ShotsSounding(held_);
        if (!mainActive && !shotsActive) {
            c.Silence();
            continue;
        }
        Channel::Skipped& block = c.skipped.push_back();
        block.frames = frames;
        block.volume = c.volume;
        block.mainActive = mainActive;
        if (mainActive) {
            block.voice = c.voice->state();
            const double before = c.voice->time();
            c.voice->Skip(frames);
            Advanced(c, before, frames);
        }
        if (shotsActive) {
            for (size_t k = 0; k < c.oneShots.size(); ++k) {
                block.shots.push_back(c.oneShots[k]->state());
                block.shotGains.push_back(c.oneShotGains[k]);
                c.oneShots[k]->Skip(frames);
            }
        }
        c.skippedFrames += frames;
        while (c.skippedFrames - c.skipped.front().frames >= kHistoryFrames) {
            c.skippedFrames -= c.skipped.front().frames;
            c.skipped.pop_front();
        }
        c.historySilent = false;
    }
    framesMixed_ += frames;
}

void Mixer::Advanced(Channel& c, double before, int frames) {
    c.Note({framesMixed_, frames, before, c.voice->time(), c.voice->clip().length()});
}

// Each skipped block is rendered from the voices' state when it began. A tempo stage starts afresh
// in each block, so stretched output matches live playback in content, not sample for sample.
void Mixer::RenderSkipped(Channel& c) const {
    if (c.skipped.empty()) return;
    std::vector<float> mix;
    for (size_t i = 0; i < c.skipped.count; ++i) {
        const Channel::Skipped& block = c.skipped[i];
        mix.assign(static_cast<size_t>(2 * block.frames), 0.0f);
        if (block.mainActive)
            AudioVoice::FromState(block.voice, outputRate_)->MixInto(mix.data(), block.frames, block.volume);
        for (size_t k = 0; k < block.shots.size(); ++k)
            AudioVoice::FromState(block.shots[k], outputRate_)
                ->MixInto(mix.data(), block.frames, block.volume * block.shotGains[k]);
        c.Record(mix.data(), block.frames);
    }
    c.skipped.clear();
    c.skippedFrames = 0;
}

void Mixer::MixS16(int16_t* out, int frames) {
    if (s16Buffer_.size() < static_cast<size_t>(2 * frames)) s16Buffer_.resize(2 * frames);
    Mix(s16Buffer_.data(), frames);
    for (int i = 0; i < 2 * frames; ++i) out[i] = static_cast<int16_t>(std::lrint(s16Buffer_[i] * 32767.0f));
}

void Mixer::SetInterpolated(bool on) {
    std::lock_guard lock(mutex_);
    interpolated_ = on;
    clock_.Reset();
    played_ = -1;
}

int64_t Mixer::framesMixed() const {
    std::lock_guard lock(mutex_);
    return framesMixed_;
}

}  // namespace engine
