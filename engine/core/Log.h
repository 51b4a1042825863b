#pragma once
// The engine log: levelled lines to standard error, to a log file in the data folder, and kept in
// memory (the most recent lines) so the driver can read them back.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

class Log {
  public:
    /* OUTPUT */
    // One line at that level. Once the kept lines have filled, writing a line (as text in a buffer
    // of the caller's) allocates nothing.
    static void Write(LogLevel level, std::string_view text);
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Debug(std::string_view text) { Write(LogLevel::Debug, text); }

    /* CONFIGURATION */
    static void SetFile(const std::string& path);  // also append lines to this file ("" = none)
    static void SetMinLevel(LogLevel level);       // lines below this level are dropped
    static void SetStderr(bool on);                // echo to standard error (default on)

    /* READING BACK */
    static std::vector<std::string> TakeRecent();  // lines since the last call (at most 1000 kept)
    static std::vector<std::string> Recent();      // the kept lines, without clearing them
    static void ClearRecent();
};

}  // namespace engine
