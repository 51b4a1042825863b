#pragma once
// The folders the file browser starts from. On the desktop: the user's Music folder (XDG_MUSIC_DIR,
// from the environment or user-dirs.dirs, else ~/Music), the home folder and the mounted media
// (/media/$USER/* and /run/media/$USER/*, by name), each only when it can be read, without duplicates.
#include <string>
#include <vector>

namespace engine {

class FileBrowserRoots {
  public:
    static inline std::vector<std::string> mediaFolders{"/media", "/run/media"};  // each holds a folder per user

    static std::vector<std::string> Roots();  // readable roots: Music, home, then mounted media
    static std::string MusicFolder();         // where Music should be, readable or not ("" if unknown)
    static std::string HomeFolder();          // $HOME, else the password database's entry
    static std::string UserName();            // $USER, else the password database's entry
    static std::vector<std::string> MountedMedia();  // the folders in /media/$USER and /run/media/$USER
};

}  // namespace engine
