// The back key at every moment of a run, driven through the real binary on the bundled content:
// before the first tap, in a live run and on the results it goes home (the plain home screen,
// whose Play starts the current song again); during the continue offer it declines it; in the
// tutorial pause it resumes the run whole, with the music; while a rewarded continue video plays
// it belongs to the advert, which it skips, and nothing can continue the fallen run after that; in
// the pause of the app's return it resumes at once; an open popup takes it before the run; while
// the scene fader fades or downloads it does nothing.
// Whatever the moment, the diamonds, best score and best stars a run booked stay stored.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "DriverScript.h"
#include "GameProcess.h"

namespace {

using nlohmann::json;

const std::string kSong = "Amber Skyline.mp3";  // open, 112 bpm, theme 1
const std::string kOffer = "GameCanvas/ContinueUI";
const std::string kResults = "GameCanvas/GameCompletedUI";
const std::string kPause = "GameCanvas/PauseUI";
const std::string kTapToStart = "GameCanvas/GameUI";
const std::string kHome = "HomeCanvas";
const std::string kFaderCanvas = "SceneFader/Canvas";

GameRun Drive(const std::vector<std::string>& args, const Script& script) {
    GameRun run = RunGame(args, script.text());
    EXPECT_EQ(run.answers.size(), script.size() + 1) << run.rawOutput.substr(0, 2000);
    return run;
}

bool Ok(const GameRun& run, size_t index) { return At(run, index).value("ok", false); }
bool Active(const GameRun& run, size_t index) { return At(run, index).value("active", false); }

// What the progress store holds for the song; -1 where nothing is stored.
struct Saved {
    int diamonds = -1;
    int best = -1;
    int stars = -1;
    bool operator==(const Saved&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Saved& s) {
    return out << "{diamonds " << s.diamonds << ", best " << s.best << ", stars " << s.stars << "}";
}

size_t AskSaved(Script& s) {
    const size_t first = s("prefs diamonds");
    s("prefs bestscore" + kSong);
    s("prefs beststars" + kSong);
    return first;
}
Saved SavedAt(const GameRun& run, size_t first) {
    const auto stored = [&](size_t i) { return static_cast<int>(Number(run, first + i, "value")); };
    return {stored(0), stored(1), stored(2)};
}

// The bundled tunables pay this many diamonds for each star a song earns for the first time.
constexpr int kStarBonus = 10;

// Waits for the continue offer after the fall; the answer's run state holds what the run collected.
size_t Fall(Script& s, int seconds) {
    s("waitfor " + std::to_string(seconds) + " " + kOffer);
    return s("run");
}

// What the results must book, from the run's state as it began, as it fell and as the results
// opened: the balance it began with, the diamonds it collected and the bonus of each star (all
// first ones in a fresh data folder), its score and its stars.
Saved Booked(const GameRun& run, size_t start, size_t fell, size_t opened) {
    const int stars = static_cast<int>(Number(run, opened, "stars"));
    return {
        static_cast<int>(Number(run, start, "balance") + Number(run, fell, "diamond")) + kStarBonus * stars,
        static_cast<int>(Number(run, opened, "score")), stars};
}

// The first run of the song in a fresh data folder reaches SCORE_100 and PERFECT_10.
constexpr int kAchievementsReached = 2;

// Goes home with the key and waits until the home screen shows.
size_t BackHome(Script& s) {
    s("back");
    s("waitfor 10 " + kHome);
    s("wait 0.5");  // the fade-in ends; until then the fader's image takes the taps
    return s("tree " + kHome);
}

// The first object of that name anywhere in a tree answer; null when there is none.
json FindNamed(const json& node, const std::string& name) {
    if (node.is_object() && node.value("name", "") == name) return node;
    for (const char* key : {"objects", "children"})
        if (node.is_object() && node.contains(key))
            for (const json& child : node[key])
                if (json found = FindNamed(child, name); !found.is_null()) return found;
    return json();
}

int Occurrences(const std::string& text, const std::string& what) {
    int count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
    return count;
}

// Every log line of the answers to "log" commands, in order.
std::string LogText(const GameRun& run) {
    std::string text;
    for (const json& answer : run.answers)
        if (answer.is_object() && answer.contains("lines"))
            for (const json& line : answer["lines"]) text += line.get<std::string>() + "\n";
    return text;
}

}  // namespace

TEST(BackKeyScenarios, BeforeTheFirstTapAndInALiveRunTheKeyGoesHomeAndTheBookedRunStays) {
    Script s;
    // A first run books a score, a star and diamonds, and leaves by the results' Home button.
    s("play " + kSong + " 1");
    const size_t start = s("run");
    const size_t fell = Fall(s, 90);
    s("click " + kOffer + "/Cancel");
    const size_t opened = s("run");
    s("click " + kResults + "/Buttons/Home");
    s("waitfor 10 " + kHome);
    s("frames 40");
    const size_t booked = AskSaved(s);

    s("fade Theme1 " + kSong);
    s("waitfor 10 " + kTapToStart);
    const size_t waiting = s("run");
    const size_t fadingIn = s("query " + kFaderCanvas);
    const size_t homeFirst = BackHome(s);
    const size_t songName = s("query " + kHome + "/Tabs/Home/SongCard/SongName");
    const size_t noRun = s("run");
    s("frames 30");
    const size_t faderAfter = s("query " + kFaderCanvas);
    const size_t afterWaiting = AskSaved(s);

    s("click " + kHome + "/Tabs/Home/SongCard/Play");
    const size_t again = s("waitfor 10 " + kTapToStart);
    s("wait 3");
    const size_t live = s("run");
    const size_t homeSecond = BackHome(s);
    const size_t afterLive = AskSaved(s);
    GameRun run = Drive(AutoplayArgs(80), s);

    const Saved kept = Booked(run, start, fell, opened);
    ASSERT_GE(kept.stars, 1) << At(run, opened).dump();
    ASSERT_GT(kept.diamonds, Number(run, start, "balance"));
    EXPECT_EQ(SavedAt(run, booked), kept);

    EXPECT_EQ(Field(run, waiting, "status"), "DIE");
    EXPECT_EQ(Field(run, waiting, "score"), 0) << "the run waits for its first tap";
    EXPECT_TRUE(Active(run, fadingIn)) << "the key came while the run's scene was still fading in";
    EXPECT_EQ(Field(run, homeFirst, "scene"), "Home") << At(run, homeFirst).dump().substr(0, 300);
    EXPECT_EQ(Field(run, songName, "text"), "Amber Skyline") << "the current song waits on the home screen";
    EXPECT_FALSE(Ok(run, noRun)) << "the game scene is gone";
    EXPECT_FALSE(Active(run, faderAfter)) << "the fader is not left over the home screen";
    EXPECT_EQ(SavedAt(run, afterWaiting), kept);

    EXPECT_TRUE(Ok(run, again)) << "Play opened the run again: " << At(run, again).dump();
    EXPECT_EQ(Field(run, live, "status"), "LIVE") << At(run, live).dump();
    EXPECT_GT(Number(run, live, "score"), 0);
    EXPECT_EQ(Field(run, homeSecond, "scene"), "Home") << "a live run goes home too";
    EXPECT_EQ(SavedAt(run, afterLive), kept) << "a run left before its results changes nothing stored";
}

TEST(BackKeyScenarios, TheKeyDeclinesTheOfferAndFromTheResultsGoesHomeBeforeOrAfterTheStarsWithTheRunBooked) {
    struct Case {
        const char* name;
        const char* wait;  // on the results before the key
        bool starsIn;      // the star sequence has ended
    };
    for (const Case c :
         {Case{"before the stars land", "0.05", false}, Case{"after the stars landed", "4", true}}) {
        SCOPED_TRACE(c.name);
        Script s;
        s("play " + kSong + " 1");
        const size_t start = s("run");
        const size_t fell = Fall(s, 120);
        s("back");
        const size_t offer = s("query " + kOffer);
        const size_t results = s("query " + kResults);
        const size_t scene = s("tree GameCanvas");
        const size_t opened = s("run");
        s("wait " + std::string(c.wait));
        const size_t lastStar = s("query " + kResults + "/Panel/Star2");
        // Once the stars are in, the run's achievement popups open; the key closes them first.
        std::vector<size_t> popups = {s("tree GameCanvas")};
        for (int i = 0; c.starsIn && i < kAchievementsReached; ++i) {
            s("back");
            s("wait 0.5");
            popups.push_back(s("tree GameCanvas"));
        }
        const size_t resultsLeft = s("query " + kResults);
        const size_t home = BackHome(s);
        const size_t saved = AskSaved(s);
        GameRun run = Drive(AutoplayArgs(150), s);

        EXPECT_FALSE(Active(run, offer)) << "the offer is declined";
        EXPECT_TRUE(Active(run, results));
        EXPECT_EQ(Field(run, scene, "scene"), "Theme1") << "the run's scene stays";
        EXPECT_EQ(Field(run, opened, "replayCount"), 0) << "the results booked the run";
        ASSERT_EQ(Field(run, opened, "stars"), 2) << At(run, opened).dump();
        EXPECT_EQ(Active(run, lastStar), c.starsIn);
        for (size_t i = 0; i < popups.size(); ++i) {
            SCOPED_TRACE("after " + std::to_string(i) + " presses");
            const std::string tree = At(run, popups[i]).dump();
            EXPECT_EQ(Occurrences(tree, "\"AchievementPopUp(Clone)\""),
                      c.starsIn ? kAchievementsReached - static_cast<int>(i) : 0)
                << "the popups wait for the stars, then each press closes one";
            EXPECT_EQ(Field(run, popups[i], "scene"), "Theme1") << "the results stay";
        }
        EXPECT_TRUE(Active(run, resultsLeft)) << "the key closed only popups";
        EXPECT_EQ(Field(run, home, "scene"), "Home") << "from the results the key goes home";
        EXPECT_EQ(SavedAt(run, saved), Booked(run, start, fell, opened)) << "star bonuses included";
    }
}

TEST(BackKeyScenarios, InTheTutorialPauseTheKeyResumesTheRunWithItsMusicAndTheLandingsStayOnTheBeat) {
    Script s;
    s("play " + kSong + " 1");
    s("tutorial on");
    s("waitfor 30 " + kPause);
    const size_t paused = s("run");
    s("wait 0.5");
    s("back");
    const size_t resumed = s("run");
    const size_t overlay = s("query " + kPause);
    const size_t scene = s("tree GameCanvas");
    // The bot lifts its finger again soon; read the landings before the next pause.
    s("wait 0.9");
    const size_t later = s("run");
    GameRun run = Drive(AutoplayArgs(12), s);

    ASSERT_EQ(Field(run, paused, "timeScale"), 0.0) << At(run, paused).dump();
    EXPECT_EQ(Field(run, resumed, "timeScale"), 1.0);
    EXPECT_EQ(Field(run, resumed, "musicPlaying"), true) << "the music comes back with the time";
    EXPECT_NEAR(Number(run, resumed, "musicTime"), Number(run, paused, "pauseTime"), 2.0 / 60 + 1e-4);
    EXPECT_EQ(Field(run, resumed, "status"), "LIVE");
    EXPECT_FALSE(Active(run, overlay)) << "the overlay left with the pause";
    EXPECT_EQ(Field(run, scene, "scene"), "Theme1") << "the key was the pause's, not the way home";

    // Each landing keeps the music time of its beat: a whole number of beats after the last one
    // before the pause.
    ASSERT_GT(Number(run, later, "score"), Number(run, paused, "score")) << At(run, later).dump();
    const double beat = 60.0 / 112;
    const double beats =
        (Number(run, later, "savedMusicTime") - Number(run, paused, "savedMusicTime")) / beat;
    EXPECT_NEAR(beats, std::round(beats), 0.05) << "landings off the music by " << beats - std::round(beats);
}

TEST(BackKeyScenarios, InThePauseOfTheAppsReturnTheKeyResumesAtOnceAsATouchDoes) {
    Script s;
    s("play " + kSong + " 1");
    s("wait 3");
    s("app pause");
    s("frames 30");
    s("app resume");
    s("frames 10");
    const size_t counting = s("run");
    const size_t overlayUp = s("query " + kPause);
    s("back");
    const size_t resumed = s("run");
    const size_t overlay = s("query " + kPause);
    const size_t scene = s("tree GameCanvas");
    s("wait 1");
    const size_t later = s("run");
    GameRun run = Drive(AutoplayArgs(80), s);

    ASSERT_EQ(Field(run, counting, "timeScale"), 0.0) << "the run waits for the countdown";
    ASSERT_TRUE(Active(run, overlayUp));
    EXPECT_EQ(Field(run, resumed, "timeScale"), 1.0);
    EXPECT_EQ(Field(run, resumed, "musicPlaying"), true);
    EXPECT_NEAR(Number(run, resumed, "musicTime"), Number(run, counting, "pauseTime"), 2.0 / 60 + 1e-4);
    EXPECT_FALSE(Active(run, overlay));
    EXPECT_EQ(Field(run, scene, "scene"), "Theme1") << "the key was the pause's, not the way home";
    EXPECT_EQ(Field(run, later, "status"), "LIVE");
    EXPECT_GT(Number(run, later, "score"), Number(run, resumed, "score")) << "the run goes on";
}

TEST(BackKeyScenarios, WhileAContinueVideoPlaysTheKeySkipsItAndALaterFinishContinuesNothing) {
    Script s;
    s("play " + kSong + " 1");
    const size_t start = s("run");
    const size_t fell = Fall(s, 30);
    s("events");
    s("click " + kOffer + "/Window/Offers/ContinueVideo");
    const size_t showing = s("ads state");
    s("back");
    s("frames 2");
    const size_t closed = s("ads state");
    const size_t finish = s("ads finish");
    s("frames 2");
    const size_t fallen = s("run");
    const size_t offer = s("query " + kOffer);
    const size_t results = s("query " + kResults);
    const size_t tapToStart = s("query " + kTapToStart);
    const size_t events = s("events");
    // The skip is told in a message over the results: the next key closes it, the one after goes home.
    const size_t message = s("tree");
    s("back");
    s("frames 40");
    const size_t messageGone = s("tree");
    const size_t resultsStay = s("query " + kResults);
    const size_t home = BackHome(s);
    const size_t saved = AskSaved(s);
    GameRun run = Drive(AutoplayArgs(12), s);

    EXPECT_EQ(Field(run, showing, "showing"), true) << At(run, showing).dump();
    EXPECT_EQ(Field(run, showing, "kind"), "rewarded");
    EXPECT_EQ(Field(run, closed, "showing"), false) << "the key closed the advert, as its Close does early";
    EXPECT_FALSE(Ok(run, finish)) << "nothing is left to finish: " << At(run, finish).dump();
    EXPECT_EQ(Field(run, fallen, "status"), "DIE");
    EXPECT_EQ(Field(run, fallen, "replayCount"), 0) << "the run was not continued";
    EXPECT_EQ(Field(run, fallen, "timeScale"), 1.0) << "the advert's pause ended with it";
    EXPECT_FALSE(Active(run, offer));
    EXPECT_TRUE(Active(run, results)) << "a skipped video declines the offer";
    EXPECT_FALSE(Active(run, tapToStart));
    int revivals = 0, booked = 0;
    for (const json& e : At(run, events).value("events", json::array())) {
        revivals += e.value("name", "") == "song_revival";
        booked += e.value("name", "") == "song_result";
    }
    EXPECT_EQ(revivals, 0);
    EXPECT_EQ(booked, 1) << "the fall is booked once";

    EXPECT_FALSE(FindNamed(At(run, message), "MessagePopup(Clone)").is_null()) << "the skip is told";
    EXPECT_TRUE(FindNamed(At(run, messageGone), "MessagePopup(Clone)").is_null());
    EXPECT_TRUE(Active(run, resultsStay)) << "the key closed only the message";
    EXPECT_EQ(Field(run, home, "scene"), "Home");
    EXPECT_EQ(SavedAt(run, saved), Booked(run, start, fell, fallen));
}

TEST(BackKeyScenarios, AnOpenPopupTakesTheKeyBeforeTheLiveRunAndBeforeTheResults) {
    Script s;
    s("setpref perfect_count int 1000000");  // no perfect-streak achievement popup over the results
    s("play " + kSong + " 1");
    const size_t start = s("run");
    s("wait 3");
    s("popup MessagePopup Hello");
    const size_t open = s("tree");
    s("back");
    s("frames 40");
    const size_t closed = s("tree");
    const size_t live = s("run");
    const size_t fell = Fall(s, 90);
    s("back");
    const size_t opened = s("run");
    s("click " + kResults + "/Buttons/Rank");
    const size_t board = s("tree");
    s("back");
    s("frames 40");
    const size_t boardClosed = s("tree");
    const size_t resultsStay = s("query " + kResults);
    const size_t home = BackHome(s);
    const size_t saved = AskSaved(s);
    GameRun run = Drive(AutoplayArgs(40), s);

    ASSERT_FALSE(FindNamed(At(run, open), "MessagePopup(Clone)").is_null())
        << At(run, open).dump().substr(0, 300);
    EXPECT_TRUE(FindNamed(At(run, closed), "MessagePopup(Clone)").is_null()) << "the key closed the popup";
    EXPECT_EQ(Field(run, closed, "scene"), "Theme1") << "and only the popup";
    EXPECT_EQ(Field(run, live, "status"), "LIVE");

    ASSERT_FALSE(FindNamed(At(run, board), "LeaderBoard(Clone)").is_null())
        << "the song's leaderboard opened";
    EXPECT_TRUE(FindNamed(At(run, boardClosed), "LeaderBoard(Clone)").is_null());
    EXPECT_TRUE(Active(run, resultsStay));
    EXPECT_EQ(Field(run, home, "scene"), "Home");
    EXPECT_EQ(SavedAt(run, saved), Booked(run, start, fell, opened));
}

TEST(BackKeyScenarios, WhileTheFaderFadesOrDownloadsTheKeyDoesNothingAndTheTransitionEndsWhole) {
    Script s;
    s("play " + kSong + " 1");
    const size_t start = s("run");
    const size_t fell = Fall(s, 90);
    s("back");
    const size_t opened = s("run");
    // A song that is not on the device yet: the fader downloads it over the results.
    const size_t fading = s("fade Theme3 Neon Tidepool.mp3");
    s("back");
    s("back");
    const size_t arrived = s("waitfor 10 " + kTapToStart);
    const size_t next = s("run");
    const size_t nextScene = s("tree GameCanvas");
    const size_t kept = AskSaved(s);
    // Going home: a second key while the first one's fade runs changes nothing.
    s("back");
    s("back");
    s("frames 2");
    s("back");
    const size_t home = s("waitfor 10 " + kHome);
    s("frames 40");
    const size_t stillHome = s("tree " + kHome);
    const size_t fader = s("query " + kFaderCanvas);
    const size_t saved = AskSaved(s);
    s("log");
    GameRun run = Drive(AutoplayArgs(40), s);

    const Saved booked = Booked(run, start, fell, opened);
    EXPECT_EQ(Field(run, fading, "animating"), true) << At(run, fading).dump();
    EXPECT_TRUE(Ok(run, arrived)) << "the new run opened: " << At(run, arrived).dump();
    EXPECT_EQ(Field(run, nextScene, "scene"), "Theme3");
    EXPECT_EQ(Field(run, next, "status"), "DIE") << "it waits for its first tap";
    EXPECT_EQ(Field(run, next, "timeScale"), 1.0);
    EXPECT_EQ(SavedAt(run, kept), booked);

    EXPECT_TRUE(Ok(run, home));
    EXPECT_EQ(Field(run, stillHome, "scene"), "Home");
    EXPECT_FALSE(Active(run, fader)) << "the fader's layer is gone once home shows";
    EXPECT_EQ(SavedAt(run, saved), booked);
    const std::string log = LogText(run);
    EXPECT_EQ(Occurrences(log, "arrived at Theme3"), 1) << log;
    EXPECT_EQ(Occurrences(log, "arrived at Home"), 1) << "one way home for three keys";
}
