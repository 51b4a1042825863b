/*
 * Checks when RateUs::CheckAndOpenRate opens the rating request and what each answer stores. The
 * decision rests on saved values: the RateLater state, the PlayCount and the best score among open
 * songs. The answers write RateLater back, so a later call in the same test sees the effect of an
 * earlier choice: 1 and 2 count the postponements, and 99 ends the requests.
 */
#include "game/ui/shell/RateUs.h"

#include <gtest/gtest.h>

#include "engine/platform/UrlOpener.h"
#include "engine/storage/Prefs.h"
#include "game/data/CoreData.h"
#include "game/data/Util.h"
#include "tests/game/shell/ShellFixture.h"

namespace {

using engine::Prefs;

class RateUsTest : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        ApplyDefaultTunables();  // ScoreToRate 200, PlayCountToRate 5
        // Keeps a browser from starting during the tests; TakeOpened returns the addresses that
        // were asked for.
        engine::UrlOpener::SetLaunching(false);
        catalog.songs = FixtureCatalog::Songs(3, "LOCK");
        // The catalogue lists all three songs as locked. This saved entry opens song1, while song2
        // stays locked for the case where only a locked song scores.
        Prefs::SetString("song1.mp3", "OPEN");
    }
    void TearDown() override {
        // Empties the list of opened addresses so that none reaches the next test.
        engine::UrlOpener::TakeOpened();
        engine::UrlOpener::SetLaunching(true);
        ShellTest::TearDown();
    }
    static RateUs* Popup() {
        engine::GameObject* popup = Open("RateUs");
        return popup ? popup->GetComponent<RateUs>() : nullptr;
    }
};

TEST_F(RateUsTest, TheRequestOpensOnlyPastTheScoreForItsStateAndEnoughPlays) {
    ASSERT_EQ(RemoteVariables::ScoreToRate, 200);
    ASSERT_EQ(RemoteVariables::PlayCountToRate, 5);
    struct Case {
        const char* what;
        // Absent and 0 must behave alike: the score has to exceed 200. At 1 it has to exceed 300,
        // and from 2 on no score is enough.
        int rateLater;  // -1: absent
        int playCount;
        int openSongBest;
        int lockedSongBest;
        bool opens;
    };
    const Case cases[] = {
        {"never asked, one point over ScoreToRate", -1, 5, 201, 0, true},
        {"never asked, at ScoreToRate", 0, 5, 200, 0, false},
        {"one play short", 0, 4, 5000, 0, false},
        {"later once, at ScoreToRate + 100", 1, 9, 300, 0, false},
        {"later once, one point more", 1, 9, 301, 0, true},
        {"later twice", 2, 9, 5000, 0, false},
        {"rated", 99, 9, 5000, 0, false},
        {"only a locked song scores", 0, 9, 0, 5000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts each case from a new fixture, so no saved score, count or popup carries over from
        // the case before.
        TearDown();
        SetUp();
        if (c.rateLater >= 0) Prefs::SetInt("RateLater", c.rateLater);
        Prefs::SetInt("PlayCount", c.playCount);
        CoreData::SetBestScore(c.openSongBest, "song1.mp3");
        CoreData::SetBestScore(c.lockedSongBest, "song2.mp3");
        EXPECT_EQ(RateUs::CheckAndOpenRate(), c.opens);
        EXPECT_EQ(Popup() != nullptr, c.opens);
    }
}

TEST_F(RateUsTest, ChoosingLaterTwiceStopsEveryFurtherRequest) {
    Prefs::SetInt("PlayCount", 10);
    CoreData::SetBestScore(1000, "song1.mp3");
    // The best score of 1000 passes both limits, 200 in the first round and 300 in the second, so
    // only the count of postponements can stop the third request.
    for (int expected : {1, 2}) {
        ASSERT_TRUE(RateUs::CheckAndOpenRate());
        Run(0.4);
        Popup()->RateLater();
        Run(0.4);
        EXPECT_EQ(Popup(), nullptr);
        EXPECT_EQ(Prefs::GetInt("RateLater", 0), expected);
    }
    EXPECT_FALSE(RateUs::CheckAndOpenRate());
}

TEST_F(RateUsTest, RatingOpensTheStorePageAndNeverAsksAgainLikeDontAsk) {
    Prefs::SetInt("PlayCount", 10);
    CoreData::SetBestScore(1000, "song1.mp3");
    ASSERT_TRUE(RateUs::CheckAndOpenRate());
    // The popup is recorded as the current one in its first frame, not in the call that opens it.
    EXPECT_EQ(Configuration::instance->current_popup, LOCATION_NAME::POPUP_CLOSE);
    Frame();
    EXPECT_EQ(Configuration::instance->current_popup, LOCATION_NAME::RATE_US);
    Popup()->Rate();
    EXPECT_EQ(Prefs::GetInt("RateLater", 0), 99);
    EXPECT_EQ(engine::UrlOpener::TakeOpened(), std::vector<std::string>{Util::GetAppUrl()});
    EXPECT_TRUE(Popup()->closing());
    Run(0.4);
    EXPECT_FALSE(RateUs::CheckAndOpenRate());

    // Resets the stored 99, which would otherwise block the request needed to try the other
    // button.
    Prefs::SetInt("RateLater", 0);
    ASSERT_TRUE(RateUs::CheckAndOpenRate());
    Run(0.4);
    Popup()->DontAsk();
    EXPECT_EQ(Prefs::GetInt("RateLater", 0), 99);
    // DontAsk stores the same 99 as Rate but must not open the store page.
    EXPECT_TRUE(engine::UrlOpener::TakeOpened().empty());
}

}  // namespace
