#pragma once
// The folders the file browser starts from. On the desktop: the user's Music folder (XDG_MUSIC_DIR,
// from the environment or user-dirs.dirs, else ~/Music) and the home folder, each only when it can
// be read, without duplicates.
#include <string>
#include <vector>

namespace engine {

class FileBrowserRoots {
  public:
    static std::vector<std::string> Roots();  // readable roots, Music first
    static std::string MusicFolder();         // where Music should be, readable or not ("" if unknown)
    static std::string HomeFolder();          // $HOME, else the password database's entry
};

}  // namespace engine
