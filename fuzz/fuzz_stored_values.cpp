// Stored texts that the game reads back: song states, gift dates, the theme order, owned balls,
// achievement and Base64 fields. The input is one stored text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/storage/Prefs.h"
#include "game/data/Configuration.h"
#include "game/data/CoreData.h"
#include "game/data/SONGTYPE.h"
#include "game/data/Util.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    ParseSongType(text);
    engine::Prefs::SetString("x.mp3", text);
    CoreData::GetSongType("x.mp3", text);
    engine::Prefs::SetString("hourlygift_time", text);
    Configuration::GetGiftTime("hourlygift_time");
    engine::Prefs::SetString("ThemeArray", text);
    CoreData::GetSelectedTheme("x.mp3");
    engine::Prefs::SetString("balls", text);
    CoreData::IsOpenBall(13);
    if (auto decoded = Util::TryBase64Decode(text))
        if (Util::TryBase64Decode(Util::Base64Encode(*decoded)) != decoded) __builtin_trap();  // round-trips
    Util::FileNameToTitle(text);
    Util::SongToBoardId(text);
    return 0;
}
