// The own-songs file (songlocal.csv) in the data folder: read, written back and read again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/content/LocalSongFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const LocalSongFile::Result first =
        LocalSongFile::Read(std::string(reinterpret_cast<const char*>(data), size));
    const LocalSongFile::Result again = LocalSongFile::Read(LocalSongFile::Write(first.songs));
    if (again.songs.size() != first.songs.size()) __builtin_trap();  // what was read is written whole
    for (size_t i = 0; i < first.songs.size(); ++i)
        if (again.songs[i].path != first.songs[i].path || again.songs[i].name != first.songs[i].name)
            __builtin_trap();
    return 0;
}
