/*
 * Decodes clips on worker threads and hands the results back to the main thread. Load caches an
 * AudioLoad under its path and queues it; a worker takes it from jobs_, decodes it and puts the
 * result in finished_; Poll then completes it. mutex_ guards both queues, inFlight_ and stopping_,
 * while cache_ has no lock and belongs to the main thread.
 */
#include "engine/audio/AudioLoader.h"

#include <filesystem>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLoad.h"
#include "engine/core/Log.h"
#include "engine/core/WorkerGuard.h"

namespace engine {

AudioLoader& AudioLoader::Instance() {
    static AudioLoader loader;
    return loader;
}

AudioLoader::AudioLoader() {
    for (int i = 0; i < kWorkers; ++i) workers_.emplace_back([this] { WorkerLoop(); });
}

AudioLoader::~AudioLoader() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock, or a worker could miss the wake-up between its check and its wait.
        // Queued jobs are dropped, but a decode under way runs to its end before join returns.
        stopping_ = true;
        jobs_.clear();
    }
    workCv_.notify_all();
    for (auto& t : workers_) t.join();
}

// Different spellings of one existing file get one key; if the file system query fails, the path
// is only tidied as text.
std::string AudioLoader::Key(const std::string& path) {
    std::error_code ec;
    auto canonical = std::filesystem::weakly_canonical(path, ec);
    return ec ? std::filesystem::path(path).lexically_normal().string() : canonical.string();
}

std::shared_ptr<AudioLoad> AudioLoader::Load(const std::string& path) {
    const std::string key = Key(path);
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    auto load = std::make_shared<AudioLoad>(path);
    cache_[key] = load;
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(load);
        ++inFlight_;
    }
    workCv_.notify_one();
    return load;
}

void AudioLoader::WorkerLoop() {
    for (;;) {
        std::shared_ptr<AudioLoad> job;
        {
            std::unique_lock lock(mutex_);
            workCv_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // Runs without the lock, so the main thread can queue and poll during a decode.
        Mp3DecodeResult result = Decode(job->path());
        std::string lost;
        {
            std::lock_guard lock(mutex_);
            lost = WorkerGuard::Run([&] { finished_.push_back({job, std::move(result)}); });
            // Counted down even if push_back failed, or WaitAndPoll could wait for a result that
            // never comes.
            --inFlight_;
        }
        if (!lost.empty())
            WorkerGuard::Run(
                [&] { Log::Error("AudioClip: the load of " + job->path() + " is lost: " + lost); });
        doneCv_.notify_all();
    }
}

Mp3DecodeResult AudioLoader::Decode(const std::string& path) noexcept {
    Mp3DecodeResult result;
    std::string failure = WorkerGuard::Run([&] { result = Mp3Decoder::Decode(path); });
    if (failure.empty()) return result;
    // Drops a half-filled result. The bare failure text is stored first, so it remains if building
    // the longer message fails too.
    result = {};
    result.error = std::move(failure);
    WorkerGuard::Run([&] { result.error = "cannot decode " + path + ": " + result.error; });
    return result;
}

int AudioLoader::Poll() {
    std::vector<Finished> done;
    {
        std::lock_guard lock(mutex_);
        // Takes the whole batch in one swap, so logging and completion do not hold up the workers.
        done.swap(finished_);
    }
    for (auto& f : done) {
        if (f.result.clip) {
            if (f.result.truncated)
                Log::Warning("AudioClip: " + f.load->path() + " is truncated; kept " +
                             std::to_string(f.result.clip->length()) + " s");
            if (f.result.overLong)
                Log::Warning("AudioClip: " + f.load->path() + " is longer than " +
                             std::to_string(static_cast<int>(Mp3Decoder::kMaxSeconds / 60)) +
                             " minutes; kept the start");
        } else {
            Log::Warning("AudioClip: " + f.result.error);
            auto it = cache_.find(Key(f.load->path()));
            // After a Forget and a new Load the key may hold a newer load, which must stay.
            if (it != cache_.end() && it->second == f.load) cache_.erase(it);
        }
        f.load->Complete(std::move(f.result.clip), std::move(f.result.error));
    }
    return static_cast<int>(done.size());
}

void AudioLoader::WaitAndPoll() {
    {
        std::unique_lock lock(mutex_);
        doneCv_.wait(lock, [this] { return !finished_.empty() || inFlight_ == 0; });
    }
    Poll();
}

int AudioLoader::pendingCount() const {
    std::lock_guard lock(mutex_);
    return inFlight_ + static_cast<int>(finished_.size());
}

// Holders of the load keep it, and a decode under way still completes it; the next Load of the
// path starts afresh.
void AudioLoader::Forget(const std::string& path) { cache_.erase(Key(path)); }

}  // namespace engine
