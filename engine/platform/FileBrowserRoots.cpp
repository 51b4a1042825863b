#include "engine/platform/FileBrowserRoots.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace engine {
namespace {

// user-dirs.dirs holds shell-style lines: XDG_MUSIC_DIR="$HOME/Music". Only "$HOME/..." and
// absolute paths are meaningful there; anything else is ignored.
std::string ExpandUserDir(std::string value, const std::string& home) {
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    if (value.rfind("$HOME", 0) == 0) return home.empty() ? "" : home + value.substr(5);
    if (!value.empty() && value[0] == '/') return value;
    return "";
}

std::string MusicFromUserDirs(const std::string& home) {
    std::string config;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
        config = xdg;
    else if (!home.empty())
        config = home + "/.config";
    else
        return "";
    std::ifstream in(config + "/user-dirs.dirs");
    for (std::string line; std::getline(in, line);) {
        const std::string key = "XDG_MUSIC_DIR=";
        if (line.rfind(key, 0) == 0) return ExpandUserDir(line.substr(key.size()), home);
    }
    return "";
}

bool Readable(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_directory(path, ec) &&
           ::access(path.c_str(), R_OK | X_OK) == 0;
}

std::string Normal(const std::string& path) {
    std::error_code ec;
    auto canonical = std::filesystem::weakly_canonical(path, ec);
    return ec ? path : canonical.string();
}

}  // namespace

std::string FileBrowserRoots::HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir) return entry->pw_dir;
    return "";
}

std::string FileBrowserRoots::MusicFolder() {
    const std::string home = HomeFolder();
    if (const char* env = std::getenv("XDG_MUSIC_DIR"); env && *env) return ExpandUserDir(env, home);
    std::string fromFile = MusicFromUserDirs(home);
    if (!fromFile.empty()) return fromFile;
    return home.empty() ? "" : home + "/Music";
}

std::vector<std::string> FileBrowserRoots::Roots() {
    std::vector<std::string> roots;
    for (const std::string& candidate : {MusicFolder(), HomeFolder()}) {
        if (!Readable(candidate)) continue;
        std::string path = Normal(candidate);
        bool seen = false;
        for (const auto& r : roots) seen |= r == path;
        if (!seen) roots.push_back(path);
    }
    return roots;
}

}  // namespace engine
