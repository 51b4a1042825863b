#pragma once
// Reads the catalogue file, a JSON array of songs, written by an outside server. A song id becomes
// a file name on the device, so an id that could name anything but one plain file in the data
// folder leaves its entry out; a field of the wrong kind or out of range counts as missing (a song
// without a usable tempo cannot be played and is left out). Every refusal is one log line; none
// stops the rest of the catalogue. A later entry with the same id replaces the earlier one in place.
#include <string>
#include <vector>

#include "game/content/Item.h"

class CatalogueReader {
  public:
    static bool IsJsonArrayWithEntries(const std::string& json);  // the body the server must send
    static std::vector<Item> Parse(const std::string& json);      // the usable songs, in file order
    static bool IsSafeSongId(const std::string& id);              // a plain file name, see below
};
