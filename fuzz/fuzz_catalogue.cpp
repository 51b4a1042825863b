// The song catalogue a content server sends (songconfig.json).
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/content/CatalogueReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    CatalogueReader::IsJsonArrayWithEntries(text);
    for (const Item& song : CatalogueReader::Parse(text))
        if (!CatalogueReader::IsSafeSongId(song.path)) __builtin_trap();  // an id names one plain file
    return 0;
}
