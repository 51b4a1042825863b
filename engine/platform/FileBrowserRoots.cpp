/*
 * Works out the file browser's starting folders from the environment, the password database and
 * the file system. Roots gathers Music, home and the mounted folders as candidates, drops those
 * that cannot be read, then removes duplicates by comparing resolved paths. The lookups return an
 * empty string for an unknown folder, which Readable filters out.
 */
#include "engine/platform/FileBrowserRoots.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace engine {
namespace {

// user-dirs.dirs holds shell-style lines: XDG_MUSIC_DIR="$HOME/Music". Only "$HOME/..." and
// absolute paths are meaningful there; anything else is ignored.
std::string ExpandUserDir(std::string value, const std::string& home) {
    // The size check keeps a lone quote from counting as both the opening and the closing one.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    // 5 is the length of $HOME: with home /home/u, $HOME/Music becomes /home/u/Music. An unknown
    // home gives an empty result rather than /Music.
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
    // The first line starting with the key decides. A missing file ends the loop at once and leads
    // to the empty result.
    for (std::string line; std::getline(in, line);) {
        const std::string key = "XDG_MUSIC_DIR=";
        if (line.rfind(key, 0) == 0) return ExpandUserDir(line.substr(key.size()), home);
    }
    return "";
}

bool Readable(const std::string& path) {
    std::error_code ec;
    // A directory needs read permission to be listed and execute permission to reach its entries.
    return !path.empty() && std::filesystem::is_directory(path, ec) &&
           ::access(path.c_str(), R_OK | X_OK) == 0;
}

std::string Normal(const std::string& path) {
    std::error_code ec;
    // Resolves symlinks and dots so that two spellings of one folder compare equal; on an error
    // the path is used as given.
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
    // A non-empty variable decides alone: if ExpandUserDir turns it down, as with the relative
    // path Music, neither the file nor the home default is tried.
    if (const char* env = std::getenv("XDG_MUSIC_DIR"); env && *env) return ExpandUserDir(env, home);
    std::string fromFile = MusicFromUserDirs(home);
    if (!fromFile.empty()) return fromFile;
    return home.empty() ? "" : home + "/Music";
}

std::string FileBrowserRoots::UserName() {
    if (const char* user = std::getenv("USER"); user && *user) return user;
    if (passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_name) return entry->pw_name;
    return "";
}

std::vector<std::string> FileBrowserRoots::MountedMedia() {
    std::vector<std::string> media;
    const std::string user = UserName();
    // A user name with a "/" or one that is "." or ".." would point somewhere else than its own folder.
    if (user.empty() || user == "." || user == ".." || user.find('/') != std::string::npos) return media;
    for (const std::string& base : mediaFolders) {
        std::error_code ec;
        std::vector<std::string> found;
        // With the error_code forms, a base that is missing or unreadable ends the loop instead of
        // throwing.
        for (std::filesystem::directory_iterator it(base + "/" + user, ec), end; !ec && it != end; it.increment(ec))
            found.push_back(it->path().string());
        // Directory order is unspecified, so each base is sorted by itself; entries of an earlier
        // base stay ahead of later ones.
        std::sort(found.begin(), found.end());
        media.insert(media.end(), found.begin(), found.end());
    }
    return media;
}

std::vector<std::string> FileBrowserRoots::Roots() {
    std::vector<std::string> candidates{MusicFolder(), HomeFolder()};
    for (std::string& mounted : MountedMedia()) candidates.push_back(std::move(mounted));
    std::vector<std::string> roots;
    for (const std::string& candidate : candidates) {
        if (!Readable(candidate)) continue;
        std::string path = Normal(candidate);
        // The first occurrence keeps its place: if Music resolves to the home folder, it is listed
        // once, in Music's position.
        if (std::find(roots.begin(), roots.end(), path) == roots.end()) roots.push_back(path);
    }
    return roots;
}

}  // namespace engine
