/*
 * Decides from stored counts and best scores whether to ask for a rating, and handles the answer.
 * DontAsk and RateLater write the setting that CheckAndOpenRate reads first, so an answer given
 * now governs later checks.
 */
#include "game/ui/shell/RateUs.h"

#include "engine/storage/Prefs.h"
#include "game/content/SongCatalog.h"
#include "game/data/CONFIG_STRING.h"
#include "game/data/CoreData.h"
#include "game/data/RemoteVariables.h"
#include "game/data/StoredNumber.h"
#include "game/data/Util.h"

using engine::Prefs;

namespace {
constexpr int kNeverAgain = 99;
}

void RateUs::Rate() {
    Util::RateUs();
    Close();
}

void RateUs::DontAsk() {
    // CheckAndOpenRate refuses every value but 0 and 1, so this one ends the asking.
    Prefs::SetInt(CONFIG_STRING::RateLater, kNeverAgain);
    Close();
}

void RateUs::RateLater() {
    StoredNumber::Add(CONFIG_STRING::RateLater, 1);
    Close();
}

bool RateUs::CheckAndOpenRate() {
    int later = Prefs::GetInt(CONFIG_STRING::RateLater, 0);
    int plays = Prefs::GetInt(CONFIG_STRING::PlayCount, 0);
    if (later != 0 && later != 1) return false;
    if (plays < RemoteVariables::PlayCountToRate) return false;
    SongCatalog* catalog = SongCatalog::current();
    if (!catalog) return false;
    // After one "later" the player must have gone 100 points further before being asked again.
    int threshold = later == 0 ? RemoteVariables::ScoreToRate : RemoteVariables::ScoreToRate + 100;
    for (const Item& song : catalog->songList()) {
        if (CoreData::GetSongType(song.path, song.type) != SONGTYPE::OPEN) continue;
        // The score must be strictly above the threshold: with ScoreToRate at 500, one "later"
        // needs more than 600. The first open song that passes settles the result, even if the
        // popup fails to open.
        if (CoreData::GetBestScore(song.path) > threshold) return Util::ShowPopUp("RateUs") != nullptr;
    }
    return false;
}

void RateUs::Start() {
    if (Configuration::instance) Configuration::instance->SetCurrentLocation(LOCATION_NAME::RATE_US, true);
}
