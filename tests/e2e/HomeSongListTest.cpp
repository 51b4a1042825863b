// The home screen's song list through the real binary on the bundled content: every listed song is
// a row reachable by its path once scrolled into view, a tab lists its own category, and tapping a
// row's play button starts that song's run through the scene fader; own songs stay on top with the
// import button their count and the balance call for; favourites; previews taking turns.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "DriverScript.h"
#include "GameProcess.h"
#include "TestContent.h"

namespace {

using nlohmann::json;

const std::string kContent = "HomeCanvas/Tabs/Home/Songs/SongList/ScrollView ListSong/Content/";
// The daily gift waiting on a first day opens by itself over the home screen; the back key closes it.
const std::string kStart =
    "setpref intro int 0\nsleep 0.5\nwait 3.5\ncatalogue\nsleep 0.5\nframes 3\nwaitfor 10 HomeCanvas\n"
    "frames 10\nclick Accept\nframes 30\nback\nframes 30";

const json* Row(const json& songs, const std::string& id) {
    for (const json& row : songs.value("songs", json::array()))
        if (row.value("id", "") == id) return &row;
    return nullptr;
}

// The script up to the home screen, after the `first` commands.
Script Started(const std::vector<std::string>& first = {}) {
    Script s;
    for (const std::string& command : first) s(command);
    for (size_t at = 0, next; at < kStart.size(); at = next + 1) {
        next = kStart.find('\n', at);
        if (next == std::string::npos) next = kStart.size();
        s(kStart.substr(at, next - at));
    }
    return s;
}

// A data folder holding `own` imported songs and a balance of `diamonds`.
std::string DataWithOwnSongs(int own, int diamonds) {
    const std::string data = FreshDataFolder();
    std::vector<std::string> names;
    for (int i = 0; i < own; ++i) names.push_back("Own " + std::to_string(i));
    WriteOwnSongList(data, names);
    RunGame({"--headless", "--drive", "--data-dir", data},
            "setpref diamonds int " + std::to_string(diamonds) + "\nquit\n");
    return data;
}

size_t Locals(const json& songs) {
    size_t n = 0;
    for (const json& row : songs.value("songs", json::array())) {
        if (!row.value("local", false)) break;
        ++n;
    }
    return n;
}

TEST(HomeSongList, TheImportButtonFollowsTheOwnSongsAndTheBalanceOwnSongsStayOnTopAndAHeartMakesAFavourite) {
    const std::string kTabs = "click HomeCanvas/Tabs/Home/Songs/SongList/ScrollView Category/Tabs/";
    struct Case {
        int own, diamonds;
        const char* shown;
    };
    for (const Case& c :
         {Case{0, 0, "Button1"}, Case{1, 0, "Button2"}, Case{3, 60, "Button3"}, Case{3, 40, "Button2"}}) {
        SCOPED_TRACE(std::to_string(c.own) + " own songs, " + std::to_string(c.diamonds) + " diamonds");
        const std::string data = DataWithOwnSongs(c.own, c.diamonds);
        Script s = Started();
        size_t buttons[3];
        for (int b = 0; b < 3; ++b) buttons[b] = s("query " + kContent + "Button" + std::to_string(b + 1));
        const size_t all = s("songs");
        s(kTabs + "Pop");
        s("frames 2");
        const size_t pop = s("songs");
        const size_t heart = s("click " + kContent + "Amber Skyline.mp3/Holder/Card/Favorite");
        for (const char* drag :
             {"down 0.8 0.647", "move 0.6 0.647", "move 0.3 0.647", "move 0.05 0.647", "up"})
            s(drag);  // the strip of tabs dragged to its end, where "Favorites" is
        s("frames 60");
        s(kTabs + "Favorites");
        s("frames 2");
        const size_t favourites = s("songs");
        GameRun run = RunGame({"--headless", "--drive", "--data-dir", data}, s.text());
        ASSERT_EQ(run.answers.size(), s.size() + 1) << run.rawOutput.substr(0, 3000);

        for (int b = 0; b < 3; ++b)
            EXPECT_EQ(At(run, buttons[b]).value("active", false), "Button" + std::to_string(b + 1) == c.shown)
                << At(run, buttons[b]).dump();
        for (const size_t list : {all, pop, favourites}) {
            const json& rows = At(run, list)["songs"];
            EXPECT_EQ(Locals(At(run, list)), static_cast<size_t>(c.own))
                << At(run, list).dump().substr(0, 600);
            if (c.own > 0 && !rows.empty()) {
                EXPECT_EQ(rows[0].value("id", ""), data + "/Own 0.mp3");
            }
        }
        EXPECT_TRUE(At(run, heart).value("clicked", false)) << At(run, heart).dump();
        const json& liked = At(run, favourites)["songs"];
        ASSERT_EQ(liked.size(), static_cast<size_t>(c.own) + 1) << At(run, favourites).dump().substr(0, 800);
        EXPECT_EQ(liked[liked.size() - 1].value("id", ""), "Amber Skyline.mp3");
    }
}

// The current song's row shows its disc playing at first (the home music is that song); each
// preview started switches the row playing before back to its play mark.
TEST(HomeSongList, ASecondPreviewSwitchesTheFirstRowBackToPlay) {
    const auto mark = [](const std::string& song, const char* which) {
        return "query " + kContent + song + "/Holder/Card/Preview/" + which;
    };
    const auto preview = [](const std::string& song) {
        return "click " + kContent + song + "/Holder/Card/Preview";
    };
    Script s = Started();
    const size_t current = s(mark("Veraduv Ovuru Zizeredav.mp3", "Pause"));
    s(preview("Amber Skyline.mp3"));
    s("frames 5");
    const size_t firstPlay = s(mark("Veraduv Ovuru Zizeredav.mp3", "Play"));
    const size_t amberPause = s(mark("Amber Skyline.mp3", "Pause"));
    s(preview("Paper Lanterns.mp3"));
    s("frames 5");
    const size_t amberPlay = s(mark("Amber Skyline.mp3", "Play"));
    const size_t amberPaused = s(mark("Amber Skyline.mp3", "Pause"));
    const size_t paperPause = s(mark("Paper Lanterns.mp3", "Pause"));
    s(preview("Paper Lanterns.mp3"));
    s("frames 5");
    const size_t stopped = s(mark("Paper Lanterns.mp3", "Play"));
    GameRun run = RunGame({"--headless", "--drive"}, s.text());
    ASSERT_EQ(run.answers.size(), s.size() + 1) << run.rawOutput.substr(0, 3000);

    EXPECT_TRUE(At(run, current).value("active", false)) << At(run, current).dump();
    EXPECT_TRUE(At(run, firstPlay).value("active", false)) << At(run, firstPlay).dump();
    EXPECT_TRUE(At(run, amberPause).value("active", false)) << At(run, amberPause).dump();
    EXPECT_TRUE(At(run, amberPlay).value("active", false)) << "the second preview switched the first back";
    EXPECT_FALSE(At(run, amberPaused).value("active", true));
    EXPECT_TRUE(At(run, paperPause).value("active", false)) << At(run, paperPause).dump();
    EXPECT_TRUE(At(run, stopped).value("active", false)) << "a second tap stops the preview";
}

// Without a network the preview cannot be fetched: its row goes back to its play mark (nothing
// plays) and no message is shown. The list itself comes from the stored category document.
TEST(HomeSongList, OfflineAPreviewTapPutsTheRowBackToPlayWithoutAMessage) {
    const std::string card = kContent + "Amber Skyline.mp3/Holder/Card/Preview";
    Script s = Started({R"(setpref JsonCategory string [{"id":"0","kategori":"Everything"}])"});
    s("waitfor 10 " + card);
    const size_t tap = s("click " + card);
    s("sleep 0.5");
    s("frames 10");
    const size_t play = s("query " + card + "/Play");
    const size_t pause = s("query " + card + "/Pause");
    const size_t toast = s("toast");
    GameRun run = RunGame({"--headless", "--drive", "--content", "http://127.0.0.1:9/"}, s.text());
    ASSERT_EQ(run.answers.size(), s.size() + 1) << run.rawOutput.substr(0, 3000);

    EXPECT_TRUE(At(run, tap).value("clicked", false)) << At(run, tap).dump();
    EXPECT_TRUE(At(run, play).value("active", false)) << At(run, play).dump();
    EXPECT_FALSE(At(run, pause).value("active", true)) << At(run, pause).dump();
    EXPECT_EQ(At(run, toast).value("text", "?"), "")
        << At(run, toast).dump();
}

TEST(HomeSongList, RowsAreBuiltAsTheyScrollIntoViewATabListsItsCategoryAndAPlayTapStartsTheRun) {
    Script s = Started();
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

// The up button shows once the list is scrolled, beside the category strip: on a phone of 9 : 16, on a
// tall one and in a wide window, the strip and the button sit over the rows' column, no chip lies
// under the button, whether the strip is at its start or dragged to its end, and the last chip then
// takes a tap.
TEST(HomeSongList, OnceTheListIsScrolledTheUpButtonLeavesEveryCategoryChipInViewAndTappable) {
    const std::string strip = "HomeCanvas/Tabs/Home/Songs/SongList/ScrollView Category/Tabs/";
    const std::string up = "HomeCanvas/Tabs/Home/Songs/SongList/UpButton/Button";
    struct Box {
        double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };
    // The up button's box and each chip's box shown (clipped to the strip), by chip name.
    const auto boxes = [&](const json& answer) {
        std::map<std::string, Box> out;
        for (const json& item : answer.value("items", json::array())) {
            const std::string path = item.value("path", "");
            if (item.value("kind", "") != "control") continue;
            const bool chip = path.rfind(strip, 0) == 0 && path.find('/', strip.size()) == std::string::npos;
            const bool row = path.find("/ScrollView ListSong/Content/") != std::string::npos &&
                             path.size() > 12 && path.compare(path.size() - 12, 12, "/Holder/Card") == 0;
            if (!chip && !row && path != up) continue;
            const json& b = item["box"];
            const double x = b.value("x", 0.0), y = b.value("y", 0.0);
            out[chip ? path.substr(strip.size()) : row ? "row" : "up"] = {x, y, x + b.value("width", 0.0),
                                                                         y + b.value("height", 0.0)};
        }
        return out;
    };
    for (const char* size : {"540x960", "540x1170", "1600x400"}) {
        SCOPED_TRACE(size);
        const std::vector<std::string> args = {"--headless", "--drive", "--size", size};
        Script s = Started();
        s("scroll 800");
        s("frames 30");
        const size_t before = s("uirects HomeCanvas/Tabs/Home/Songs/SongList");
        GameRun first = RunGame(args, s.text());
        ASSERT_EQ(first.answers.size(), s.size() + 1) << first.rawOutput.substr(0, 3000);
        const std::map<std::string, Box> start = boxes(At(first, before));
        ASSERT_TRUE(start.count("up") && start.count("All Songs")) << At(first, before).dump().substr(0, 2000);
        const json& screen = At(first, before)["screen"];
        const Box& firstChip = start.at("All Songs");
        const std::string y = std::to_string((firstChip.y0 + firstChip.y1) / 2 / screen.value("height", 1.0));
        const double from = (start.at("up").x0 - 12) / screen.value("width", 1.0);  // on the strip

        // The strip dragged from its right end to the window's left edge, then its last chip tapped.
        s("down " + std::to_string(from) + " " + y);
        for (int step = 3; step >= 0; --step) s("move " + std::to_string(from * step / 4) + " " + y);
        s("up");
        s("wait 2");
        const size_t after = s("uirects HomeCanvas/Tabs/Home/Songs/SongList");
        const size_t tap = s("click " + strip + "Favorites");
        s("frames 2");
        const size_t favourites = s("songs");
        GameRun run = RunGame(args, s.text());
        ASSERT_EQ(run.answers.size(), s.size() + 1) << run.rawOutput.substr(0, 3000);
        for (const size_t at : {before, after}) {
            const std::map<std::string, Box> shown = boxes(At(run, at));
            ASSERT_TRUE(shown.count("up")) << "the up button shows";
            const Box& button = shown.at("up");
            ASSERT_TRUE(shown.count("row")) << "a song row shows";
            const Box& column = shown.at("row");
            EXPECT_TRUE(button.x0 >= column.x0 && button.x1 <= column.x1 + 2) << "the up button over the rows";
            for (const auto& [name, chip] : shown) {
                if (name == "up" || name == "row") continue;
                EXPECT_LE(chip.x1, button.x0) << name << " runs under the up button";
                const double margin = (column.x1 - column.x0) * 0.05;  // the strip reaches past the cards' edge
                EXPECT_GE(chip.x0, column.x0 - margin) << name << " left of the rows' column";
            }
        }
        const std::map<std::string, Box> end = boxes(At(run, after));
        ASSERT_TRUE(end.count("Favorites")) << "the last chip is in view at the strip's end";
        EXPECT_TRUE(At(run, tap).value("clicked", false)) << At(run, tap).dump();
        EXPECT_EQ(At(run, favourites).value("category", 0), -1);
    }
}

}  // namespace
