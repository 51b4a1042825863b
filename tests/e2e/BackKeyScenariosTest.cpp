// The back key at every moment of a run, driven through the real binary on the bundled content:
// before the first tap, in a live run and on the results it goes home (the plain home screen,
// whose Play starts the current song again); during the continue offer it declines it; in the
// tutorial pause it resumes the run whole, with the music; while a rewarded continue video plays
// it belongs to the advert, which it skips, and nothing can continue the fallen run after that.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "GameProcess.h"

namespace {

using nlohmann::json;

const std::string kSong = "Amber Skyline.mp3";  // open, 112 bpm
const std::string kOffer = "GameCanvas/ContinueUI";
const std::string kResults = "GameCanvas/GameCompletedUI";
const std::string kPause = "GameCanvas/PauseUI";
const std::string kHome = "HomeCanvas";

// A driver script that remembers where each command's answer will be.
class Script {
  public:
    size_t operator()(const std::string& command) {
        text_ += command + "\n";
        return count_++;
    }
    std::string text() const { return text_ + "quit\n"; }
    size_t size() const { return count_; }

  private:
    std::string text_;
    size_t count_ = 0;
};

GameRun Drive(const std::vector<std::string>& args, const Script& script) {
    GameRun run = RunGame(args, script.text());
    EXPECT_EQ(run.answers.size(), script.size() + 1) << run.rawOutput.substr(0, 2000);
    return run;
}

std::vector<std::string> Autoplay(int missAfter) {
    return {
        "--headless", "--drive", "--seed", "7", "--autoplay", "--autoplay-miss", std::to_string(missAfter)};
}

const json& At(const GameRun& run, size_t index) {
    static const json none = json::object();
    return index < run.answers.size() ? run.answers[index] : none;
}

// One field of an answer; null when the answer lacks it (a refused command, an older build).
json Field(const GameRun& run, size_t index, const char* key) {
    const json& answer = At(run, index);
    return answer.contains(key) ? answer[key] : json();
}
double Number(const GameRun& run, size_t index, const char* key) {
    const json field = Field(run, index, key);
    return field.is_number() ? field.get<double>() : -1.0;
}

bool Ok(const GameRun& run, size_t index) { return At(run, index).value("ok", false); }
bool Active(const GameRun& run, size_t index) { return At(run, index).value("active", false); }

}  // namespace

TEST(BackKeyScenarios, BeforeTheFirstTapAndInALiveRunTheKeyGoesHomeWhosePlayStartsTheSongAgain) {
    Script s;
    s("play " + kSong + " 1");
    s("frames 2");
    const size_t waiting = s("run");
    s("back");
    s("waitfor 10 " + kHome);
    s("wait 0.5");  // the fade-in ends; until then the fader's image takes the taps
    const size_t homeFirst = s("tree " + kHome);
    const size_t songName = s("query " + kHome + "/SongCard/SongName");
    const size_t noRun = s("run");
    s("click " + kHome + "/Play");
    const size_t again = s("waitfor 10 GameCanvas/GameUI");
    s("tap 0.5 0.5");
    s("wait 0.5");
    const size_t live = s("run");
    s("back");
    s("waitfor 10 " + kHome);
    s("frames 2");
    const size_t homeSecond = s("tree " + kHome);
    GameRun run = Drive({"--headless", "--drive"}, s);

    EXPECT_EQ(Field(run, waiting, "status"), "DIE");
    EXPECT_EQ(Field(run, homeFirst, "scene"), "Home") << At(run, homeFirst).dump().substr(0, 300);
    EXPECT_EQ(Field(run, songName, "text"), "Amber Skyline") << "the current song waits on the home screen";
    EXPECT_FALSE(Ok(run, noRun)) << "the game scene is gone";
    EXPECT_TRUE(Ok(run, again)) << "Play opened the run again: " << At(run, again).dump();
    EXPECT_EQ(Field(run, live, "status"), "LIVE") << At(run, live).dump();
    EXPECT_EQ(Field(run, homeSecond, "scene"), "Home") << "a live run goes home too";
}

TEST(BackKeyScenarios, DuringTheContinueOfferTheKeyDeclinesItAndOnTheResultsItGoesHome) {
    Script s;
    s("play " + kSong + " 1");
    s("waitfor 30 " + kOffer);
    s("back");
    const size_t offer = s("query " + kOffer);
    const size_t results = s("query " + kResults);
    const size_t scene = s("tree GameCanvas");
    const size_t booked = s("run");
    s("wait 0.2");
    s("back");
    s("waitfor 10 " + kHome);
    s("frames 2");
    const size_t home = s("tree " + kHome);
    GameRun run = Drive(Autoplay(12), s);

    EXPECT_FALSE(Active(run, offer)) << "the offer is declined";
    EXPECT_TRUE(Active(run, results));
    EXPECT_EQ(Field(run, scene, "scene"), "Theme1") << "the run's scene stays";
    EXPECT_EQ(Field(run, booked, "replayCount"), 0) << "the results booked the run";
    EXPECT_EQ(Field(run, home, "scene"), "Home") << "from the results the key goes home";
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
    GameRun run = Drive(Autoplay(12), s);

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

TEST(BackKeyScenarios, WhileAContinueVideoPlaysTheKeySkipsItAndALaterFinishContinuesNothing) {
    Script s;
    s("play " + kSong + " 1");
    s("waitfor 30 " + kOffer);
    s("events");
    s("click " + kOffer + "/Window/ContinueVideo");
    const size_t showing = s("ads state");
    s("back");
    s("waitfor 10 " + kHome);
    s("frames 2");
    const size_t closed = s("ads state");
    const size_t finish = s("ads finish");
    s("frames 2");
    const size_t fallen = s("run");
    const size_t offer = s("query " + kOffer);
    const size_t results = s("query " + kResults);
    const size_t tapToStart = s("query GameCanvas/GameUI");
    const size_t events = s("events");
    GameRun run = Drive(Autoplay(12), s);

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
}
