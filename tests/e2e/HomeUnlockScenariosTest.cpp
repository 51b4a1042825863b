// Unlocking songs from the home screen's list through the real binary: a locked song bought with
// the whole balance or, with too few diamonds, the shop opened at the shortfall; a video song after
// a watched and after a skipped video; a new song tried once for free with its unlock offered on
// the way back; and a hidden song promoted to new once enough days have passed since the first list.
#include <gtest/gtest.h>

#include <string>

#include "DriverScript.h"
#include "GameProcess.h"

namespace {

using nlohmann::json;

// Ends in a slash, so a song's id can follow directly and name its row: kContent + "Coral
// Circuit.mp3" + "/Holder/Card/Buy" is that row's buy button.
const std::string kContent = "HomeCanvas/Tabs/Home/Songs/SongList/ScrollView ListSong/Content/";

// Each test appends its own commands to this script. A call such as s("songs") returns the
// command's index, which later picks its answer out of the run through At.
Script Started() {
    Script s;
    for (const char* line : {"setpref intro int 0", "sleep 0.5", "wait 3.5", "catalogue", "sleep 0.5",
                             "frames 3", "waitfor 10 HomeCanvas", "frames 10", "click Accept", "frames 30",
                             "back", "frames 30"})
        s(line);
    return s;
}

// The default folder is made anew on each call, so a test that prepared its data in an earlier
// process must pass that same folder in.
GameRun Drive(const Script& s, const std::string& data = FreshDataFolder()) {
    GameRun run = RunGame({"--headless", "--drive", "--data-dir", data}, s.text());
    // Answers are looked up by command index, so a count other than one per command plus one more
    // means the checks after it may read the wrong answers.
    EXPECT_EQ(run.answers.size(), s.size() + 1) << run.rawOutput.substr(0, 3000);
    return run;
}

// The row of a song in a `songs` answer; an empty object when the list lacks it.
json Row(const GameRun& run, size_t index, const std::string& id) {
    const json& answer = At(run, index);
    if (answer.contains("songs"))
        for (const json& row : answer["songs"])
            if (row.value("id", "") == id) return row;
    // With an empty object, a chained value("state", "") gives "" instead of throwing, so a
    // missing row fails a comparison with "OPEN", and empty() can check that a song is hidden.
    return json::object();
}

TEST(HomeUnlockScenarios, ALockedSongPricedAtTheWholeBalanceUnlocksAndLeavesNothing) {
    const std::string data = FreshDataFolder();
    // The balance is read when the game starts, so it is stored by a process of its own that quits
    // before the scripted run opens the same folder.
    RunGame({"--headless", "--drive", "--data-dir", data}, "setpref diamonds int 100\nquit\n");  // a balance of 100
    Script s = Started();
    s("scroll 560");
    s("frames 2");
    const size_t buy = s("click " + kContent + "Honeycomb Heights.mp3/Holder/Card/Buy");
    s("frames 30");
    const size_t balance = s("prefs diamonds");
    const size_t songs = s("songs");
    GameRun run = Drive(s, data);

    // Stops here if the button was not hit, since the balance and state below would then say
    // nothing about buying.
    ASSERT_TRUE(At(run, buy).value("clicked", false)) << At(run, buy).dump();
    // The fallback of -1 keeps an answer without a value from passing as an empty balance.
    EXPECT_EQ(At(run, balance).value("value", -1), 0) << At(run, balance).dump();
    EXPECT_EQ(Row(run, songs, "Honeycomb Heights.mp3").value("state", ""), "OPEN");
}

TEST(HomeUnlockScenarios, TooFewDiamondsForALockedSongOpenTheShopAskingForTheShortfallAndChargeNothing) {
    const std::string data = FreshDataFolder();
    RunGame({"--headless", "--drive", "--data-dir", data}, "setpref diamonds int 30\nquit\n");
    Script s = Started();
    s("scroll 460");
    s("frames 2");
    const size_t buy = s("click " + kContent + "Coral Circuit.mp3/Holder/Card/Buy");  // priced 50
    s("frames 30");
    const size_t shop = s("shop");
    const size_t balance = s("prefs diamonds");
    const size_t songs = s("songs");
    GameRun run = Drive(s, data);

    ASSERT_TRUE(At(run, buy).value("clicked", false)) << At(run, buy).dump();
    EXPECT_TRUE(At(run, shop).value("open", false)) << At(run, shop).dump();
    // The price of 50 less the balance of 30 leaves 20; only the number is searched for, so the
    // title's wording may change.
    EXPECT_NE(At(run, shop).value("title", "").find("20"), std::string::npos) << At(run, shop).dump();
    EXPECT_EQ(At(run, balance).value("value", -1), 30);
    EXPECT_EQ(Row(run, songs, "Coral Circuit.mp3").value("state", ""), "LOCK");
}

TEST(HomeUnlockScenarios, AVideoSongStaysLockedAfterASkippedVideoAndUnlocksAfterAWatchedOne) {
    Script s = Started();
    s("scroll 1000");
    s("frames 2");
    const std::string watch = "click " + kContent + "Cobalt Bloom.mp3/Holder/Card/Watch";
    s(watch);
    s("frames 5");
    const size_t skipped = s("ads skip");
    s("frames 30");
    const size_t locked = s("songs");
    // The message has to close before the second tap on Watch, which repeats the same command on
    // the same row.
    s("click HomeCanvas/MessagePopup(Clone)/Window/OkBtn");  // the skipped video's message
    s("frames 30");
    s(watch);
    s("frames 5");
    const size_t watched = s("ads finish");
    s("frames 30");
    const size_t open = s("songs");
    GameRun run = Drive(s);

    EXPECT_EQ(At(run, skipped).value("kind", ""), "rewarded") << At(run, skipped).dump();
    EXPECT_EQ(Row(run, locked, "Cobalt Bloom.mp3").value("state", ""), "VIDEO");
    EXPECT_TRUE(At(run, watched).value("ok", false)) << At(run, watched).dump();
    EXPECT_EQ(Row(run, open, "Cobalt Bloom.mp3").value("state", ""), "OPEN");
}

TEST(HomeUnlockScenarios, ANewSongIsTriedOnceForFreeAndBackHomeItsUnlockIsOffered) {
    Script s = Started();
    const size_t before = s("prefs diamonds");
    s("scroll 1200");
    s("frames 2");
    const size_t tried = s("click " + kContent + "Sunday Tangerine.mp3/Holder/Card/TryButton");
    // No ads command is sent between the tap and this wait, so the game screen can only be reached
    // if no video has to be finished first.
    const size_t run = s("waitfor 10 GameCanvas/GameUI");
    s("back");
    s("waitfor 10 HomeCanvas/Tabs/Home");
    s("frames 60");
    const size_t offer = s("query HomeCanvas/UnlockPushSong(Clone)");
    const size_t after = s("prefs diamonds");
    GameRun game = Drive(s);

    EXPECT_TRUE(At(game, tried).value("clicked", false)) << At(game, tried).dump();
    EXPECT_TRUE(At(game, run).value("ok", false)) << "the trial run opened without a video";
    EXPECT_TRUE(At(game, offer).value("active", false)) << At(game, offer).dump();
    // Both sides fall back to 15, so a balance not yet stored, before or after, counts as 15
    // diamonds.
    EXPECT_EQ(At(game, after).value("value", 15), At(game, before).value("value", 15)) << "the trial is free";
}

TEST(HomeUnlockScenarios, ThreeDaysAfterTheFirstListTheFirstHiddenSongBecomesNewAndScrollsIntoView) {
    Script s = Started();
    const size_t first = s("songs");
    // 259200 seconds are 3 days of 86400. The clock moves only after the first list was answered,
    // because the days count from that list.
    s("clock advance 259200");
    s("click HomeCanvas/Tabs/Home/Songs/SongList/ScrollView Category/Tabs/All Songs");  // the list again
    s("wait 1.5");
    const size_t promoted = s("songs");
    GameRun run = Drive(s);

    EXPECT_TRUE(Row(run, first, "Quiet Comet.mp3").empty()) << "hidden at first";
    const json comet = Row(run, promoted, "Quiet Comet.mp3");
    EXPECT_EQ(comet.value("state", ""), "PUSH") << At(run, promoted).dump().substr(0, 600);
    EXPECT_TRUE(comet.value("onScreen", false)) << comet.dump();
    // Compares with the first list's scroll position, so the row must have been brought into view
    // by scrolling, not have been there already.
    EXPECT_GT(At(run, promoted).value("scroll", 0.0), At(run, first).value("scroll", 0.0))
        << "scrolled to it";
    EXPECT_TRUE(Row(run, promoted, "Harbor Lights at Dawn.mp3").empty()) << "one song per promotion";
}

}  // namespace
