/*
 * Turns calls from the game into named events with parameters and hands each one to the engine's
 * analytics service through Send. Names come from the enums' ToString, from TRACK_NAME, from
 * Configuration or straight from the caller; parameters start empty or from GetDefaultParam, which
 * can add the current location. Full-screen adverts, banner clicks and session starts also go to
 * AppsFlyerInit, which raises stored counts, so an extra call there changes later event names.
 * End_Session works from values left in Prefs and uses up the duration key.
 */
#include "game/services/AnalyticHelper.h"

#include <cstdlib>

#include "engine/core/DateTime.h"
#include "engine/services/Services.h"
#include "engine/storage/Prefs.h"
#include "game/content/SongCatalog.h"
#include "game/data/CONFIG_STRING.h"
#include "game/data/Configuration.h"
#include "game/data/Util.h"
#include "game/services/AppsFlyerInit.h"
#include "game/services/TRACK_NAME.h"

using engine::Prefs;

namespace {

void Send(const std::string& name, const engine::AnalyticsParams& params = {}) {
    engine::Services::analytics().CustomEvent(name, params);
}

// Preview and rank events share this conversion, so both name a song in the same form.
std::string WithoutMp3(const std::string& id) { return Util::SongToBoardId(id); }

}  // namespace

// A countryProvider that is set wins outright, even when it returns an empty string. Otherwise the
// country is cut from the environment's locale, and "" means none was found.
std::string AnalyticHelper::Country() {
    if (countryProvider) return countryProvider();
    // The territory of the locale ("en_US.UTF-8" -> "US"), as a stand-in for the device's country.
    const char* lang = std::getenv("LC_ALL");
    // An LC_ALL that is set but empty counts as unset, so LANG gets its turn. LANG may be missing
    // too, and the null is turned into an empty text before any search.
    if (!lang || !*lang) lang = std::getenv("LANG");
    std::string text = lang ? lang : "";
    auto underscore = text.find('_');
    // Two characters must follow the underscore: "en_US" has size 5 and its underscore at 2, so 2
    // + 3 fits and gives "US", while "en_U" and "C" give "". The npos test comes first because
    // npos + 3 would wrap round to a small number.
    if (underscore == std::string::npos || underscore + 3 > text.size()) return "";
    return text.substr(underscore + 1, 2);
}

AnalyticHelper::Params AnalyticHelper::GetDefaultParam(bool includeScreen) {
    Params p;
    // Without a Configuration the map stays empty even when the location was asked for, so callers
    // must not count on the key being there.
    if (includeScreen && Configuration::instance)
        p[TRACK_NAME::location] = Configuration::instance->GetCurrentLocation();
    return p;
}

void AnalyticHelper::FireEvent(FIRE_EVENT type, const std::optional<Params>& data) {
    Send(ToString(type), data ? *data : Params{});
}

void AnalyticHelper::ButtonClick(FIRE_EVENT type) { Send(ToString(type)); }

void AnalyticHelper::PreviewSong_Click(const std::string& songName) {
    Send(ToString(FIRE_EVENT::PreviewSong), {{"SongName", WithoutMp3(songName)}});
}

void AnalyticHelper::ChangeTheme(int themeid) {
    Send(ToString(FIRE_EVENT::Change_Theme), {{"ThemeID", themeid}});
}
void AnalyticHelper::ChangeBall(int ballid) { Send(ToString(FIRE_EVENT::Change_Ball), {{"BallID", ballid}}); }
void AnalyticHelper::FireNotifications(const std::string& id) {
    Send(ToString(FIRE_EVENT::Notifications_Click), {{"ID", id}});
}

void AnalyticHelper::FacebookLogin(LOGIN_TYPE type) {
    Send(ToString(FIRE_EVENT::Facebook_Login),
         {{"Type", type == LOGIN_TYPE::New_User ? "New_User" : "Existing_User"}});
}

void AnalyticHelper::Rank_View(FIRE_EVENT type, const std::string& boardID) {
    Send(ToString(type), {{"SongName", WithoutMp3(boardID)}});
}

void AnalyticHelper::LocalSongAdd(int type) {
    Send(ToString(FIRE_EVENT::LocalSong_Add), {{"Type", type == 2   ? "Video"
                                                        : type == 3 ? "Diamond"
                                                                    : "Free"}});
}

// Sends the event with its location, then raises the stored count in TrackAd. Only click has its
// own key there; impression and finish both count under interstitial_ads.
void AnalyticHelper::Fad(Click_Impression ci) {
    Send(std::string(TRACK_NAME::fad) + ToString(ci), GetDefaultParam(true));
    AppsFlyerInit::TrackAd(ci == Click_Impression::click ? AppsFlyerInit::KEY::interstitial_ads_click
                                                         : AppsFlyerInit::KEY::interstitial_ads);
}

// Works as Fad does, with the reward's name added to the parameters and the video_ads keys used
// for the counts.
void AnalyticHelper::Rad(Click_Impression ci, VIDEOREWARD type) {
    Params p = GetDefaultParam(true);
    p[TRACK_NAME::reward] = ToString(type);
    Send(std::string(TRACK_NAME::rad) + ToString(ci), p);
    AppsFlyerInit::TrackAd(ci == Click_Impression::click ? AppsFlyerInit::KEY::video_ads_click
                                                         : AppsFlyerInit::KEY::video_ads);
}

// Unlike the other two advert events, only a click is counted in AppsFlyerInit; other values go to
// analytics alone.
void AnalyticHelper::Bad(Click_Impression ci) {
    Send(std::string(TRACK_NAME::bad) + ToString(ci), GetDefaultParam(true));
    if (ci == Click_Impression::click) AppsFlyerInit::TrackAdBanner(AppsFlyerInit::KEY::banner_ad_click);
}

void AnalyticHelper::IAP_Impression() { Send(std::string(TRACK_NAME::iap) + "impression"); }

void AnalyticHelper::IAP_Click(const std::string& pack_id, const std::string& pack_name,
                               const std::string& price) {
    Send(std::string(TRACK_NAME::iap) + "click", {{TRACK_NAME::item_id, pack_id},
                                                  {TRACK_NAME::item_name, pack_name},
                                                  {TRACK_NAME::item_price, price}});
}

// Builds one event for a step of a run, named after the status. The count and cost are read for a
// revival or a retry and ignored for any other status.
void AnalyticHelper::Song(SONG_STATUS st, const Item& song, float song_time, int count, SONG_PLAY_COST cost) {
    Params p = GetDefaultParam(false);
    SongCatalog* catalog = SongCatalog::current();
    // A local song is sent under one shared id, without its path, name or type. With no catalog
    // the song cannot be recognised as local and takes the other branch.
    if (catalog && catalog->IsLocalSong(song.path)) {
        p[TRACK_NAME::song_id] = std::string(TRACK_NAME::local_song);
    } else {
        p[TRACK_NAME::song_id] = song.path;
        p[TRACK_NAME::item_name] = song.name;
        p[TRACK_NAME::song_unlock] = song.type;
    }
    // A time of zero or less leaves the key out, so a missing song_time means no time was given.
    if (song_time > 0) p[TRACK_NAME::song_time] = song_time;
    if (st == SONG_STATUS::song_revival) {
        p[TRACK_NAME::revival_times] = std::to_string(count);
        p[TRACK_NAME::revival_cost] = ToString(cost);
    } else if (st == SONG_STATUS::song_retry) {
        p[TRACK_NAME::retry_times] = std::to_string(count);
        p[TRACK_NAME::retry_cost] = ToString(cost);
    }
    Send(ToString(st), p);
}

void AnalyticHelper::Currency_Income(Income_Type type, int value) {
    Send(TRACK_NAME::currency_income,
         {{TRACK_NAME::item_source, ToString(type)}, {TRACK_NAME::item_value, std::to_string(value)}});
}

void AnalyticHelper::Item_Buy(Buy_Type type, const std::string& name, int value, const std::string& id) {
    // Spending is sent as a negative text under the key that Currency_Income uses for gains: a
    // price of 50 becomes "-50". The value is widened before the minus because negating the
    // smallest int would overflow.
    Params p{{TRACK_NAME::item_type, ToString(type)},
             {TRACK_NAME::item_name, name},
             {TRACK_NAME::item_value, std::to_string(-static_cast<long long>(value))}};
    if (!id.empty()) p[TRACK_NAME::item_id] = id;
    Send(TRACK_NAME::item_buy, p);
}

void AnalyticHelper::Item_Usage(Buy_Type type, const std::string& name) {
    Params p = GetDefaultParam(true);
    p[TRACK_NAME::item_type] = ToString(type);
    p[TRACK_NAME::item_name] = name;
    Send(TRACK_NAME::item_usage, p);
}

void AnalyticHelper::Tutorial(const std::string& name, float total_time, int score, int stars,
                              int revival_times, int retry_times) {
    Params p;
    // The totals belong to the finishing step alone; for any other step name the numbers passed in
    // are dropped and the event goes out without parameters.
    if (name == TRACK_NAME::tutorial_finish) {
        p[TRACK_NAME::total_time] = total_time;
        p[TRACK_NAME::score] = score;
        p[TRACK_NAME::stars] = stars;
        p[TRACK_NAME::revival_times] = revival_times;
        p[TRACK_NAME::retry_times] = retry_times;
    }
    Send(name, p);
}

void AnalyticHelper::Screen(LOCATION_NAME name) {
    Send(TRACK_NAME::screen, {{TRACK_NAME::item_name, ToString(name)}});
}

void AnalyticHelper::Share(const Item& song) {
    Params p = GetDefaultParam(true);
    p[TRACK_NAME::song_id] = song.path;
    p[TRACK_NAME::item_name] = song.name;
    p[TRACK_NAME::song_unlock] = song.type;
    Send(TRACK_NAME::share, p);
}

void AnalyticHelper::ABTest() {
    // Configuration may not exist yet, so its instance is tested before the flag is read. With the
    // test active, the event name is abTestName followed by the group's letter.
    if (!Configuration::instance || !Configuration::instance->activeABTest) return;
    Send(Configuration::instance->abTestName + (Configuration::IsABTestNew() ? "B" : "A"));
}

// Each call also raises the stored session count through TrackSession, so it should run once per
// session.
void AnalyticHelper::Start_Session() {
    Send(TRACK_NAME::session,
         {{TRACK_NAME::country, Country()}, {TRACK_NAME::start_time, engine::DateTime::Now().ToString()}});
    AppsFlyerInit::TrackSession();
}

void AnalyticHelper::End_Session() {
    // The duration key marks a session that is still to be reported; without it nothing is sent.
    if (!Prefs::HasKey(CONFIG_STRING::Session_Duration)) return;
    float duration = Prefs::GetFloat(CONFIG_STRING::Session_Duration, 0);
    // The value is read before its key goes, and a second call then finds no key and sends
    // nothing. Session_Play is left in the store.
    Prefs::DeleteKey(CONFIG_STRING::Session_Duration);
    float play = Prefs::GetFloat(CONFIG_STRING::Session_Play, 0);
    Send(TRACK_NAME::session, {{TRACK_NAME::country, Country()},
                               {TRACK_NAME::duration, Util::FormatNumber(duration)},
                               {TRACK_NAME::play, Util::FormatNumber(play)},
                               {TRACK_NAME::end_time, engine::DateTime::Now().ToString()}});
}

void AnalyticHelper::FireString(const std::string& data) { Send(data); }
void AnalyticHelper::LogEvent(const std::string& name, const Params& param) { Send(name, param); }
