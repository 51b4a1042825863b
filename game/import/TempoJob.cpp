/*
 * Analyses files one after another on a worker thread that the constructor starts. Run calls
 * Analyse for each path and appends its outcome to the shared State, while the atomics carry
 * progress and the cancel request between the threads. The results vector has no lock: the worker
 * sets done after its last write, and results() hands the vector out only once done is set.
 */
#include "game/import/TempoJob.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mp3Decoder.h"
#include "engine/core/WorkerGuard.h"
#include "engine/audio/analysis/TempoDetector.h"
#include "game/content/Item.h"

TempoJob::TempoJob(std::vector<std::string> paths) : state_(std::make_shared<State>()) {
    state_->paths = std::move(paths);
    // Starting a thread can throw. In that case every path gets an error and done is set here, so
    // a caller that polls still comes to an end.
    const std::string failure = engine::WorkerGuard::Run([&] { thread_ = std::thread(Run, std::ref(*state_)); });
    if (failure.empty()) return;
    for (const std::string& path : state_->paths) state_->results.push_back({path, 0, 0, "cannot start: " + failure});
    state_->done = true;
}

TempoJob::~TempoJob() {
    // The flag goes first so that the worker can stop early. The join is needed because the worker
    // uses State by reference, and destroying a joinable std::thread ends the program.
    state_->cancelled = true;
    if (thread_.joinable()) thread_.join();
}

bool TempoJob::done() const { return state_->done; }

float TempoJob::progress() const { return state_->progress; }

const std::vector<TempoJob::Result>& TempoJob::results() const {
    static const std::vector<Result> none;
    return state_->done ? state_->results : none;
}

void TempoJob::Run(State& state) noexcept {
    const size_t count = state.paths.size();
    for (size_t i = 0; i < count; ++i) {
        // After a cancel the remaining paths still get an entry, which keeps results in step with
        // paths.
        Result result{state.paths[i], 0, 0, "cancelled"};
        if (!state.cancelled) {
            // Run is noexcept, so an exception that got out would end the program; the guard turns
            // it into this file's error.
            const std::string failure = engine::WorkerGuard::Run([&] { result = Analyse(state.paths[i], state, i); });
            if (!failure.empty()) result = {state.paths[i], 0, 0, failure};
        }
        const std::string failure = engine::WorkerGuard::Run([&] { state.results.push_back(std::move(result)); });
        if (!failure.empty()) break;
        state.progress = static_cast<float>(i + 1) / static_cast<float>(count);
    }
    state.done = true;
}

TempoJob::Result TempoJob::Analyse(const std::string& path, State& state, size_t index) {
    Result result{path, 0, 0, ""};
    const double count = static_cast<double>(state.paths.size());
    auto report = [&](double share) {
        // For the second of four files, half decoded: (1 + 0.4 * 0.5) / 4 = 0.3.
        state.progress = static_cast<float>((static_cast<double>(index) + share) / count);
    };
    engine::Mp3DecodeResult decoded = engine::Mp3Decoder::Decode(path, [&](double share) {
        report(kDecodeShare * share);
        return !state.cancelled;
    });
    if (!decoded.clip || !decoded.error.empty()) {
        result.error = decoded.error.empty() ? "no audio in the file" : decoded.error;
        return result;
    }
    if (decoded.truncated) {
        result.error = "the file is cut short";
        return result;
    }
    report(kDecodeShare);
    engine::TempoHooks hooks;
    hooks.cancel = &state.cancelled;
    hooks.progress = [&](double share) { report(kDecodeShare + (1 - kDecodeShare) * share); };
    const engine::AudioClip& clip = *decoded.clip;
    if (clip.length() < engine::TempoDetector::kMinSeconds) {
        result.error = "too short to find a tempo";
        result.tooShort = true;
        return result;
    }
    const engine::TempoResult found =
        engine::TempoDetector::DetectPcm(clip.samples(), clip.frequency(), clip.channels(), hooks);
    if (!found.ok()) {
        result.error = found.error;
        return result;
    }
    // The negated comparison also refuses a NaN first beat.
    if (!Item::kTempos.Contains(static_cast<float>(found.bpm)) || !(found.firstBeatSec >= 0)) {
        result.error = "no steady beat found";
        return result;
    }
    if (!Item::HasBeatsToPlay(clip.length(), found.bpm, found.firstBeatSec)) {
        result.error = "fewer than " + std::to_string(Item::kMinBeats) + " beats from the first beat at " +
                       std::to_string(found.firstBeatSec) + " s to the end at " + std::to_string(clip.length()) + " s";
        result.tooShort = true;
        return result;
    }
    result.bpm = static_cast<float>(found.bpm);
    result.startTime = static_cast<float>(found.firstBeatSec);
    return result;
}
