// Own songs imported through the real binary: a generated song copied into a music folder of the
// test's own is imported free, then for videos, then for diamonds, each at its price; the newest comes
// first among the own songs with its tempo and first beat, an imported file is not listed again, a
// file that is no MP3 is named in a message and adds nothing, and an autoplay run of an imported song
// lands on its beats; removing the current own song moves the home card and music to the next song.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "DriverScript.h"
#include "GameProcess.h"
#include "TestContent.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const std::string kList = "HomeCanvas/Tabs/Home/Songs/SongList/ScrollView ListSong/Content/";
const std::string kBrowser = "HomeCanvas/FileSelector(Clone)";
const std::string kRows = kBrowser + "/Window/ScrollView ListSong/Content/";
const std::string kYes = kBrowser + "/Window/Confirm/Card/Buttons/Yes";

// HOME and the Music folder inside a folder of the test's own, for the game processes it starts.
class ScopedHome {
  public:
    explicit ScopedHome(const fs::path& home) {
        Set("HOME", home.string());
        Set("XDG_MUSIC_DIR", (home / "Music").string());
        Set("USER", "velmora-e2e-player");  // no mounted media
    }
    ~ScopedHome() {
        for (auto& [name, value] : saved_) value ? ::setenv(name.c_str(), value->c_str(), 1) : ::unsetenv(name.c_str());
    }

  private:
    void Set(const char* name, const std::string& value) {
        const char* old = std::getenv(name);
        saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        ::setenv(name, value.c_str(), 1);
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// A fresh folder of the test's own holding the game's data folder and a HOME with its Music folder,
// which the game processes the test starts see as theirs.
struct TestFolders {
    TestFolders() { fs::create_directories(music); }
    fs::path folder = FreshDataFolder();
    fs::path home = folder / "home", music = home / "Music", data = folder / "data";
    ScopedHome scopedHome{home};
};

// Copies the bundled song of a catalogue entry to `to`.
void CopySong(const json& entry, const fs::path& to) {
    fs::copy_file(fs::path(VELMORA_BINARY_DIR) / "content" / entry["path"].get<std::string>(), to);
}

std::vector<std::string> RowNames(const json& state) {
    std::vector<std::string> names;
    for (const json& row : state.value("rows", json::array())) names.push_back(row.value("name", ""));
    return names;
}

// Starts at the home screen with the catalogue loaded and consent given; the daily gift waiting on a
// first day opens by itself over the home screen, and the back key closes it.
void StartAtHome(Script& s) {
    for (const char* line : {"setpref intro int 0", "sleep 0.5", "wait 3.5", "catalogue", "sleep 0.5", "frames 3",
                             "waitfor 10 HomeCanvas", "frames 10", "click Accept", "frames 30", "back", "frames 30"})
        s(line);
}

// Tap the file's row, confirm, let the worker read it and the popup close.
void ImportFile(Script& s, const std::string& file) {
    s("click " + kRows + file + "/Card");
    s("click " + kYes);
    s("import wait 30");
    s("frames 30");  // the popup closes
}

void OpenBrowser(Script& s, int button) {
    s("click " + kList + "Button" + std::to_string(button));
    if (button == 2) {  // the video first
        s("frames 2");
        s("ads finish");
    }
    s("waitfor 10 " + kBrowser);
    s("frames 30");
}

}  // namespace

TEST(ImportFlow, SongsImportedFreeForVideosAndForDiamondsComeFirstAreNotListedAgainAndPlayOnTheBeat) {
    const json entry = FirstOpenSong();
    ASSERT_TRUE(entry.contains("path")) << "no open song in the bundled catalogue";
    const TestFolders folders;
    const fs::path &music = folders.music, &data = folders.data;
    fs::create_directories(music / "Mix");
    const std::vector<std::string> songs = {"First.mp3", "Second.mp3", "Third.mp3", "Fourth.mp3"};
    for (const std::string& name : songs)
        CopySong(entry, music / name);
    std::ofstream(music / "broken.mp3") << "ID3 but nothing that plays";

    // The balance is read when the game starts: set in a start of its own before.
    RunGame({"--headless", "--drive", "--data-dir", data.string()}, "setpref diamonds int 200\nquit\n");
    Script s;
    StartAtHome(s);
    OpenBrowser(s, 1);
    const size_t roots = s("import");
    s("click " + kRows + "Storage 0/Card");
    const size_t inMusic = s("import");
    ImportFile(s, songs[0]);
    const size_t afterFree = s("import");
    const size_t freeFlag = s("prefs FreeAddSong");
    OpenBrowser(s, 2);
    const size_t reopened = s("import");
    ImportFile(s, songs[1]);
    OpenBrowser(s, 2);
    ImportFile(s, songs[2]);
    const size_t beforeDiamonds = s("prefs diamonds");
    OpenBrowser(s, 3);
    ImportFile(s, songs[3]);
    const size_t afterDiamonds = s("prefs diamonds");
    OpenBrowser(s, 3);
    const size_t listed = s("import");
    ImportFile(s, "broken.mp3");
    const size_t message = s("query HomeCanvas/MessagePopup(Clone)/Window/Message");
    const size_t afterBroken = s("import");
    const size_t diamondsAfterBroken = s("prefs diamonds");
    const size_t list = s("songs");
    s("click HomeCanvas/MessagePopup(Clone)/Window/OkBtn");
    s("frames 30");
    s("back");  // the browser, still open after the failure
    s("frames 30");
    const size_t playOwn = s("click " + kList + "Own " + songs[3] + "/Holder/Card/Play");
    s("waitfor 10 GameCanvas/GameUI");
    const size_t launched = s("run");
    GameRun run = RunGame({"--headless", "--drive", "--data-dir", data.string()}, s.text());
    ASSERT_EQ(run.answers.size(), s.size() + 1) << run.rawOutput.substr(0, 4000);
    for (size_t i = 0; i < s.size(); ++i) ASSERT_TRUE(At(run, i).value("ok", false)) << i << ": " << At(run, i).dump();

    EXPECT_EQ(At(run, roots)["rows"].size(), 2u) << "the Music and the home folder";
    EXPECT_EQ(At(run, inMusic).value("folder", ""), music.string());
    EXPECT_EQ(RowNames(At(run, inMusic)),
              (std::vector<std::string>{"Mix", "broken.mp3", "First.mp3", "Fourth.mp3", "Second.mp3", "Third.mp3"}));
    const json own = At(run, afterFree)["ownSongs"];
    ASSERT_EQ(own.size(), 1u) << At(run, afterFree).dump();
    EXPECT_EQ(own[0].value("path", ""), (music / songs[0]).string());
    EXPECT_EQ(At(run, freeFlag).value("value", -1), 0) << "the free import is used up";
    EXPECT_EQ(At(run, reopened).value("folder", ""), music.string()) << "the browser reopens where it was";
    EXPECT_EQ(At(run, beforeDiamonds).value("value", -1), 200) << "the videos cost no diamonds";
    EXPECT_EQ(At(run, afterDiamonds).value("value", -1), 150);
    EXPECT_EQ(RowNames(At(run, listed)), (std::vector<std::string>{"Mix", "broken.mp3"}))
        << "imported files are not listed again";

    EXPECT_NE(At(run, message).value("text", "").find("broken.mp3"), std::string::npos) << At(run, message).dump();
    const json last = At(run, afterBroken)["ownSongs"];
    ASSERT_EQ(last.size(), 4u) << "the broken file added nothing";
    EXPECT_EQ(last[0].value("path", ""), (music / songs[3]).string()) << "the newest first";
    EXPECT_EQ(At(run, diamondsAfterBroken).value("value", -1), 150) << "and cost nothing";
    const json& rows = At(run, list)["songs"];
    ASSERT_GT(rows.size(), 4u);
    EXPECT_EQ(rows[0].value("id", ""), (music / songs[3]).string());
    EXPECT_EQ(rows[0].value("object", ""), "Own " + songs[3]) << "a name without the path's slashes";
    EXPECT_TRUE(rows[0].value("local", false));
    EXPECT_TRUE(At(run, playOwn).value("clicked", false)) << At(run, playOwn).dump();
    EXPECT_EQ(At(run, launched).value("song", ""), (music / songs[3]).string()) << "its row's Play starts its run";

    // The generated song's own tempo and first beat, found again in the file.
    const double bpm = last[0].value("bmp", 0.0), start = last[0].value("startTime", -1.0);
    EXPECT_NEAR(bpm, entry["bmp"].get<double>(), entry["bmp"].get<double>() * 0.01) << last[0].dump();
    EXPECT_NEAR(start, entry["startTime"].get<double>(), 0.03) << last[0].dump();
    EXPECT_NEAR(At(run, launched).value("bmp", 0.0), bpm, 1e-3) << "the run hops at the detected tempo";

    GameRun play = RunGame({"--headless", "--data-dir", data.string(), "--song", (music / songs[3]).string(),
                            "--autoplay", "--endless", "1"},
                           "");
    ASSERT_FALSE(play.answers.empty()) << play.rawOutput;
    const json summary = play.answers.back();
    EXPECT_EQ(summary.value("result", ""), "completed") << summary.dump();
    EXPECT_LE(summary.value("songLandingErrorMaxFrames", 99.0), 1.0) << summary.dump();
}

TEST(ImportFlow, RemovingTheCurrentOwnSongPutsTheCardAndTheHomeMusicOnTheSongThatPlaysNow) {
    const json entry = FirstOpenSong();
    ASSERT_TRUE(entry.contains("path")) << "no open song in the bundled catalogue";
    const TestFolders folders;
    const fs::path &music = folders.music, &data = folders.data;
    CopySong(entry, music / "Mine.mp3");

    Script s;
    StartAtHome(s);
    OpenBrowser(s, 1);
    s("click " + kRows + "Storage 0/Card");
    ImportFile(s, "Mine.mp3");
    // Its run makes it the current song; back home it is on the card and in the home music.
    s("click " + kList + "Own Mine.mp3/Holder/Card/Play");
    s("waitfor 10 GameCanvas/GameUI");
    s("fade Home");
    s("waitfor 10 HomeCanvas/Tabs");
    s("frames 120");
    s("back");  // the daily gift that waits opens again at home
    s("frames 30");
    const size_t before = s("home");
    s("click " + kList + "Own Mine.mp3/Holder/Card/Details");
    s("frames 30");
    s("click HomeCanvas/SongDetails(Clone)/Window/RemoveBtn");
    s("frames 30");
    const size_t after = s("home");
    s("click HomeCanvas/Tabs/Home/SongCard/Play");
    s("waitfor 10 GameCanvas/GameUI");
    const size_t launched = s("run");
    GameRun run = RunGame({"--headless", "--drive", "--data-dir", data.string()}, s.text());
    ASSERT_EQ(run.answers.size(), s.size() + 1) << run.rawOutput.substr(0, 4000);
    for (size_t i = 0; i < s.size(); ++i) ASSERT_TRUE(At(run, i).value("ok", false)) << i << ": " << At(run, i).dump();

    const std::string mine = (music / "Mine.mp3").string();
    EXPECT_EQ(At(run, before).value("songName", ""), "Mine.mp3") << At(run, before).dump();
    EXPECT_EQ(At(run, before)["music"].value("song", ""), mine);
    const std::string now = At(run, launched).value("song", "");
    EXPECT_EQ(now, entry["path"].get<std::string>()) << "the card's Play starts the first open song";
    EXPECT_EQ(At(run, after).value("songName", ""), entry["name"].get<std::string>()) << At(run, after).dump();
    EXPECT_EQ(At(run, after)["music"].value("song", ""), now) << At(run, after).dump();
}

namespace {

// The glyph box of the text at `path` in an uirects answer, and the box of the control holding it.
struct Shown {
    json text, holder;
};
Shown TextIn(const json& rects, const std::string& holderPath, const std::string& textPath) {
    Shown shown;
    for (const json& item : rects.value("items", json::array())) {
        if (item.value("path", "") == holderPath) shown.holder = item["box"];
        if (item.value("path", "") == textPath) shown.text = item["box"];
    }
    return shown;
}

bool Inside(const Shown& s) {
    if (!s.text.is_object() || !s.holder.is_object()) return false;
    const auto edge = [](const json& box, const char* at, const char* size) {
        return box.value(at, 0.0) + box.value(size, 0.0);
    };
    return s.text.value("y", 0.0) >= s.holder.value("y", 0.0) &&
           edge(s.text, "y", "height") <= edge(s.holder, "y", "height") &&
           s.text.value("x", 0.0) >= s.holder.value("x", 0.0) && edge(s.text, "x", "width") <= edge(s.holder, "x", "width");
}

}  // namespace

// A file name is the player's own text: one that reads like markup is shown as it stands, in its row
// of the browser, in the question before the import and in its row of the song list, and never
// restyles or overflows them.
TEST(ImportFlow, AFileNamedLikeMarkupIsShownAsItStandsAndStaysInsideItsRows) {
    const json entry = FirstOpenSong();
    ASSERT_TRUE(entry.contains("path")) << "no open song in the bundled catalogue";
    const TestFolders folders;
    const fs::path &music = folders.music, &data = folders.data;
    const std::string name = "<size=300>Big <color=#ff0000>Red.mp3";
    CopySong(entry, music / name);

    Script s;
    StartAtHome(s);
    OpenBrowser(s, 1);
    s("click " + kRows + "Storage 0/Card");
    const size_t browser = s("uirects " + kBrowser);
    s("click " + kRows + name + "/Card");
    const size_t question = s("uirects " + kBrowser);
    const size_t questionLabel = s("query " + kBrowser + "/Window/Confirm/Card/Text");
    s("click " + kYes);
    s("import wait 30");
    s("frames 30");
    const size_t list = s("uirects HomeCanvas/Tabs");
    GameRun run = RunGame({"--headless", "--drive", "--data-dir", data.string()}, s.text());
    ASSERT_EQ(run.answers.size(), s.size() + 1) << run.rawOutput.substr(0, 4000);

    const Shown row = TextIn(At(run, browser), kRows + name + "/Card", kRows + name + "/Card/Title");
    EXPECT_TRUE(Inside(row)) << "browser row " << row.text << " in " << row.holder;
    Shown asked = TextIn(At(run, question), "", kBrowser + "/Window/Confirm/Card/Text");
    asked.holder = At(run, questionLabel)["rect"];  // the label's own rect
    EXPECT_TRUE(Inside(asked)) << "question " << asked.text << " in " << asked.holder;
    const std::string own = kList + "Own " + name + "/Holder/Card";
    const Shown listed = TextIn(At(run, list), own, own + "/Name");
    EXPECT_TRUE(Inside(listed)) << "song row " << listed.text << " in " << listed.holder;
}

// A folder of hundreds of files builds only the rows in and near view; scrolling builds the rows it
// brings into view, and those take a tap like any other.
TEST(ImportFlow, ABigFolderBuildsTheRowsInViewAndScrollingBringsTheRestWhichTakeATap) {
    const TestFolders folders;
    const fs::path &music = folders.music, &data = folders.data;
    constexpr int kFiles = 400;
    for (int i = 0; i < kFiles; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "Track %03d.mp3", i);
        std::ofstream(music / name) << "";
    }

    Script s;
    StartAtHome(s);
    OpenBrowser(s, 1);
    s("click " + kRows + "Storage 0/Card");
    s("frames 2");
    const size_t top = s("import");
    for (const char* drag : {"down 0.5 0.3", "move 0.5 0.5", "move 0.5 0.7", "move 0.5 0.9", "up", "frames 120"})
        s(drag);
    const size_t scrolled = s("import");
    GameRun run = RunGame({"--headless", "--drive", "--data-dir", data.string()}, s.text());
    ASSERT_EQ(run.answers.size(), s.size() + 1) << run.rawOutput.substr(0, 4000);

    const std::vector<std::string> first = RowNames(At(run, top)), later = RowNames(At(run, scrolled));
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.front(), "Track 000.mp3");
    EXPECT_LT(first.size(), 30u) << "only the rows near the view are built";
    ASSERT_FALSE(later.empty());
    EXPECT_GT(later.front(), first.back()) << "the rows the scroll brought into view";
    EXPECT_LT(later.size(), 30u);

    // The same scroll again, in a fresh data folder, then a tap on one of the rows it brought.
    fs::remove_all(data);
    Script again = s;
    const size_t clicked = again("click " + kRows + later[later.size() / 2] + "/Card");
    const size_t asked = again("import");
    GameRun second = RunGame({"--headless", "--drive", "--data-dir", data.string()}, again.text());
    EXPECT_TRUE(At(second, clicked).value("clicked", false)) << At(second, clicked).dump();
    EXPECT_TRUE(At(second, asked).value("confirm", false)) << At(second, asked).dump().substr(0, 500);
}
