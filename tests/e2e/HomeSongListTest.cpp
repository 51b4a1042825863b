// The home screen's song list through the real binary on the bundled content: every listed song is
// a row reachable by its path once scrolled into view, a tab lists its own category, and tapping a
// row's play button starts that song's run through the scene fader.
#include <gtest/gtest.h>

#include <string>

#include "DriverScript.h"
#include "GameProcess.h"

namespace {

using nlohmann::json;

const std::string kContent = "HomeCanvas/Tabs/Home/Songs/SongList/ScrollView ListSong/Content/";
// The daily gift waiting on a first day opens by itself over the home screen; the back key closes it.
const std::string kStart =
    "setpref intro int 0\nsleep 0.5\nwait 3.5\ncatalogue\nsleep 0.5\nframes 3\nwaitfor 10 HomeCanvas\n"
    "frames 10\nclick Accept\nframes 30\nback\nframes 30";

const json& At(const GameRun& run, size_t index) {
    static const json none = json::object();
    return index < run.answers.size() ? run.answers[index] : none;
}

const json* Row(const json& songs, const std::string& id) {
    for (const json& row : songs.value("songs", json::array()))
        if (row.value("id", "") == id) return &row;
    return nullptr;
}

TEST(HomeSongList, RowsAreBuiltAsTheyScrollIntoViewATabListsItsCategoryAndAPlayTapStartsTheRun) {
    Script s;
    for (size_t at = 0, next; at < kStart.size(); at = next + 1) {
        next = kStart.find('\n', at);
        if (next == std::string::npos) next = kStart.size();
        s(kStart.substr(at, next - at));
    }
    const size_t atTop = s("songs");
    s("scroll 100000");
    s("frames 2");
    const size_t atEnd = s("songs");
    const size_t tab = s("click HomeCanvas/Tabs/Home/Songs/SongList/ScrollView Category/Tabs/Pop");
    s("frames 2");
    const size_t pop = s("songs");
    const size_t play = s("click " + kContent + "Amber Skyline.mp3/Holder/Card/Play");
    const size_t game = s("waitfor 10 GameCanvas/GameUI");
    GameRun run = RunGame({"--headless", "--drive"}, s.text());
    ASSERT_EQ(run.answers.size(), s.size() + 1) << run.rawOutput.substr(0, 3000);

    const json& top = At(run, atTop);
    const json& rows = top["songs"];
    ASSERT_GT(rows.size(), 10u) << top.dump().substr(0, 500);
    EXPECT_EQ(rows[0].value("id", ""), "Veraduv Ovuru Zizeredav.mp3");
    EXPECT_TRUE(rows[0].value("built", false) && rows[0].value("onScreen", false));
    const json& last = rows[rows.size() - 1];
    EXPECT_FALSE(last.value("built", true)) << "a row far below the view is not built";
    EXPECT_LT(top.value("built", 1000), 20) << "only the rows near the view exist";
    for (const json& row : rows) EXPECT_NE(row.value("state", ""), "HIDE");

    const json& scrolled = At(run, atEnd);
    const json& bottom = scrolled["songs"][scrolled["songs"].size() - 1];
    EXPECT_TRUE(bottom.value("built", false) && bottom.value("onScreen", false)) << bottom.dump();
    EXPECT_FALSE(scrolled["songs"][0].value("built", true)) << "rows scrolled away are handed back";
    EXPECT_GT(scrolled.value("scroll", 0.0f), 0.0f);

    EXPECT_TRUE(At(run, tab).value("clicked", false)) << At(run, tab).dump();
    const json& popList = At(run, pop);
    EXPECT_EQ(popList.value("category", 0), 2);
    EXPECT_LT(popList["songs"].size(), rows.size());
    EXPECT_EQ(popList.value("scroll", -1.0f), 0.0f) << "a new list starts at the top";
    ASSERT_NE(Row(popList, "Amber Skyline.mp3"), nullptr) << popList.dump().substr(0, 800);

    EXPECT_TRUE(At(run, play).value("clicked", false)) << At(run, play).dump();
    EXPECT_TRUE(At(run, game).value("ok", false)) << "the run's scene opened: " << At(run, game).dump();
}

}  // namespace
