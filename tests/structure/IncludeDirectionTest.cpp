// The layers include one way only: app -> game/scenes -> game -> engine.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Every quoted include of every source file under `folder` that starts with one of `forbidden`.
std::vector<std::string> ForbiddenIncludes(const std::string& folder,
                                           const std::vector<std::string>& forbidden) {
    std::vector<std::string> hits;
    fs::path root = fs::path(VELMORA_SOURCE_DIR) / folder;
    if (!fs::exists(root)) return hits;
    static const std::regex include(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        std::string ext = entry.path().extension().string();
        if (ext != ".h" && ext != ".cpp" && ext != ".hpp") continue;
        std::ifstream in(entry.path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            std::smatch m;
            if (!std::regex_search(line, m, include)) continue;
            for (const std::string& prefix : forbidden)
                if (m[1].str().rfind(prefix, 0) == 0)
                    hits.push_back(fs::relative(entry.path(), VELMORA_SOURCE_DIR).string() + ":" +
                                   std::to_string(number) + " includes " + m[1].str());
        }
    }
    return hits;
}

TEST(IncludeDirection, EngineIncludesNothingFromGameOrApp) {
    EXPECT_EQ(ForbiddenIncludes("engine", {"game/", "app/"}), std::vector<std::string>{});
}

TEST(IncludeDirection, GameIncludesNothingFromApp) {
    EXPECT_EQ(ForbiddenIncludes("game", {"app/"}), std::vector<std::string>{});
}

TEST(IncludeDirection, TheScanSeesAViolation) {
    // Guards the scanner itself: the app does include the engine.
    EXPECT_FALSE(ForbiddenIncludes("app", {"engine/"}).empty());
}

}  // namespace
