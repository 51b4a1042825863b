#include "game/import/TempoJob.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mp3Decoder.h"
#include "engine/core/WorkerGuard.h"
#include "game/audio/SuperpoweredSDK.h"
#include "game/content/Item.h"

TempoJob::TempoJob(std::vector<std::string> paths) : state_(std::make_shared<State>()) {
    state_->paths = std::move(paths);
    const std::string failure = engine::WorkerGuard::Run([&] { thread_ = std::thread(Run, std::ref(*state_)); });
    if (failure.empty()) return;
    for (const std::string& path : state_->paths) state_->results.push_back({path, 0, 0, "cannot start: " + failure});
    state_->done = true;
}

TempoJob::~TempoJob() {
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
        Result result{state.paths[i], 0, 0, "cancelled"};
        if (!state.cancelled) {
            const std::string failure = engine::WorkerGuard::Run([&] { result = Analyse(state.paths[i]); });
            if (!failure.empty()) result = {state.paths[i], 0, 0, failure};
        }
        const std::string failure = engine::WorkerGuard::Run([&] { state.results.push_back(std::move(result)); });
        if (!failure.empty()) break;
        state.progress = static_cast<float>(i + 1) / static_cast<float>(count);
    }
    state.done = true;
}

TempoJob::Result TempoJob::Analyse(const std::string& path) {
    Result result{path, 0, 0, ""};
    engine::Mp3DecodeResult decoded = engine::Mp3Decoder::Decode(path);
    if (!decoded.clip || !decoded.error.empty()) {
        result.error = decoded.error.empty() ? "no audio in the file" : decoded.error;
        return result;
    }
    if (decoded.truncated) {
        result.error = "the file is cut short";
        return result;
    }
    const std::array<float, 2> pair = SuperpoweredSDK::GetBPM(path);
    if (!Item::kTempos.Contains(pair[0]) || !(pair[1] >= 0)) {
        result.error = "no steady beat found";
        return result;
    }
    result.bpm = pair[0];
    result.startTime = pair[1];
    return result;
}
