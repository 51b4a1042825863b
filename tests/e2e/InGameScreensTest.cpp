// The in-game screens on the bundled content, driven through the real binary: a fall after more
// than ten landings offers a continue with its countdown; a video continue with the simulated
// advert watched to the end; a skipped video leads to its message and the results.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "GameProcess.h"
#include "TestContent.h"

namespace {

// `seconds` of one-second waits, each followed by a query of `path`.
std::string Watch(const std::string& path, int seconds) {
    std::string script;
    for (int i = 0; i < seconds; ++i) script += "wait 1\nquery " + path + "\n";
    return script;
}

// Half-second steps that look at the offer and take its video as soon as it shows, then answer the
// advert with `outcome` ("finish" or "skip"). Commands aimed at what is not there answer an error
// and change nothing, so the steps need not know when the fall comes.
std::string TakeTheVideo(const std::string& outcome, int steps) {
    std::string script;
    for (int i = 0; i < steps; ++i)
        script +=
            "wait 0.5\nquery GameCanvas/ContinueUI\nclick GameCanvas/ContinueUI/Window/Offers/ContinueVideo\nads " +
            outcome + "\n";
    return script;
}

const char* kOffer = "GameCanvas/ContinueUI";
const char* kResults = "GameCanvas/GameCompletedUI";

// The index of the first answer at or after `from` that shows `path` active; -1 when none does.
int FirstActive(const GameRun& run, const std::string& path, size_t from = 0) {
    for (size_t i = from; i < run.answers.size(); ++i)
        if (run.answers[i].value("path", "") == path && run.answers[i].value("active", false))
            return static_cast<int>(i);
    return -1;
}

std::vector<nlohmann::json> Events(const GameRun& run) {
    std::vector<nlohmann::json> out;
    for (const auto& a : run.answers)
        if (a.contains("events"))
            for (const auto& e : a["events"]) out.push_back(e);
    return out;
}

bool HasEvent(const std::vector<nlohmann::json>& events, const std::string& name) {
    for (const auto& e : events)
        if (e.dump().find("\"" + name + "\"") != std::string::npos) return true;
    return false;
}

}  // namespace

TEST(InGameScreens, AFallAfterTwelveLandingsOffersAContinueAndAWatchedVideoContinuesTheRun) {
    const std::string song = FirstOpenSongId();
    ASSERT_FALSE(song.empty());
    const std::string script = "play " + song + " 0\n" + TakeTheVideo("finish", 50) + "tap 0.5 0.5\n" +
                               Watch(kResults, 30) + "events\nprefs revive\nquit\n";
    GameRun run = RunGame({"--headless", "--drive", "--autoplay", "--autoplay-miss", "12"}, script);
    const int offer = FirstActive(run, kOffer);
    ASSERT_GE(offer, 0) << run.rawOutput.substr(0, 4000);
    const int results = FirstActive(run, kResults, static_cast<size_t>(offer));
    ASSERT_GE(results, 0) << "the second fall shows the results";
    const std::vector<nlohmann::json> events = Events(run);
    for (const char* name : {"Continue", "song_revival", "song_result", "song_fail"})
        EXPECT_TRUE(HasEvent(events, name)) << name;
}

TEST(InGameScreens, ASkippedVideoShowsItsMessageAndThenTheResults) {
    const std::string song = FirstOpenSongId();
    ASSERT_FALSE(song.empty());
    const std::string script = "play " + song + " 0\n" + TakeTheVideo("skip", 40) + "query " + kResults +
                               "\nquery GameCanvas/MessagePopup(Clone)/Window/Message\nquit\n";
    GameRun run = RunGame({"--headless", "--drive", "--autoplay", "--autoplay-miss", "12"}, script);
    ASSERT_GE(FirstActive(run, kOffer), 0) << run.rawOutput.substr(0, 4000);
    EXPECT_GE(FirstActive(run, kResults), 0);
    EXPECT_NE(run.rawOutput.find("Rewared video was skipped!"), std::string::npos);
}
