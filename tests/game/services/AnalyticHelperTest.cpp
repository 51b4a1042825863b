/*
 * Checks the names and parameters of the analytics events the game sends, and how the tracking
 * keys are loaded. The event tests call the static senders and then read the recorded list in
 * `analytics`, which keeps sending order. The counters behind numbered names persist between
 * calls, so the number of earlier calls in a test decides the suffix it expects. Level events
 * depend instead on a stored unlock count and the size of the catalogue. The key test runs without
 * the fixture, on a temporary file and an environment variable.
 */
#include "game/services/AnalyticHelper.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "game/data/CoreData.h"
#include "game/services/AppsFlyerInit.h"
#include "game/services/TrackingKeys.h"
#include "tests/game/GameFixture.h"

using engine::Prefs;

namespace {

class AnalyticsTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        ApplyDefaultTunables();
    }
};

TEST_F(AnalyticsTest, CountersSendBucketsThenN) {
    std::vector<std::string> advert, session;
    // The two names are counted apart although the calls alternate: both start at "1". For
    // "video_ads" the expected values after call 1 fit (c / 5 + 1) * 5 in whole numbers, so c = 4
    // gives 5, c = 5 already gives 10 and c = 15 gives 20. From call 16, past the limit of 15, the
    // answer is "N".
    for (int i = 0; i < 17; ++i) {
        advert.push_back(AppsFlyerInit::GetCountNumber("video_ads", 5, 15));
        session.push_back(AppsFlyerInit::GetCountNumber("session", 5, 15));
    }
    EXPECT_EQ(advert, (std::vector<std::string>{"1", "5", "5", "5", "10", "10", "10", "10", "10", "15", "15",
                                                "15", "15", "15", "20", "N", "N"}));
    EXPECT_EQ(session[0], "1");
    // "session" takes the same arguments but is not rounded up here: call 15 gives "15", where
    // "video_ads" gives "20".
    EXPECT_EQ(session[14], "15");
    EXPECT_EQ(session[15], "N");
    EXPECT_EQ(AppsFlyerInit::GetCountNumber("a", 0, 15), "1");
    EXPECT_EQ(AppsFlyerInit::GetCountNumber("a", 0, 15), "0") << "N = 0 gives 0, no division";
    // The result goes unchecked; the call is there to bring the counter to 2, so that the next one
    // gives 2 - 1 = 1.
    AppsFlyerInit::GetCountNumber("b", -1, 15);
    EXPECT_EQ(AppsFlyerInit::GetCountNumber("b", -1, 15), "1") << "N = -1 gives c - 1";
}

TEST_F(AnalyticsTest, ARewardedVideoClickSendsThreeEvents) {
    AnalyticHelper::Rad(Click_Impression::click, VIDEOREWARD::GETDIAMOND);
    EXPECT_EQ(analytics->Names(),
              (std::vector<std::string>{"rad_click", "video_ads_click", "video_ads_click_1"}));
    EXPECT_EQ(analytics->events[0].Param("reward"), "GETDIAMOND");
    // With the click above these make five, and c = 5 falls in the bucket named 10.
    for (int i = 0; i < 4; ++i) AnalyticHelper::Rad(Click_Impression::click, VIDEOREWARD::CONTINUE);
    EXPECT_EQ(analytics->events.back().name, "video_ads_click_10");
    // Interstitials have a counter of their own: the five video clicks before it do not move it
    // past 1.
    AnalyticHelper::Fad(Click_Impression::impression);
    EXPECT_EQ(analytics->events.back().name, "interstitial_ads_1");
}

TEST_F(AnalyticsTest, TheSixteenthSessionIsN) {
    for (int i = 0; i < 16; ++i) AnalyticHelper::Start_Session();
    EXPECT_EQ(analytics->events.back().name, "session_N");
    // Counting back three from the end steps over the two events of session 16 and lands on the
    // last event of session 15.
    EXPECT_EQ(analytics->events[analytics->events.size() - 3].name, "session_15");
}

TEST_F(AnalyticsTest, LevelEventsStopAfterTenUnlessTheCatalogueIsNearlyAllOpen) {
    struct Case {
        int unlocked, catalogue;
        const char* event;  // nullptr: none
    };
    // Up to 10 the count itself is the suffix. Above that, with 30 songs, 28 (two short of all)
    // and 30 (all) send an event, while 11 and 29 send none.
    const Case cases[] = {{3, 30, "lvup_3"},          {10, 30, "lvup_10"},  {11, 30, nullptr},
                          {28, 30, "lvup_maxminus2"}, {30, 30, "lvup_max"}, {29, 30, nullptr}};
    for (const Case& c : cases) {
        catalog.songs = FixtureCatalog::Songs(c.catalogue, "LOCK");
        Prefs::SetInt("SongUnlockCount", c.unlocked);
        // Events pile up in the list, so without this the size checks below would also count those
        // of earlier cases.
        analytics->events.clear();
        AppsFlyerInit::TrackLvl();
        if (c.event) {
            ASSERT_EQ(analytics->events.size(), 1u) << c.unlocked;
            EXPECT_EQ(analytics->events[0].name, c.event);
        } else {
            EXPECT_TRUE(analytics->events.empty()) << c.unlocked;
        }
    }
}

TEST_F(AnalyticsTest, PurchasesRunsAndIncomeCarryTheirParameters) {
    AnalyticHelper::Item_Buy(Buy_Type::SONG, "Song", 100, "s.mp3");
    // A purchase is reported as a negative amount: a price of 100 becomes "-100". Income, further
    // down, keeps its sign.
    EXPECT_EQ(analytics->Last("item_buy")->Param("item_value"), "-100");
    AnalyticHelper::Item_Buy(Buy_Type::BALL, "4", 50, "");
    // An empty id leaves the parameter out altogether instead of sending empty text; "<absent>" is
    // what Param gives for a missing one.
    EXPECT_EQ(analytics->Last("item_buy")->Param("item_id"), "<absent>");

    Item song("s.mp3", "Song", 120, 0, 0, "OPEN", 1);
    AnalyticHelper::Song(SONG_STATUS::song_revival, song, 12.5f, 1, SONG_PLAY_COST::Diamonds);
    const SentEvent* revival = analytics->Last("song_revival");
    EXPECT_EQ(revival->Param("song_id"), "s.mp3");
    EXPECT_EQ(revival->Param("song_unlock"), "OPEN");
    EXPECT_EQ(revival->Param("revival_times"), "1");
    EXPECT_EQ(revival->Param("revival_cost"), "Diamonds");
    // The song has to be in the catalogue's local list. Its event then carries the fixed id
    // "local_song", so the path on the player's device is not sent as the id, and the name is left
    // out too.
    catalog.local = {Item("/m/own.mp3", "Own", 100, 0, 0, "OPEN", 0)};
    AnalyticHelper::Song(SONG_STATUS::song_start, catalog.local[0], 0, 0, SONG_PLAY_COST::None);
    const SentEvent* start = analytics->Last("song_start");
    EXPECT_EQ(start->Param("song_id"), "local_song");
    EXPECT_EQ(start->Param("item_name"), "<absent>");
    EXPECT_EQ(start->Param("song_time"), "<absent>");

    AnalyticHelper::Currency_Income(Income_Type::DAILY_GIFT, 30);
    EXPECT_EQ(analytics->Last("currency_income")->Param("item_source"), "DAILY_GIFT");
    EXPECT_EQ(analytics->Last("currency_income")->Param("item_value"), "30");
    AnalyticHelper::PreviewSong_Click("a.mp3");
    EXPECT_EQ(analytics->Last("PreviewSong")->Param("SongName"), "a");
}

TEST(TrackingKeys, ComeFromTheEnvironmentOverTheFileAndDefaultToEmpty) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running at the same time from sharing one file. The
    // first load below happens before the file is written, so it covers the missing file.
    fs::path file = fs::temp_directory_path() / ("velmora-tracking-" + std::to_string(::getpid()) + ".json");
    EXPECT_EQ(TrackingKeys::LoadFrom(file.string()).appsFlyerKey, "") << "no file, no environment";
    std::ofstream(file)
        << R"({"appsFlyerKey": "file-key", "appKey": "0f8fad5b-d9cb-469f-a165-70867728950e", "sdkSecret": 7})";
    ::setenv("VELMORA_APPSFLYER_KEY", "env-key", 1);
    // The variable and the file both hold this key here, and the variable must win; the other two
    // keys come from the file. The variable is removed straight after loading, so it cannot leak
    // into later loads in the same process.
    TrackingKeys keys = TrackingKeys::LoadFrom(file.string());
    ::unsetenv("VELMORA_APPSFLYER_KEY");
    EXPECT_EQ(keys.appsFlyerKey, "env-key");
    EXPECT_EQ(keys.appKey, "0f8fad5b-d9cb-469f-a165-70867728950e");
    EXPECT_EQ(keys.sdkSecret, "") << "a value that is not text is ignored";
    // Opening the stream again truncates the file, so the valid JSON is gone and parsing has to
    // fail. The temporary stream closes at the end of the statement, which puts the text on disk
    // before the load.
    std::ofstream(file) << "{ not json secret-text";
    engine::Log::ClearRecent();
    EXPECT_EQ(TrackingKeys::LoadFrom(file.string()).appKey, "");
    // A parse failure may be logged, but no log line may quote the file's content, since the file
    // holds keys.
    for (auto& line : engine::Log::Recent()) EXPECT_EQ(line.find("secret-text"), std::string::npos) << line;
    fs::remove(file);
}

}  // namespace
