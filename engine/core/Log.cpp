#include "engine/core/Log.h"

#include <cstdio>
#include <deque>
#include <fstream>
#include <mutex>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::ofstream file;
    LogLevel minLevel = LogLevel::Info;
    bool toStderr = true;
    std::deque<std::string> recent;
};

LogState& State() {
    static LogState state;
    return state;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

constexpr size_t kRecentLines = 1000;

}  // namespace

void Log::Write(LogLevel level, const std::string& text) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (level < s.minLevel) return;
    std::string line = std::string("[") + LevelName(level) + "] " + text;
    if (s.toStderr) std::fprintf(stderr, "%s\n", line.c_str());
    if (s.file.is_open()) s.file << line << '\n' << std::flush;
    s.recent.push_back(std::move(line));
    if (s.recent.size() > kRecentLines) s.recent.pop_front();
}

void Log::SetFile(const std::string& path) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.file.close();
    if (!path.empty()) s.file.open(path, std::ios::app);
}

void Log::SetMinLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().minLevel = level;
}

void Log::SetStderr(bool on) {
    std::lock_guard lock(State().mutex);
    State().toStderr = on;
}

std::vector<std::string> Log::TakeRecent() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    std::vector<std::string> lines(s.recent.begin(), s.recent.end());
    s.recent.clear();
    return lines;
}

std::vector<std::string> Log::Recent() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    return {s.recent.begin(), s.recent.end()};
}

void Log::ClearRecent() {
    std::lock_guard lock(State().mutex);
    State().recent.clear();
}

}  // namespace engine
