/*
 * Formats each accepted line into a slot of an in-memory ring, then copies it to standard error
 * and to the open file. The settings, the file and the ring live in one LogState, and the public
 * functions take its mutex before touching them, so lines from several threads do not mix. The
 * mutex is not recursive: nothing called while it is held may log.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <fstream>
#include <mutex>

namespace engine {
namespace {

constexpr size_t kRecentLines = 1000;

// The newest lines, oldest first, in a ring whose strings keep their room: logging a line once the
// ring is full allocates nothing for lines no longer than those before.
struct RecentLines {
    std::vector<std::string> slots;  // grows to kRecentLines
    size_t head = 0, count = 0;      // head: the oldest line; 0 until the ring is full

    std::string& Add() {
        if (count == kRecentLines) {
            std::string& slot = slots[head];
            head = (head + 1) % kRecentLines;
            return slot;
        }
        if (slots.empty()) slots.reserve(kRecentLines);
        // After Clear the slots are still there with count back at 0, so they are refilled before
        // new ones are added.
        if (count == slots.size()) slots.emplace_back();
        return slots[count++];
    }
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        lines.reserve(count);
        for (size_t i = 0; i < count; ++i) lines.push_back(slots[(head + i) % kRecentLines]);
        return lines;
    }
    void Clear() { head = count = 0; }
};

struct LogState {
    std::mutex mutex;
    std::ofstream file;
    LogLevel minLevel = LogLevel::Info;
    bool toStderr = true;
    RecentLines recent;
};

LogState& State() {
    // Built on first use, so code running during static initialisation can log too.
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

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Tested before Add, so that a dropped line does not push an old one out of the ring.
    if (level < s.minLevel) return;
    std::string& line = s.recent.Add();
    line.assign("[").append(LevelName(level)).append("] ").append(text);
    if (s.toStderr) std::fprintf(stderr, "%s\n", line.c_str());
    // Flushed line by line, so the file is up to date even if the process dies right after.
    if (s.file.is_open()) s.file << line << '\n' << std::flush;
}

void Log::SetFile(const std::string& path) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // An open ofstream refuses a second open, so the old file is closed first. If the new one
    // cannot be opened, is_open stays false and Write skips the file.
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

// Copies and clears under one lock, so a line written by another thread in between cannot be lost.
std::vector<std::string> Log::TakeRecent() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    std::vector<std::string> lines = s.recent.Lines();
    s.recent.Clear();
    return lines;
}

std::vector<std::string> Log::Recent() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    return s.recent.Lines();
}

void Log::ClearRecent() {
    std::lock_guard lock(State().mutex);
    State().recent.Clear();
}

}  // namespace engine
