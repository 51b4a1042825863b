#pragma once
// The one place where the game names its analytics events. Every event is a custom event of the
// engine's analytics service: a name and a map of parameters. Fire and forget.
#include <functional>
#include <optional>
#include <string>

#include "engine/services/Analytics.h"
#include "game/content/Item.h"
#include "game/data/LOCATION_NAME.h"
#include "game/services/Buy_Type.h"
#include "game/services/Click_Impression.h"
#include "game/services/FIRE_EVENT.h"
#include "game/services/SONG_PLAY_COST.h"
#include "game/services/SONG_STATUS.h"
#include "game/services/VIDEOREWARD.h"
#include "game/services/Income_Type.h"

class AnalyticHelper {
  public:
    using Params = engine::AnalyticsParams;
    enum class LOGIN_TYPE { New_User = 0, Existing_User = 1 };

    /* NAMED EVENTS */
    static void FireEvent(FIRE_EVENT type, const std::optional<Params>& data = std::nullopt);
    static void ButtonClick(FIRE_EVENT type);
    static void PreviewSong_Click(const std::string& songName);  // "PreviewSong", SongName without ".mp3"
    static void ChangeTheme(int themeid);                        // the caller passes theme id + 1
    static void ChangeBall(int ballid);
    static void FireNotifications(const std::string& id);
    static void FacebookLogin(LOGIN_TYPE type);
    static void Rank_View(FIRE_EVENT type, const std::string& boardID);  // Friend_ or Global_Rank_View
    static void LocalSongAdd(int type);                                  // 2 Video, 3 Diamond, else Free

    /* ADVERTS AND THE SHOP */
    static void Fad(Click_Impression ci);                    // interstitial
    static void Rad(Click_Impression ci, VIDEOREWARD type);  // rewarded video
    static void Bad(Click_Impression ci);                    // banner
    static void IAP_Impression();
    static void IAP_Click(const std::string& pack_id, const std::string& pack_name, const std::string& price);

    /* RUNS, ITEMS, SCREENS */
    static void Song(SONG_STATUS st, const Item& song, float song_time, int count, SONG_PLAY_COST cost);
    static void Currency_Income(Income_Type type, int value);
    static void Item_Buy(Buy_Type type, const std::string& name, int value, const std::string& id);
    static void Item_Usage(Buy_Type type, const std::string& name);
    static void Tutorial(const std::string& name, float total_time = 0, int score = 0, int stars = 0,
                         int revival_times = 0, int retry_times = 0);
    static void Screen(LOCATION_NAME name);
    static void Share(const Item& song);
    static void ABTest();

    /* SESSIONS */
    static void Start_Session();  // "session" with country, start_time
    static void End_Session();    // the stored session, if any

    /* PLAIN */
    static void FireString(const std::string& data);
    static void LogEvent(const std::string& name, const Params& param);
    static Params GetDefaultParam(bool includeScreen);  // {"location": ...} with includeScreen

    // The device's country for the session events (the music player provides it when it exists).
    static inline std::function<std::string()> countryProvider;
    static std::string Country();
};
