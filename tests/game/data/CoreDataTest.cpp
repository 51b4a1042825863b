/*
 * Covers the player's saved state: what is owned, the diamond balance, song unlocks, the current
 * song and the themes. Most tests plant raw entries with Prefs, as an earlier run could have left
 * them, then call CoreData and check the answer, the stored text or the analytics events. Since
 * the tests spell out key names and text formats, changing either in CoreData breaks them, and
 * saves already on a player's device would no longer be read the same way.
 */
#include "game/data/CoreData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "game/data/Configuration.h"
#include "tests/game/GameFixture.h"

using engine::Prefs;

namespace {

class CoreDataTest : public GameTest {
  protected:
    CoreData* core = nullptr;
    Configuration* config = nullptr;

    void SetUp() override {
        GameTest::SetUp();
        ApplyDefaultTunables();
        // The components are made by hand because no scene is loaded here. The fixture keeps plain
        // pointers to them and never deletes them.
        config = engine::GameObject::Create("Configuration")->AddComponent<Configuration>();
        core = engine::GameObject::Create("CoreData")->AddComponent<CoreData>();
        core->ballGradient = CoreData::DefaultBallGradients();
        core->achievementList = AchievementObj::DefaultList();
        // Cleared last, so that event counts start at zero whatever the set-up itself reported.
        analytics->events.clear();
    }
};

TEST_F(CoreDataTest, AFreshInstallOwnsBallZeroAndThemesZeroAndFour) {
    EXPECT_EQ(core->GetDiamonds(), 15);
    EXPECT_EQ(core->ballGradient.size(), 12u);
    for (int ball = 0; ball < 12; ++ball) EXPECT_EQ(CoreData::IsOpenBall(ball), ball == 0) << ball;
    for (int theme = 0; theme < 8; ++theme)
        EXPECT_EQ(CoreData::IsOpenTheme(theme), theme == 0 || theme == 4) << theme;
    EXPECT_EQ(CoreData::GetBestScore("song0.mp3"), 0);
    EXPECT_EQ(CoreData::GetSelectedBall(), 0);
}

// Balls 13 and 30 contain the digit 3 but are not owned through ",3,". Ball 0 is owned without
// being listed. UnlockAllSongs opens every ball asked for at 1, even number 99, but no extra ball
// at 2, although 2 does open songs.
TEST_F(CoreDataTest, OwnedNumbersAreDelimitedByCommas) {
    Prefs::SetString("balls", ",3,");
    struct Case {
        int unlockAll;
        int ball;
        bool owned;
    };
    const Case cases[] = {{0, 3, true},   {0, 13, false}, {0, 30, false}, {0, 0, true},
                          {2, 13, false}, {1, 13, true},  {1, 99, true}};
    for (const Case& c : cases) {
        RemoteVariables::UnlockAllSongs = c.unlockAll;
        EXPECT_EQ(CoreData::IsOpenBall(c.ball), c.owned)
            << "ball " << c.ball << " with UnlockAllSongs " << c.unlockAll;
    }
}

TEST_F(CoreDataTest, BuyingABallTwiceAppendsAndReportsOnce) {
    CoreData::SetOpenBall(3, false);
    CoreData::SetOpenBall(3, false);
    // The list starts and ends with a comma, so the first and last numbers are delimited like
    // those in between.
    EXPECT_EQ(Prefs::GetString("balls"), ",3,");
    ASSERT_EQ(analytics->Count("item_buy"), 1);
    const SentEvent* buy = analytics->Last("item_buy");
    EXPECT_EQ(buy->Param("item_type"), "BALL");
    EXPECT_EQ(buy->Param("item_name"), "3");
    // Spending is reported as a negative amount: a ball price of 50 gives -50.
    EXPECT_EQ(buy->Param("item_value"), "-50");
    EXPECT_EQ(buy->Param("item_id"), "3");
}

// A stored state wins only if it is readable, either by its exact name or by its number, so "3" is
// PUSH. Lower-case "open" and the number 9 are not states, and the catalogue decides. If neither
// can be read, the song is LOCK. UnlockAllSongs at 2 opens even a hidden song.
TEST_F(CoreDataTest, SongStateComesFromTheStoreElseTheCatalogue) {
    struct Case {
        const char* stored;  // nullptr: absent
        const char* catalogue;
        int unlockAll;
        SONGTYPE expected;
    };
    const Case cases[] = {
        {nullptr, "LOCK", 0, SONGTYPE::LOCK}, {"OPEN", "LOCK", 0, SONGTYPE::OPEN},
        {"", "VIDEO", 0, SONGTYPE::VIDEO},    {"3", "LOCK", 0, SONGTYPE::PUSH},
        {"open", "HIDE", 0, SONGTYPE::HIDE},  {"9", "VIDEO", 0, SONGTYPE::VIDEO},
        {"junk", "bogus", 0, SONGTYPE::LOCK}, {nullptr, "HIDE", 2, SONGTYPE::OPEN},
    };
    for (const Case& c : cases) {
        RemoteVariables::UnlockAllSongs = c.unlockAll;
        // All rows share one key, so a row for an absent entry has to delete what the row before
        // it stored.
        if (c.stored)
            Prefs::SetString("x.mp3", c.stored);
        else
            Prefs::DeleteKey("x.mp3");
        EXPECT_EQ(CoreData::GetSongType("x.mp3", c.catalogue), c.expected)
            << (c.stored ? c.stored : "<absent>") << " / " << c.catalogue;
    }
}

TEST_F(CoreDataTest, EachThemeServesTwoUnlockedSongsInTheThemeOrder) {
    Prefs::SetString("ThemeArray", "3,0,5,1,7,2,6,4");
    catalog.songs = FixtureCatalog::Songs(20, "LOCK");
    // The theme's place in the order is n / 2, wrapping after eight: songs 0 and 1 get place 0
    // (theme 3), song 15 gets place 7 (theme 4), and song 16 starts again at theme 3.
    const int expected[] = {3, 3, 0, 0, 5, 5, 1, 1, 7, 7, 2, 2, 6, 6, 4, 4, 3, 3};
    for (int n = 0; n < 18; ++n) {
        std::string id = "song" + std::to_string(n) + ".mp3";
        core->SetOpenSong(id, false);
        EXPECT_EQ(CoreData::SongUnlockCount(), n + 1);
        // The default of -1 tells a missing key from theme 0.
        EXPECT_EQ(Prefs::GetInt(id + "selected_theme", -1), expected[n]) << "song number " << n + 1;
    }
}

// A negative unlock count is not raised to zero but replaced by counting the four open songs. The
// upper cap of 1,000,000,000 leaves room to add further unlocks without overflowing an int.
TEST_F(CoreDataTest, StoredProgressNumbersOutsideTheirRangeAreClampedOnRead) {
    Prefs::SetString("ThemeArray", "3,0,5,1,7,2,6,4");
    catalog.songs = FixtureCatalog::Songs(4, "OPEN");
    struct Case {
        const char* key;
        int stored;
        // A callable, so that the read happens inside the loop, after the row's value is stored
        // and the log is emptied.
        std::function<int()> read;
        int expected;
    };
    const Case cases[] = {
        {"SongUnlockCount", -5, [] { return CoreData::SongUnlockCount(); }, 4},  // counted afresh
        {"SongUnlockCount", INT32_MIN, [] { return CoreData::SongUnlockCount(); }, 4},
        {"SongUnlockCount", INT32_MAX, [] { return CoreData::SongUnlockCount(); }, 1'000'000'000},
        {"beststarssong0.mp3", 7, [] { return CoreData::GetBestStars("song0.mp3"); }, 3},
        {"bestscoresong0.mp3", -1, [] { return CoreData::GetBestScore("song0.mp3"); }, 0},
        {"vsong0.mp3", INT32_MIN, [] { return CoreData::GetSongVersion("song0.mp3"); }, 0},
    };
    const std::vector<int> order = {3, 0, 5, 1, 7, 2, 6, 4};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.stored));
        Prefs::SetInt(c.key, c.stored);
        engine::Log::ClearRecent();
        EXPECT_EQ(c.read(), c.expected);
        EXPECT_TRUE(Logged(c.key));
        // The open-song count picks the new song's theme: it must stay inside the theme order.
        core->SetSelectedThemeBySong("own.mp3", false);
        int theme = Prefs::GetInt("own.mp3selected_theme", -1);
        EXPECT_NE(std::find(order.begin(), order.end(), theme), order.end()) << theme;
    }
}

TEST_F(CoreDataTest, UnlockingASongReportsItsPriceOnlyForDiamondSongs) {
    // Beta carries a price of 60, but as a VIDEO song it is reported with the value 0.
    catalog.songs = {Item("a.mp3", "Alpha", 120, 0, 100, "LOCK", 1),
                     Item("b.mp3", "Beta", 120, 0, 60, "VIDEO", 1)};
    core->SetOpenSong("a.mp3", false);
    core->SetOpenSong("b.mp3", false);
    core->SetOpenSong("b.mp3", false);
    ASSERT_EQ(analytics->Count("item_buy"), 2) << "an open song is not bought again";
    // Index 0 holds the purchase, so an unlock must send item_buy before its level event.
    EXPECT_EQ(analytics->events[0].Param("item_value"), "-100");
    EXPECT_EQ(analytics->events[0].Param("item_type"), "SONG");
    EXPECT_EQ(analytics->Last("item_buy")->Param("item_value"), "0");
    // The two counts are added so that the test does not depend on which level each unlock
    // reaches.
    EXPECT_EQ(analytics->Count("lvup_1") + analytics->Count("lvup_2"), 2) << "one level event per unlock";
    EXPECT_EQ(Prefs::GetString("a.mp3"), "OPEN");
}

TEST_F(CoreDataTest, TheCurrentSongFallsBackToTheFirstOpenCatalogueSong) {
    catalog.songs = {Item("a.mp3", "A", 120, 0, 0, "LOCK", 1), Item("b.mp3", "B", 120, 0, 0, "OPEN", 1),
                     Item("c.mp3", "C", 120, 0, 0, "OPEN", 1)};
    catalog.local = {Item("/music/own.mp3", "Own", 100, 0, 0, "OPEN", 0)};
    CoreData::SetCurrentSong("gone.mp3");
    EXPECT_EQ(core->GetCurrentSong().path, "b.mp3");
    CoreData::SetCurrentSong("/music/own.mp3");
    EXPECT_EQ(core->GetCurrentSong().path, "/music/own.mp3");
    // An exact match is returned even when the song is locked; only the fallback looks for an open
    // one, which is why "gone.mp3" gave b and not a.
    CoreData::SetCurrentSong("a.mp3");
    EXPECT_EQ(core->GetCurrentSong().path, "a.mp3");
    catalog.songs.clear();
    CoreData::SetCurrentSong("gone.mp3");
    // With the catalogue empty, the fallback moves on to the player's local songs.
    EXPECT_EQ(core->GetCurrentSong().path, "/music/own.mp3");
    catalog.local.clear();
    EXPECT_EQ(core->GetCurrentSong().path, "") << "no songs at all: an empty song, no crash";
}

TEST_F(CoreDataTest, TheThemeOrderIsAPermutationStoredOnceAndAStoredOrderStays) {
    std::vector<int> order = core->GetThemeArray();
    std::vector<int> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    std::string stored = Prefs::GetString("ThemeArray");
    // Seven commas separate eight numbers, with none at the ends, unlike the list of balls.
    EXPECT_EQ(std::count(stored.begin(), stored.end(), ','), 7) << stored;

    // Emptied so that the next answer has to come from the stored text.
    core->themeArray.clear();
    Prefs::SetString("ThemeArray", "5,2,7,1,0,3");
    EXPECT_EQ(core->GetThemeArray(), (std::vector<int>{5, 2, 7, 1, 0, 3})) << "6 stored numbers stay in use";
    Prefs::SetString("ThemeArray", "5,x,,7");
    EXPECT_EQ(core->GetThemeArray(), (std::vector<int>{5, 7})) << "unreadable pieces are skipped";
}

TEST_F(CoreDataTest, TheSelectedThemeOfASongIsKeptAndOnlyFromTheOrder) {
    Prefs::SetString("ThemeArray", "3,0,5,1,7,2,6,4");
    int first = CoreData::GetSelectedTheme("s.mp3");
    EXPECT_EQ(CoreData::GetSelectedTheme("s.mp3"), first);
    // 42 is not in the order, so the stored number is ignored and the first entry, 3, is used.
    Prefs::SetInt("s.mp3selected_theme", 42);
    EXPECT_EQ(CoreData::GetSelectedTheme("s.mp3"), 3)
        << "a theme outside the order gives the first of the order";
    // A forced theme outranks whatever is stored for the song.
    config->forceTheme = 6;
    EXPECT_EQ(CoreData::GetSelectedTheme("s.mp3"), 6);
}

TEST_F(CoreDataTest, SelectionChangesAreReportedOnlyWhenTheyChange) {
    // Ball 0 is already the selection on a fresh install, so this call must send nothing.
    CoreData::SetSelectedBall(0);
    CoreData::SetSelectedBall(2);
    ASSERT_EQ(analytics->Count("item_usage"), 1);
    EXPECT_EQ(analytics->Last("item_usage")->Param("item_name"), "2");
    Prefs::SetInt("selected_theme", 4);
    core->SetSelectedTheme(4);
    core->SetSelectedTheme(6);
    ASSERT_EQ(analytics->Count("Change_Theme"), 1);
    // The event counts themes from 1, so theme 6 is sent as "7". The ball event above sends its
    // number unshifted.
    EXPECT_EQ(analytics->Last("Change_Theme")->Param("ThemeID"), "7");
}

TEST_F(CoreDataTest, TheBalanceIsStoredAfterEveryChange) {
    core->IncreaseDiamonds(-20);
    // 15 - 20 = -5: a balance below zero is kept as it is.
    EXPECT_EQ(core->GetDiamonds(), -5);
    EXPECT_EQ(Prefs::GetInt("diamonds"), -5);
    core->SetDiamonds(300);
    EXPECT_EQ(Prefs::GetInt("diamonds"), 300);
    // 300 + INT32_MAX does not fit in an int, and signed overflow is undefined in C++, so the sum
    // has to be limited before it is stored.
    core->IncreaseDiamonds(INT32_MAX);
    EXPECT_EQ(core->GetDiamonds(), CoreData::kDiamonds.max) << "the sum cannot wrap around";
}

}  // namespace
