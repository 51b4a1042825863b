/*
 * Sends events without parameters, some with a stored count or a level worked into the name. The
 * advert and session calls go through GetCountNumber, which both raises the count and picks the
 * suffix, so it must run once per event. The static methods work without an instance; the
 * component only holds the loaded keys.
 */
#include "game/services/AppsFlyerInit.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/services/Services.h"
#include "game/content/SongCatalog.h"
#include "game/data/CoreData.h"
#include "game/data/StoredNumber.h"
#include "game/data/utils/KeepFirstInstance.h"
#include "game/services/TrackingKeys.h"

namespace {
void Send(const std::string& name) { engine::Services::analytics().CustomEvent(name, {}); }
}  // namespace

std::string AppsFlyerInit::ToString(KEY k) {
    static const std::array<const char*, 8> names = {"lvup",
                                                     "video_ads",
                                                     "interstitial_ads",
                                                     "video_ads_click",
                                                     "interstitial_ads_click",
                                                     "banner_ad_click",
                                                     "firstopen",
                                                     "session"};
    auto i = static_cast<size_t>(k);
    return i < names.size() ? names[i] : "";
}

// With N = 5 and max = 15, count 1 gives "1", 2 to 4 give "5", 5 to 9 give "10", and 16 onwards
// gives "N". Sessions skip the buckets and give the count itself up to max. The test for N == 0
// must stay ahead of the remainder, which would divide by zero.
std::string AppsFlyerInit::GetCountNumber(const std::string& k, int N, int max) {
    std::string key = "COUNT_" + k;
    int c = StoredNumber::Add(key, 1);
    if (c == 1) return "1";
    if (c > max) return "N";
    if (k == "session") return std::to_string(c);
    if (N == 0) return "0";
    return std::to_string(N + c - (c % N));
}

void AppsFlyerInit::TrackEvent(KEY k) {
    Send(ToString(k));
    if (k == KEY::firstopen) TrackLvl();
}

void AppsFlyerInit::TrackLvl() {
    int n = CoreData::SongUnlockCount();
    // Above 10 songs only two counts send anything: with 40 in the catalog, 38 and 40. Without a
    // catalog the total is 0 and neither matches.
    if (n <= 10) {
        Send("lvup_" + std::to_string(n));
        return;
    }
    SongCatalog* catalog = SongCatalog::current();
    int total = catalog ? static_cast<int>(catalog->songList().size()) : 0;
    if (total == n + 2)
        Send("lvup_maxminus2");
    else if (total == n)
        Send("lvup_max");
}

void AppsFlyerInit::TrackAd(KEY k) {
    std::string name = ToString(k);
    Send(name);
    Send(name + "_" + GetCountNumber(name, 5, 15));
}

void AppsFlyerInit::TrackAdBanner(KEY k) {
    std::string name = ToString(k);
    Send(name);
    Send(name + "_" + GetCountNumber(name, 5, 5));
}

void AppsFlyerInit::TrackSession() { Send("session_" + GetCountNumber("session", 5, 15)); }

void AppsFlyerInit::LogEvent(const std::string& eventName) { Send(eventName); }

void AppsFlyerInit::Awake() {
    // A later copy stops here and loads no keys.
    if (!Velmora::Utils::KeepFirstInstance(instance, this)) return;
    TrackingKeys keys = TrackingKeys::Load();
    iosAppId = keys.iosAppId;
    appsFlyerKey = keys.appsFlyerKey;
}

void AppsFlyerInit::OnDestroy() {
    // A copy being destroyed must not clear the pointer to the kept instance.
    if (instance == this) instance = nullptr;
}
