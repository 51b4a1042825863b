// The home screen through the real binary: the current song and its music kept across a run and
// across a run that could not start, the tabs of the bottom bar with their cross-fade and highlight,
// the back key, and an offline start with and without a stored category document.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "DriverScript.h"
#include "GameProcess.h"

namespace {

using nlohmann::json;

const std::string kList = "HomeCanvas/Tabs/Home/Songs/SongList/";
const std::string kPlay = "click HomeCanvas/Tabs/Home/SongCard/Play";

// A later start (the intro seen) that has arrived at the home screen with the catalogue in.
void StartAtHome(Script& s) {
    for (const char* line :
         {"setpref intro int 0", "sleep 0.5", "wait 3.5", "catalogue", "sleep 0.5", "frames 3",
          "waitfor 10 HomeCanvas", "frames 10", "click Accept", "frames 30", "back", "frames 30"})
        s(line);
}

GameRun Drive(const Script& s, std::vector<std::string> args = {}) {
    args.insert(args.begin(), {"--headless", "--drive"});
    GameRun run = RunGame(args, s.text());
    EXPECT_EQ(run.answers.size(), s.size() + 1) << run.rawOutput.substr(0, 3000);
    return run;
}

// From a run's scene back home with the key, once the home screen shows again; the daily gift that
// still waits opens again by itself there and the key closes it.
void BackHome(Script& s) {
    s("back");
    s("waitfor 10 HomeCanvas/Tabs/Home");
    s("frames 30");
    s("back");
    s("frames 30");
}

TEST(HomeScreen, TheCurrentSongShowsAndItsMusicComesBackWhereItWasLeftAfterARun) {
    Script s;
    StartAtHome(s);
    const size_t first = s("home");
    s(kPlay);  // the first run downloads the song: only a song on the device plays at home
    s("waitfor 10 GameCanvas/GameUI");
    BackHome(s);
    s("wait 3");
    const size_t playing = s("home");
    s(kPlay);
    s("waitfor 10 GameCanvas/GameUI");
    s("wait 2");  // the run plays the song from its own start
    BackHome(s);
    s("wait 1");
    const size_t back = s("home");
    GameRun run = Drive(s);

    EXPECT_EQ(At(run, first).value("songName", ""), "Veraduv Ovuru Zizeredav") << At(run, first).dump();
    EXPECT_FALSE(At(run, first)["music"].value("playing", true)) << "not on the device yet";
    const json& music = At(run, playing)["music"];
    EXPECT_EQ(music.value("song", ""), "Veraduv Ovuru Zizeredav.mp3") << music.dump();
    EXPECT_TRUE(music.value("playing", false)) << music.dump();
    const double left = music.value("position", 0.0);
    EXPECT_GT(left, 2.0);
    const json& resumed = At(run, back)["music"];
    EXPECT_TRUE(resumed.value("playing", false)) << resumed.dump();
    EXPECT_NEAR(resumed.value("kept", 0.0), left, 0.2) << "Play kept where the music was";
    EXPECT_GT(resumed.value("position", 0.0), left) << "it resumed there, not from the start";
    EXPECT_LT(resumed.value("position", 0.0), left + 3.0) << resumed.dump();
}

// A content folder serving the bundled content, except that `song` is missing (nullptr) or holds
// `body`.
std::string ContentWith(const std::string& song, const char* body) {
    namespace fs = std::filesystem;
    const std::string folder = FreshDataFolder() + "/content";
    fs::create_directories(folder);
    for (const fs::directory_entry& file : fs::directory_iterator(std::string(VELMORA_BINARY_DIR) + "/content"))
        if (file.path().filename() != song)
            fs::create_symlink(file.path(), folder + "/" + file.path().filename().string());
    if (body) std::ofstream(folder + "/" + song) << body;
    return "file://" + folder + "/";
}

// A row's run that cannot start (its song cannot be downloaded, or the download cannot be played)
// leaves the home screen as it was before the tap: the card shows the song it showed, its music plays
// on from where the tap stopped it, the failed song's row, even rebuilt, does not show its music
// playing, and the message says why.
TEST(HomeScreen, ARunThatCannotStartLeavesTheCardTheRowsAndTheHomeMusicAsBeforeTheTap) {
    const std::string row = kList + "ScrollView ListSong/Content/";
    const std::string failed = "Amber Skyline.mp3";
    const std::string current = "Veraduv Ovuru Zizeredav.mp3";
    const auto disc = [&](const std::string& song) { return "query " + row + song + "/Holder/Card/Preview/Pause"; };
    struct Case {
        const char* what;
        const char* body;  // the server's file, or none
        const char* message;
    } cases[] = {{"no download", nullptr, "Download failed"},
                 {"a download that cannot be played", "not an mp3 at all", "This song's file can't be read"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Script s;
        StartAtHome(s);
        s(kPlay);  // the current song downloads with its first run: only a song on the device plays at home
        s("waitfor 10 GameCanvas/GameUI");
        BackHome(s);
        s("wait 2");
        const size_t before = s("home");
        s("click " + row + failed + "/Holder/Card/Play");
        s("waitfor 10 HomeCanvas/MessagePopup(Clone)");
        const size_t message = s("query HomeCanvas/MessagePopup(Clone)/Window/Message");
        s("wait 1");
        const size_t after = s("home");
        const size_t shownDisc = s(disc(current));
        s("click HomeCanvas/MessagePopup(Clone)/Window/OkBtn");
        s("frames 30");
        const size_t closed = s("home");
        s("click " + kList + "ScrollView Category/Tabs/Pop");  // the rows are built anew
        s("frames 2");
        s("click " + kList + "ScrollView Category/Tabs/All Songs");
        s("frames 2");
        const size_t failedDisc = s(disc(failed));
        const size_t currentDisc = s(disc(current));
        GameRun run = Drive(s, {"--content", ContentWith(failed, c.body)});

        const json& playing = At(run, before)["music"];
        ASSERT_TRUE(playing.value("playing", false)) << playing.dump();
        EXPECT_NE(At(run, message).value("text", "").find(c.message), std::string::npos) << At(run, message).dump();
        for (const size_t at : {after, closed}) {
            const json& home = At(run, at);
            EXPECT_EQ(home.value("songName", ""), "Veraduv Ovuru Zizeredav") << "the card as before the tap";
            EXPECT_EQ(home["music"].value("song", ""), current) << home.dump();
            EXPECT_TRUE(home["music"].value("playing", false)) << "the home music is back: " << home.dump();
        }
        const double left = playing.value("position", 0.0);
        const double now = At(run, after)["music"].value("position", 0.0);
        EXPECT_GT(now, left + 0.5) << "it goes on from where the tap stopped it";
        EXPECT_LT(now, left + 1.5) << At(run, after).dump();
        EXPECT_TRUE(At(run, shownDisc).value("active", false)) << At(run, shownDisc).dump();
        EXPECT_FALSE(At(run, failedDisc).value("active", true)) << At(run, failedDisc).dump();
        EXPECT_TRUE(At(run, currentDisc).value("active", false)) << At(run, currentDisc).dump();
    }
}

TEST(HomeScreen, TheHomeMusicStandsStillWhileTheAppIsInTheBackgroundAndGoesOnFromThereOnReturn) {
    Script s;
    StartAtHome(s);
    s(kPlay);  // only a song on the device plays at home
    s("waitfor 10 GameCanvas/GameUI");
    BackHome(s);
    s("wait 3");
    const size_t before = s("home");
    s("app pause");
    s("wait 3");
    const size_t away = s("home");
    s("app resume");
    s("wait 1");
    const size_t back = s("home");
    GameRun run = Drive(s);

    const json& playing = At(run, before)["music"];
    ASSERT_TRUE(playing.value("playing", false)) << playing.dump();
    const double left = playing.value("position", 0.0);
    EXPECT_NEAR(At(run, away)["music"].value("position", -1.0), left, 0.05) << "silent in the background";
    EXPECT_NEAR(At(run, back)["music"].value("position", -1.0), left + 1.0, 0.1) << At(run, back).dump();
}

TEST(HomeScreen, TabsCrossFadeAndMoveTheHighlightTheTabShownOnlyComesBackAndTheKeyClosesThenAsksToQuit) {
    Script s;
    StartAtHome(s);
    const size_t start = s("home");
    const size_t balls = s("home 3");
    s("frames 30");
    const size_t faded = s("home");
    const size_t again = s("home 3");
    const size_t settings = s("click HomeCanvas/BottomBar/Settings");
    const size_t shown = s("home");
    s("back");
    const size_t closed = s("home");
    s("back");
    s("frames 30");
    const size_t exit = s("query HomeCanvas/ExitPopUp(Clone)");
    GameRun run = Drive(s);

    const json& home = At(run, start);
    EXPECT_EQ(home.value("tab", -1), 0) << home.dump();
    EXPECT_EQ(home["highlighted"], json::array({0}));
    const std::string firstImage = home.value("background", "");
    const json& fading = At(run, balls);
    EXPECT_EQ(fading.value("tab", -1), 3);
    EXPECT_EQ(fading["highlighted"], json::array({3}));
    EXPECT_EQ(fading["panels"], json::array({3}));
    EXPECT_NE(fading.value("background", ""), firstImage) << "the other image fades in";
    EXPECT_LT(fading.value("backgroundAlpha", 1.0), 0.1);
    EXPECT_FLOAT_EQ(At(run, faded).value("backgroundAlpha", 0.0f), 1.0f);
    EXPECT_EQ(At(run, again).value("background", ""), fading.value("background", "")) << "no new fade";
    EXPECT_FLOAT_EQ(At(run, again).value("backgroundAlpha", 0.0f), 1.0f);
    EXPECT_TRUE(At(run, settings).value("clicked", false)) << At(run, settings).dump();
    EXPECT_EQ(At(run, shown).value("tab", -1), 4);
    EXPECT_EQ(At(run, shown).value("background", ""), firstImage) << "the images take turns";
    EXPECT_EQ(At(run, closed).value("tab", -1), 0) << "the key closes the open tab";
    EXPECT_EQ(At(run, closed)["highlighted"], json::array({0}));
    EXPECT_TRUE(At(run, exit).value("active", false)) << "on the home tab the key asks to quit";
}

TEST(HomeScreen, OfflineTheStoredCategoryDocumentGivesTheTabsAndListAndWithoutOneTheErrorPanelShows) {
    const std::string offline = "http://127.0.0.1:9/";  // nothing answers there
    for (const bool stored : {true, false}) {
        SCOPED_TRACE(stored ? "a stored document" : "none stored");
        Script s;
        if (stored)
            s(R"(setpref JsonCategory string [{"id":"0","kategori":"Everything"},{"id":"2","kategori":"Kept"}])");
        StartAtHome(s);
        s("waitfor 10 " + kList + "ScrollView Category/Tabs");
        const size_t all = s("songs");
        const size_t tab = s("click " + kList + "ScrollView Category/Tabs/Kept");
        s("frames 2");
        const size_t kept = s("songs");
        const size_t error = s("query " + kList + "PanelError");
        const size_t loading = s("query " + kList + "PanelLoading");
        GameRun run = Drive(s, {"--content", offline});

        EXPECT_EQ(At(run, error).value("active", !stored), !stored) << At(run, error).dump();
        EXPECT_FALSE(At(run, loading).value("active", true));
        if (!stored) {
            EXPECT_TRUE(At(run, all)["songs"].empty()) << "no list without categories";
            continue;
        }
        EXPECT_EQ(At(run, all).value("category", -9), 0);
        EXPECT_GT(At(run, all)["songs"].size(), 10u) << "the built-in catalogue fills the first tab";
        EXPECT_TRUE(At(run, tab).value("clicked", false)) << At(run, tab).dump();
        EXPECT_EQ(At(run, kept).value("category", -9), 2);
        EXPECT_GT(At(run, kept)["songs"].size(), 0u);
        EXPECT_LT(At(run, kept)["songs"].size(), At(run, all)["songs"].size());
    }
}

// The names of an object's children in the order they are drawn, from a "tree" answer.
std::vector<std::string> Layers(const json& tree) {
    std::vector<std::string> names;
    for (const json& child : tree["objects"][0]["children"]) names.push_back(child.value("name", ""));
    return names;
}

TEST(HomeScreen, TheMenuLightsTheFreeVideosUnderTheBarsTheShopAndHomeAndTheKeyClosesThePopupThenTheTab) {
    const std::string kVideo = "click HomeCanvas/TopBar/Buttons/FreeVideo";
    Script s;
    StartAtHome(s);
    const size_t start = s("home");
    s("home 2");
    s(kVideo);
    s("frames 30");
    const size_t gift = s("home");
    const size_t layers = s("tree HomeCanvas");
    s("back");
    s("frames 30");
    const size_t closed = s("home");
    s("back");
    s("frames 30");
    const size_t home = s("home");
    s("click HomeCanvas/TopBar/Diamond/Shop");
    s("frames 5");
    const size_t shop = s("home");
    s("back");
    s("frames 30");
    const size_t shopClosed = s("home");
    s(kVideo);
    s("frames 30");
    s("click HomeCanvas/BottomBar/Themes");  // the bar lies over the popup
    s("frames 30");
    const size_t themes = s("home");
    const size_t gone = s("query HomeCanvas/FreeVideo(Clone)");
    GameRun run = Drive(s);

    EXPECT_EQ(At(run, start).value("menu", ""), "home") << At(run, start).dump();
    EXPECT_EQ(At(run, gift).value("menu", ""), "gift");
    const std::vector<std::string> drawn = Layers(At(run, layers));
    const std::vector<std::string> order{"Backdrop",         "Glows",     "Tabs",
                                         "FreeVideo(Clone)", "BottomBar", "TopBar"};
    EXPECT_EQ(drawn, order) << At(run, layers).dump().substr(0, 400);
    EXPECT_EQ(At(run, closed).value("tab", -1), 2) << "the key closes the popup first";
    EXPECT_EQ(At(run, closed).value("menu", "?"), "") << "the balls tab lights none of the three";
    EXPECT_EQ(At(run, home).value("tab", -1), 0) << "then the tab";
    EXPECT_EQ(At(run, home).value("menu", ""), "home");
    EXPECT_EQ(At(run, shop).value("menu", ""), "toko");
    EXPECT_EQ(At(run, shopClosed).value("menu", ""), "home");
    EXPECT_EQ(At(run, themes).value("tab", -1), 1) << At(run, themes).dump();
    EXPECT_EQ(At(run, themes).value("menu", "?"), "");
    EXPECT_FALSE(At(run, gone).value("ok", true))
        << "a tab chosen closes the free videos: " << At(run, gone).dump();
}

}  // namespace
