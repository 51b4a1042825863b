// Every screen and popup of a run, the home screen's tabs and its song list (long own song names,
// rows of every state, a category), opened through the real binary (headless) on phones from 9 : 16
// to 9 : 21, in English and in German: no text's laid-out box leaves the screen, overlaps a control
// it is not part of, or overlaps another text. The boxes come from the UI tree (the driver's
// uirects), not from pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "tests/e2e/GameProcess.h"
#include "tests/e2e/TestContent.h"

namespace {

const std::vector<std::string> kPopups = {
    "MessagePopup", "ExitPopUp",  "Credit",     "Tips",         "RateUs",         "DailyGift",
    "FreeVideo",    "AchievementPopUp", "Challenge", "LeaderBoard", "Shop", "AdsPurchase",
    "LanguageSelection", "AudioSync", "SongDetails", "UnlockPushSong", "FileSelector", "EasterEvent"};

struct Layout {
    int width, height;
    std::string language, locale;
};

void PrintTo(const Layout& l, std::ostream* os) { *os << l.width << "x" << l.height << " " << l.language; }

struct Box {
    double x0, y0, x1, y1;
    explicit Box(const nlohmann::json& b)
        : x0(b.value("x", 0.0)), y0(b.value("y", 0.0)), x1(x0 + b.value("width", 0.0)),
          y1(y0 + b.value("height", 0.0)) {}
    bool Overlaps(const Box& o) const {
        constexpr double kSlack = 2;  // pixels: touching edges are fine
        return std::min(x1, o.x1) - std::max(x0, o.x0) > kSlack && std::min(y1, o.y1) - std::max(y0, o.y0) > kSlack;
    }
};

bool Within(const std::string& path, const std::string& ancestor) {
    return path.size() > ancestor.size() && path.compare(0, ancestor.size(), ancestor) == 0 &&
           path[ancestor.size()] == '/';
}

// The faults of one screen's answer to uirects, as lines of text.
std::vector<std::string> Faults(const nlohmann::json& answer) {
    std::vector<std::string> faults;
    const double w = answer["screen"].value("width", 0.0), h = answer["screen"].value("height", 0.0);
    const nlohmann::json& items = answer["items"];
    for (const auto& text : items) {
        if (text.value("kind", "") != "text") continue;
        const std::string path = text.value("path", "");
        const Box box(text["box"]);
        if (box.x0 < -1 || box.y0 < -1 || box.x1 > w + 1 || box.y1 > h + 1)
            faults.push_back(path + " \"" + text.value("text", "") + "\" leaves the screen");
        for (const auto& other : items) {
            const std::string otherPath = other.value("path", "");
            if (otherPath == path || Within(path, otherPath) || Within(otherPath, path)) continue;
            const bool isText = other.value("kind", "") == "text";
            if (isText && (otherPath < path || other.value("text", "") == text.value("text", ""))) continue;
            if (Box(other["box"]).Overlaps(box))
                faults.push_back(path + " \"" + text.value("text", "") + "\" overlaps " + otherPath);
        }
    }
    return faults;
}

class LookLayout : public testing::TestWithParam<Layout> {
  protected:
    // `ownSongs`: the names of imported songs the data folder starts with.
    GameRun Launch(const std::string& script, const std::vector<std::string>& extra, bool consented,
                   const std::vector<std::string>& ownSongs = {}) {
        const Layout& l = GetParam();
        setenv("LC_ALL", l.locale.c_str(), 1);
        const std::string data = FreshDataFolder();
        if (consented) std::ofstream(data + "/ads_consent.json") << R"({"consent":"given"})";
        if (!ownSongs.empty()) WriteOwnSongList(data, ownSongs);
        std::vector<std::string> args = {"--headless", "--drive", "--seed", "5", "--data-dir", data, "--size",
                                         std::to_string(l.width) + "x" + std::to_string(l.height)};
        args.insert(args.end(), extra.begin(), extra.end());
        GameRun run = RunGame(args, script + "quit\n");
        unsetenv("LC_ALL");
        return run;
    }
    // Every answer of uirects in the run, each named by the screen it was asked for. A popup the game
    // does not have yet (its opening answered an error) has nothing to check.
    void ExpectFits(const GameRun& run, const std::vector<std::pair<size_t, std::string>>& screens) {
        for (const auto& [at, name] : screens) {
            SCOPED_TRACE(name);
            ASSERT_LT(at, run.answers.size()) << run.rawOutput.substr(0, 2000);
            const nlohmann::json& answer = run.answers[at];
            const bool popup = std::find(kPopups.begin(), kPopups.end(), name) != kPopups.end();
            if (popup && !run.answers[at - 2].value("ok", false)) continue;
            ASSERT_TRUE(answer.value("ok", false)) << answer.dump();
            EXPECT_FALSE(answer["items"].empty()) << "the screen shows something";
            for (const std::string& fault : Faults(answer)) ADD_FAILURE() << fault;
        }
    }
};

}  // namespace

TEST_P(LookLayout, EveryScreenAndPopupKeepsItsTextsOnTheScreenAndClearOfEachOther) {
    const std::string song = FirstOpenSongId();
    ASSERT_FALSE(song.empty());
    // The first start's consent dialog, the screen before the tap, the tutorial's pause.
    std::string script = "frames 200\n";
    std::vector<std::pair<size_t, std::string>> screens;
    size_t n = 1;
    const auto add = [&](const std::string& command, const std::string& screen = "") {
        script += command + "\n";
        if (!screen.empty()) screens.push_back({n, screen});
        ++n;
    };
    add("uirects AdsManager/GDPR", "consent");
    add("click AdsManager/GDPR/Window/Accept");
    add("play " + song + " 3");
    add("tutorial off");
    add("frames 40");
    add("uirects GameCanvas", "before the tap");
    add("tutorial on");
    add("down 0.5 0.3");
    add("frames 20");
    add("up");
    add("frames 40");
    add("uirects GameCanvas/PauseUI", "pause");
    ExpectFits(Launch(script, {}, false), screens);

    // Every popup, each closed by the back key before the next, once the first screen is up (its
    // scene loads in real time: under load it arrives frames later, and a popup opened before it
    // would go with the old scene).
    script = "waitfor 60 GameCanvas/GameUI\nframes 210\n";
    screens.clear();
    n = 2;
    for (const std::string& popup : kPopups) {
        add("popup " + popup + " A message for the player that takes two lines or so");
        add("frames 40");
        add("uirects " + popup + "(Clone)", popup);
        add("back");
        add("frames 40");
    }
    ExpectFits(Launch(script, {}, true), screens);

    // The home screen's five tabs on a later start, once the daily gift that greets the player there
    // is closed.
    script.clear();
    screens.clear();
    n = 0;
    for (const char* line : {"setpref intro int 0", "sleep 0.5", "wait 3.5", "catalogue", "sleep 0.5", "frames 3",
                             "waitfor 10 HomeCanvas/Tabs/Home", "frames 40", "back", "frames 30"})
        add(line);
    const char* tabs[] = {"home tab", "themes tab", "balls tab", "achievements tab", "settings tab"};
    for (int tab = 0; tab < 5; ++tab) {
        add("home " + std::to_string(tab));
        add("frames 40");
        add("uirects HomeCanvas", tabs[tab]);
    }
    ExpectFits(Launch(script, {}, true), screens);

    // The run's bar, the continue offer after a fall, the results.
    script.clear();
    screens.clear();
    n = 0;
    add("waitfor 10 GameCanvas/GameUI");
    add("tutorial off");
    add("wait 5");
    add("uirects GameCanvas", "run");
    add("waitfor 40 GameCanvas/ContinueUI");
    add("frames 10");
    add("uirects GameCanvas/ContinueUI", "continue");
    add("click GameCanvas/ContinueUI/Cancel");
    add("wait 3");
    add("uirects GameCanvas/GameCompletedUI", "results");
    ExpectFits(Launch(script, {"--autoplay", "--autoplay-miss", "12", "--song", song, "--theme", "3"}, true), screens);
}

TEST_P(LookLayout, TheSongListWithLongOwnSongNamesRowsOfEveryStateAndACategoryKeepsItsTextsClearOfEachOther) {
    std::string script;
    std::vector<std::pair<size_t, std::string>> screens;
    size_t n = 0;
    const auto add = [&](const std::string& command, const std::string& screen = "") {
        script += command + "\n";
        if (!screen.empty()) screens.push_back({n, screen});
        ++n;
    };
    // A later start at the home screen; the daily gift that opens by itself is closed first.
    for (const char* line : {"setpref intro int 0", "sleep 0.5", "wait 3.5", "catalogue", "sleep 0.5", "frames 3",
                             "waitfor 10 HomeCanvas", "frames 40", "back", "frames 40"})
        add(line);
    add("uirects HomeCanvas", "home: own songs and open rows");
    for (const char* offset : {"700", "1400"}) {
        add(std::string("scroll ") + offset);
        add("frames 20");
        add("uirects HomeCanvas", std::string("home: the rows at ") + offset);
    }
    add("click HomeCanvas/Tabs/Home/Songs/SongList/ScrollView Category/Tabs/Pop");
    add("frames 20");
    add("uirects HomeCanvas", "home: a category");
    ExpectFits(Launch(script, {}, true, {"Road Trip Mix", "Mein Lieblingslied vom Sommerurlaub am Meer"}), screens);
}

INSTANTIATE_TEST_SUITE_P(, LookLayout,
                         testing::Values(Layout{540, 960, "English", "en_GB.UTF-8"},
                                         Layout{540, 1170, "English", "en_GB.UTF-8"},
                                         Layout{540, 1260, "English", "en_GB.UTF-8"},
                                         Layout{540, 960, "German", "de_DE.UTF-8"},
                                         Layout{540, 1170, "German", "de_DE.UTF-8"},
                                         Layout{540, 1260, "German", "de_DE.UTF-8"}),
                         [](const testing::TestParamInfo<Layout>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height) +
                                    info.param.language;
                         });
