#pragma once
// What the end-to-end tests read of the bundled content, and the own songs they lay into a data
// folder before a start.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// The ids (file names) of the bundled catalogue's open songs, in catalogue order; none when it
// cannot be read.
std::vector<std::string> BundledOpenSongIds();
nlohmann::json FirstOpenSong();  // the first one's catalogue entry, or an empty object
std::string FirstOpenSongId();   // its id, or ""

// Writes the own-song list of `dataFolder`: one open song per name, its file `name`.mp3 in that
// folder, at 120 beats a minute from 0.5 s (the file itself is not written).
void WriteOwnSongList(const std::string& dataFolder, const std::vector<std::string>& names);
