// The progress backup restored from the player's cloud profile. The stored settings live in memory
// and start empty for every input.
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/storage/Prefs.h"
#include "game/social/UserEntry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Prefs::DeleteAll();
    UserEntry entry;
    entry.gameData.assign(reinterpret_cast<const char*>(data), size);
    if (entry.RestoreGameData()) {
        // What was restored backs up again as a JSON object.
        if (!nlohmann::json::parse(UserEntry::GetGameData(), nullptr, false).is_object()) __builtin_trap();
    }
    return 0;
}
