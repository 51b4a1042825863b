/*
 * Checks the settings, gift dates, sessions, test variants, advert gate and back key that
 * Configuration handles, with much of its state kept in Prefs. Each test gets a new Configuration,
 * moves the fake clock or raises pause and quit events, then reads back Prefs and the recorded
 * analytics events. Two kinds of time are involved: now is the wall clock, and Run advances the
 * engine's frames. Pausing stores the session's duration, and coming back after a long enough
 * absence reports it and starts the next session.
 */
#include "game/data/Configuration.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "game/data/CoreData.h"
#include "tests/game/GameFixture.h"

using engine::Prefs;

namespace {

class ConfigurationTest : public GameTest {
  protected:
    Configuration* config = nullptr;
    void SetUp() override {
        GameTest::SetUp();
        ApplyDefaultTunables();
        config = engine::GameObject::Create("Configuration")->AddComponent<Configuration>();
    }
    void Pause(bool paused) { engine::World::BroadcastApplicationPause(paused); }
    // Seconds pass on the wall clock and on the engine's frames alike.
    void Spend(int seconds) {
        // Time away is simulated elsewhere by moving now without Run, so that the clock advances
        // while no frames pass.
        now = now.AddSeconds(seconds);
        Run(seconds);
    }
};

TEST_F(ConfigurationTest, AFirstStartHasEverythingOnAndTheGiftsDueYesterday) {
    EXPECT_TRUE(config->MusicIsOn());
    EXPECT_TRUE(config->SoundIsOn());
    EXPECT_TRUE(Configuration::IntroIsOn());
    EXPECT_EQ(Configuration::GetDailyGiftNumber(), -1);
    EXPECT_EQ(Configuration::GetDailyGiftDate(), now.AddDays(-1).ToString());
    EXPECT_EQ(Configuration::GetDataVersion(), "4.0");
    EXPECT_EQ(Configuration::GetLanguageVersion(), "2.0");
    // An unset language comes back as an empty optional, not as a default ID, so callers have to
    // check it before use.
    EXPECT_FALSE(Configuration::GetLanguageID().has_value());
    EXPECT_TRUE(Configuration::FreeAddSongIsOn());
    EXPECT_EQ(config->sessionID, 1);
    EXPECT_EQ(analytics->Count("session"), 1) << "only the start: no earlier session is stored";
    EXPECT_EQ(analytics->Last("session")->Param("start_time"), now.ToString());
}

TEST_F(ConfigurationTest, StoredDatesThatDoNotParseCountAsAbsent) {
    std::string yesterday = now.AddDays(-1).ToString();
    struct Case {
        const char* stored;  // nullptr: absent
        std::string expected;
    };
    // The fourth string has the right shape but month 13, day 45 and hour 99, so the fields must
    // be range-checked too. The last one is valid and comes back exactly as stored.
    const Case cases[] = {{nullptr, yesterday},
                          {"", yesterday},
                          {"not a date", yesterday},
                          {"13/45/2026 99:00:00 PM", yesterday},
                          {"12/25/2026 8:30:00 AM", "12/25/2026 8:30:00 AM"}};
    for (const Case& c : cases) {
        // A null case deletes the key, because an empty string would be a different state: present
        // but not a date.
        if (c.stored)
            Prefs::SetString("hourlygift_time", c.stored);
        else
            Prefs::DeleteKey("hourlygift_time");
        EXPECT_EQ(Configuration::GetGiftTime("hourlygift_time"), c.expected)
            << (c.stored ? c.stored : "<absent>");
    }
    Prefs::SetInt("dailygift_date", 7);
    EXPECT_EQ(Configuration::GetDailyGiftDate(), yesterday) << "a value of another type is unreadable";
}

TEST_F(ConfigurationTest, ANewSessionStartsOnlyAfterMoreThanThirtyWholeMinutesAway) {
    struct Case {
        int minutes, seconds;
        bool newSession;
    };
    // Seconds are dropped before the comparison: 30:59 away counts as 30 minutes, which is not
    // more than 30, while 31:00 is.
    const Case cases[] = {{30, 59, false}, {31, 0, true}, {45, 0, true}, {0, 5, false}};
    for (const Case& c : cases) {
        // Read again for each case because the session ID carries over; it goes 1, 1, 2, 3, 3
        // across the four cases.
        int before = config->sessionID;
        now = now.AddMinutes(2);
        Pause(true);
        // Cleared after the pause, so the count below covers only what the return itself sends.
        analytics->events.clear();
        now = now.AddMinutes(c.minutes).AddSeconds(c.seconds);
        Pause(false);
        EXPECT_EQ(config->sessionID, before + (c.newSession ? 1 : 0)) << c.minutes << ":" << c.seconds;
        EXPECT_EQ(analytics->Count("session"), c.newSession ? 2 : 0) << "end of the old, start of the new";
    }
}

TEST_F(ConfigurationTest, TheEndedSessionIsReportedFromTheStoredDurations) {
    Spend(90);
    config->playDuration = 40;
    Pause(true);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("Session_Duration"), 90);
    // Only the wall clock moves, so the reported duration must stay 90 and not grow to 2790
    // seconds.
    now = now.AddMinutes(45);
    analytics->events.clear();
    Pause(false);
    ASSERT_EQ(analytics->Count("session"), 2);
    // The ended session is sent before the new one starts, so it is the first event.
    const SentEvent& end = analytics->events[0];
    EXPECT_EQ(end.Param("duration"), "90");
    EXPECT_EQ(end.Param("play"), "40");
    // The end time is the moment of return, 45 minutes after the pause, even though the duration
    // covers only the time in front.
    EXPECT_EQ(end.Param("end_time"), now.ToString());
    EXPECT_FALSE(Prefs::HasKey("Session_Duration"));
    EXPECT_EQ(Prefs::GetInt("Session_ID"), 2);
    EXPECT_EQ(config->sessionDuration, 0);
}

TEST_F(ConfigurationTest, QuittingEndsTheSessionWithTheForegroundTimeOnly) {
    struct Case {
        const char* what;
        int backgroundAfter;  // seconds in front before the app left; -1: it quit from the front
        int quitAfter;        // seconds from the start to the quit
        const char* duration;
    };
    const Case cases[] = {
        {"quit from the front", -1, 90, "90"},
        {"quit while in the background", 60, 600, "60"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs fresh Prefs, clock and objects. The pair runs in this order because the
        // framework has already called SetUp once and will call TearDown after the last case.
        TearDown();
        SetUp();
        // Application state is static and would carry over between cases, so it is reset before
        // the handlers go in and again at the end of each case.
        engine::Application::ResetForTests();
        engine::Application::OnPause([](bool paused) { engine::World::BroadcastApplicationPause(paused); });
        engine::Application::OnQuit([] { engine::World::BroadcastApplicationQuit(); });
        config->playDuration = 40;
        if (c.backgroundAfter >= 0) {
            Spend(c.backgroundAfter);
            engine::Application::RaisePause(true);
        }
        // Brings both cases to quitAfter: 90 - 0 = 90 seconds in front, or 600 - 60 = 540 while
        // paused. The max keeps the -1 marker from adding a second. Frames run during the pause
        // must not count, hence the expected 60.
        Spend(c.quitAfter - std::max(c.backgroundAfter, 0));
        analytics->events.clear();
        engine::Application::RaiseQuit();
        engine::Application::RaiseQuit();  // once only
        ASSERT_EQ(analytics->Count("session"), 1) << "the end, and no new session";
        const SentEvent& end = analytics->events[0];
        EXPECT_EQ(end.Param("duration"), c.duration);
        EXPECT_EQ(end.Param("play"), "40");
        EXPECT_EQ(end.Param("end_time"), now.ToString());
        EXPECT_FALSE(Prefs::HasKey("Session_Duration")) << "the next start reports nothing twice";
        engine::Application::ResetForTests();
    }
}

TEST_F(ConfigurationTest, TheABVariantIsDrawnOnceAndKept) {
    int first = Configuration::GetABTestID(3, std::string("x"));
    EXPECT_GE(first, 1);
    EXPECT_LE(first, 3);
    EXPECT_EQ(Prefs::GetInt("ABTest_opx"), first);
    // Reseeding 20 times would almost surely give another number at some point if the variant were
    // drawn again.
    for (int seed = 0; seed < 20; ++seed) {
        engine::Random::InitState(seed);
        EXPECT_EQ(Configuration::GetABTestID(3, std::string("x")), first);
    }
    Prefs::SetString("ABTest_opy", "B");
    EXPECT_EQ(Configuration::GetABTestID(3, std::string("y")), 1)
        << "an unreadable stored variant reads as 1";
    EXPECT_EQ(Configuration::GetABTestID(0, std::string("z")), 1) << "no cases: variant 1";
}

TEST_F(ConfigurationTest, TheForcedOrDrawnVariantDecidesTheNewABCase) {
    EXPECT_FALSE(Configuration::IsABTestNew()) << "no test running";
    config->activeABTest = true;
    config->testCase = Configuration::ABTestCase::B;
    EXPECT_TRUE(Configuration::IsABTestNew());
    config->testCase = Configuration::ABTestCase::C;
    EXPECT_FALSE(Configuration::IsABTestNew());
    // Auto hands the choice to the drawn variant. Storing 2 beforehand skips the draw, and 2
    // counts as the new case just as a forced B does.
    config->testCase = Configuration::ABTestCase::Auto;
    Prefs::SetInt("ABTest_op" + config->abTestName, 2);
    EXPECT_TRUE(Configuration::IsABTestNew());
}

TEST_F(ConfigurationTest, AdvertsNeedThreeOpenSongsOrAnEarlierPermissionOrAGoodRun) {
    catalog.songs = FixtureCatalog::Songs(5, "LOCK");
    catalog.songs[0].type = catalog.songs[1].type = "OPEN";
    EXPECT_FALSE(Configuration::isAdAvailable()) << "2 open songs, no permission, no run";
    Configuration::currentRunStars = [] { return std::optional<int>(1); };
    EXPECT_FALSE(Configuration::isAdAvailable());
    Configuration::currentRunStars = [] { return std::optional<int>(2); };
    EXPECT_TRUE(Configuration::isAdAvailable()) << "the run reached Tutorial_AdsStar";
    // Removes the run's stars so that the permission alone has to open the gate.
    Configuration::currentRunStars = nullptr;
    Configuration::SetTutorialAdOn();
    EXPECT_TRUE(Configuration::isAdAvailable());
    // Withdraws the permission again; the catalogue still has only two OPEN songs, so the stored
    // count of 3 is what passes.
    Prefs::SetInt("TutorialAd", 0);
    Prefs::SetInt("SongUnlockCount", 3);
    EXPECT_TRUE(Configuration::isAdAvailable());
}

TEST_F(ConfigurationTest, TheBackKeyClosesOnlyTheFirstOpenScreenInOrder) {
    bool shopOpen = true, exitOpen = true, homeCalled = false;
    std::vector<int> ids;
    // The steps are added in the reverse of the order they should run in, which shows that the
    // BackStep value decides and not the time of adding. A step returns true when it handled the
    // key; std::exchange closes the screen and returns whether it had been open.
    ids.push_back(Configuration::AddBackStep(BackStep::HomeScreen, [&] { return homeCalled = true; }));
    ids.push_back(Configuration::AddBackStep(BackStep::Shop, [&] { return std::exchange(shopOpen, false); }));
    ids.push_back(
        Configuration::AddBackStep(BackStep::ExitPopup, [&] { return std::exchange(exitOpen, false); }));
    // A stopped time scale stands for a paused game; handling the key must set it back to 1.
    engine::Time::SetTimeScale(0);
    EXPECT_TRUE(Configuration::HandleBackKey());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(exitOpen);
    EXPECT_TRUE(shopOpen) << "only the exit popup closes";
    // The exit popup now returns false because it is already closed, so the key passes on to the
    // shop.
    Configuration::HandleBackKey();
    EXPECT_FALSE(shopOpen);
    EXPECT_FALSE(homeCalled);
    Configuration::HandleBackKey();
    EXPECT_TRUE(homeCalled);
    // The steps capture this test's local variables by reference, so they must be gone before it
    // returns.
    for (int id : ids) Configuration::RemoveBackStep(id);
    EXPECT_FALSE(Configuration::HandleBackKey());
}

TEST_F(ConfigurationTest, LocationsAreReportedAndThePopupWinsWhileOpen) {
    config->SetCurrentLocation(LOCATION_NAME::HOME, false);
    EXPECT_EQ(config->GetCurrentLocation(), "HOME");
    // The true flag marks SHOP as a popup over HOME. HOME is kept underneath, so closing the popup
    // brings it back without being set again.
    config->SetCurrentLocation(LOCATION_NAME::SHOP, true);
    EXPECT_EQ(config->GetCurrentLocation(), "SHOP");
    EXPECT_EQ(analytics->Last("screen")->Param("item_name"), "SHOP");
    config->SetCurrentLocation(LOCATION_NAME::POPUP_CLOSE, true);
    EXPECT_EQ(config->GetCurrentLocation(), "HOME");
}

TEST_F(ConfigurationTest, ALaterCopyDestroysItselfAndTheSwitchesAreStored) {
    auto* second = engine::GameObject::Create("Configuration2")->AddComponent<Configuration>();
    EXPECT_EQ(Configuration::instance, config);
    // The duplicate is marked for destruction, not deleted on the spot, so the pointer can still
    // be read here.
    EXPECT_TRUE(second->gameObject()->destroying());
    config->SetMusicOff();
    config->SetSound(false);
    config->AddNoAds();
    EXPECT_EQ(Prefs::GetInt("music"), 0);
    EXPECT_EQ(Prefs::GetInt("sound"), 0);
    EXPECT_EQ(Prefs::GetInt("noads"), 1);
    EXPECT_EQ(config->sessionID, 1) << "the duplicate started no session";
}

}  // namespace
