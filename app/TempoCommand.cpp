#include "app/TempoCommand.h"

#include <nlohmann/json.hpp>

#include "engine/audio/analysis/TempoDetector.h"

int RunTempoCommand(const std::vector<std::string>& files, std::ostream& out) {
    int failures = 0;
    for (const std::string& file : files) {
        const engine::TempoResult found = engine::TempoDetector::DetectFile(file);
        nlohmann::json line{{"file", file}};
        if (found.ok()) {
            line["bpm"] = found.bpm;
            line["firstBeatSec"] = found.firstBeatSec;
        } else {
            line["error"] = found.error;
            ++failures;
        }
        // A file name need not be UTF-8: invalid bytes are shown as U+FFFD rather than failing.
        out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << std::endl;
    }
    return failures == 0 ? 0 : 1;
}
