// Scenarios of the in-game screens on the bundled content, driven through the real binary with the
// autoplay bot: the continue offer's countdown; a diamond continue resuming the music where the
// last hop left it on a straight, still track; the second fall's results with stars, star bonuses
// paid once per song, the "revive" and "retry" counters and the song events; the tutorial pause
// resumed by a touch and by its countdown; replay resetting the run.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "DriverScript.h"
#include "GameProcess.h"

namespace {

using nlohmann::json;

const std::string kSong = "Amber Skyline.mp3";  // open, 112 bpm, 241 beats
const char* kOffer = "GameCanvas/ContinueUI";
const char* kResults = "GameCanvas/GameCompletedUI";
const char* kPause = "GameCanvas/PauseUI";
constexpr int kTiles = 5;  // the track's real tiles, scene roots "0".."4"
// One step at 60 frames per second, about 0.0167 s; the music checks use it as their tolerance,
// because a resumed run can be read a few frames after the moment it picks up.
constexpr double kFrame = 1.0 / 60;

// Queries of the track's tiles; where their answers will be.
std::vector<size_t> Tiles(Script& s) {
    std::vector<size_t> at;
    // Element i of the result is the answer index for tile i, so two snapshots taken at different
    // moments can be compared tile by tile.
    for (int i = 0; i < kTiles; ++i) at.push_back(s("query " + std::to_string(i)));
    return at;
}

// Runs the script and checks that every command was answered and accepted.
GameRun Drive(const std::vector<std::string>& args, const Script& script) {
    GameRun run = RunGame(args, script.text());
    // A waitfor that runs out of time answers ok false, so this check also turns each waitfor of a
    // script into a test that its screen came up. Querying a hidden object is accepted and reports
    // active false. The checks don't end the test, so callers compare the number of answers before
    // indexing into them.
    for (const json& answer : run.answers)
        EXPECT_EQ(answer.value("ok", false), true) << answer.dump().substr(0, 300);
    return run;
}

// A data folder whose stored balance is `diamonds`; the progress store reads it when the app starts.
std::string FolderWithBalance(int diamonds) {
    const std::string data = FreshDataFolder() + "/data";
    Script script;
    script("setpref diamonds int " + std::to_string(diamonds));
    // This is a separate, complete session without the bot: the balance has to be stored before
    // the game under test starts on the same folder.
    Drive({"--headless", "--drive", "--data-dir", data}, script);
    return data;
}

// Returns copies in the order the events were sent, and an empty list when nothing matches, so
// callers can use its size as a count.
std::vector<json> Named(const json& eventsAnswer, const std::string& name) {
    std::vector<json> out;
    for (const json& e : eventsAnswer.value("events", json::array()))
        if (e.value("name", "") == name) out.push_back(e);
    return out;
}

// A preference that was never written reads as 0, which lets a counter that has not been touched
// yet be compared like any other number.
int PrefInt(const json& answer) { return answer.value("exists", false) ? answer.value("value", 0) : 0; }

// The song parameters every song event carries for a catalogue song.
void ExpectSongParams(const json& event) {
    // The event must carry "params": reading a missing key from a const json is not allowed, so
    // callers first check that the event was found.
    const json& p = event["params"];
    EXPECT_EQ(p.value("song_id", ""), kSong) << event.dump();
    EXPECT_EQ(p.value("item_name", ""), "Amber Skyline") << event.dump();
    EXPECT_EQ(p.value("song_unlock", ""), "OPEN") << event.dump();
}

}  // namespace

// The offer is sampled in the middle of each second, at about 0.5, 1.5 and 2.5 s after it appears,
// so a frame more or less cannot move a reading across a change of digit. The last look comes at
// about 3.5 s, half a second past the end of the count.
TEST(InGameScenarios, TheContinueOfferCountsDownThreeTwoOneAndThenShowsTheResults) {
    Script s;
    s("play " + kSong + " 1");
    s(std::string("waitfor 30 ") + kOffer);
    const std::string digits = std::string("query ") + kOffer + "/Window/CountDown/CountDownText";
    std::vector<size_t> counts;
    for (const char* step : {"wait 0.5", "wait 1", "wait 1"}) {
        s(step);
        counts.push_back(s(digits));
    }
    s("wait 1");
    const size_t offer = s(std::string("query ") + kOffer);
    const size_t results = s(std::string("query ") + kResults);
    // The bot misses after 12 landings, which is just enough for an offer, since a score of 10 or
    // less gets none.
    GameRun run = Drive(AutoplayArgs(12), s);
    // Answer indexes start at zero and one more answer follows the script's last command, hence
    // last index + 2. A game that stopped early fails here instead of being indexed out of range
    // below.
    ASSERT_EQ(run.answers.size(), results + 2) << run.rawOutput.substr(0, 2000);
    EXPECT_EQ(At(run, counts[0])["text"], "3");
    EXPECT_EQ(At(run, counts[1])["text"], "2");
    EXPECT_EQ(At(run, counts[2])["text"], "1");
    EXPECT_EQ(At(run, offer)["active"], false) << "the countdown's end declines the offer";
    EXPECT_EQ(At(run, results)["active"], true);
}

TEST(InGameScenarios, PayingDiamondsContinuesFromTheSavedMusicTimeOnAStraightStillTrack) {
    const std::string data = FolderWithBalance(100);
    Script s;
    s("play " + kSong + " 1");
    s(std::string("waitfor 30 ") + kOffer);
    const size_t button = s(std::string("query ") + kOffer + "/Window/Offers/ContinueDiamond");
    const size_t price = s(std::string("query ") + kOffer + "/Window/Offers/ContinueDiamond/Text");
    // Read while the offer is still open, this holds the score and savedMusicTime that everything
    // after the continue is measured against.
    const size_t atFall = s("run");
    // An events answer covers what was sent since the previous one, so reading it here leaves only
    // the continue and what follows for the counts at the end.
    s("events");
    s(std::string("click ") + kOffer + "/Window/Offers/ContinueDiamond");
    // No frames are requested between the click and this reading, so it shows the state after
    // paying but before the bot's touch.
    const size_t continued = s("run");
    const size_t offer = s(std::string("query ") + kOffer);
    const std::vector<size_t> tilesWaiting = Tiles(s);
    s("frames 3");  // the bot's touch starts the run again
    const size_t restarted = s("run");
    const std::vector<size_t> tilesLive = Tiles(s);
    // About 0.35 s after the restart, still less than one beat at 112 bpm (60 / 112 ≈ 0.54 s).
    s("wait 0.3");
    const std::vector<size_t> tilesLater = Tiles(s);
    // The second fall of a run leads straight to the results, without another offer.
    s(std::string("waitfor 30 ") + kResults);
    const size_t secondFall = s("run");
    const size_t events = s("events");
    s("wait 1");  // the results book the run's diamonds
    const size_t balance = s("prefs diamonds");
    GameRun run = Drive(AutoplayArgs(12, data), s);
    ASSERT_EQ(run.answers.size(), balance + 2) << run.rawOutput.substr(0, 2000);

    EXPECT_EQ(At(run, button)["active"], true) << "100 diamonds cover any price";
    // The price differs between runs, so it is taken from the button's own text and reused in the
    // balance check below.
    const int cost = std::stoi(At(run, price).value("text", "0"));
    EXPECT_TRUE(cost == 20 || cost == 30 || cost == 50) << cost;
    const json& fall = At(run, atFall);
    EXPECT_GT(fall["score"].get<int>(), 10);
    const double saved = fall["savedMusicTime"];
    // This gap is what gives the resume check its force: with more than a second between the two
    // times, music that carried on from where it was at the fall could not land in the 0.05 s
    // window used below.
    EXPECT_GT(fall["musicTime"].get<double>(), saved + 1) << "the music ran on past the last hop";

    const json& after = At(run, continued);
    EXPECT_EQ(after["replayCount"], 1);
    EXPECT_EQ(after["status"], "DIE") << "the run waits for a tap";
    EXPECT_EQ(At(run, offer)["active"], false);

    const json& live = At(run, restarted);
    // The times below mean something only once the run is moving, so a run that did not restart
    // ends the test here.
    ASSERT_EQ(live["status"], "LIVE") << live.dump();
    const double resumedAt = live["musicTime"];
    EXPECT_GE(resumedAt, saved - 1e-4);
    // Three frames were stepped, so the music may be up to 3 / 60 = 0.05 s past the saved time;
    // the extra 1e-4 absorbs rounding.
    EXPECT_LE(resumedAt, saved + 3 * kFrame + 1e-4) << "the music resumes at savedMusicTime";

    // The tiles ahead of the ball stand on the centre line, one span apart, and stay put.
    double previousZ = -1e9;
    for (int i = 0; i < kTiles; ++i) {
        const json& waiting = At(run, tilesWaiting[static_cast<size_t>(i)]);
        ASSERT_EQ(waiting["active"], true) << waiting.dump();
        const double x = waiting["position"][0], z = waiting["position"][2];
        EXPECT_EQ(x, 0.0) << "tile " << i;
        // Strictly growing z means the tile numbers follow the order along the track; the start
        // value of -1e9 lets tile 0 pass.
        EXPECT_GT(z, previousZ);
        previousZ = z;
        // Both later snapshots, just after the restart and 0.3 s on, must match the waiting one
        // exactly in x and z; height is left out.
        for (const std::vector<size_t>* later : {&tilesLive, &tilesLater}) {
            const json& p = At(run, (*later)[static_cast<size_t>(i)])["position"];
            EXPECT_EQ(p[0], x) << "tile " << i << " moved sideways";
            EXPECT_EQ(p[2], z) << "tile " << i << " moved along the track";
        }
    }
    const json& second = At(run, secondFall);
    EXPECT_GT(second["score"].get<int>(), fall["score"].get<int>())
        << "the ball landed on the straight track";
    // With a price of 30 and 4 diamonds on the run's counter, for example, the stored balance must
    // be 100 - 30 + 4 = 74.
    EXPECT_EQ(PrefInt(At(run, balance)), 100 - cost + second["diamond"].get<int>())
        << "the price is paid once; the run's diamonds are booked at the results";

    const json& answer = At(run, events);
    const std::vector<json> revival = Named(answer, "song_revival");
    ASSERT_EQ(revival.size(), 1u) << answer.dump();
    ExpectSongParams(revival[0]);
    EXPECT_EQ(revival[0]["params"]["revival_cost"], "Diamonds");
    EXPECT_EQ(revival[0]["params"]["revival_times"], "1");
    // The event reports the music time of the last hop, the same point the run resumes from, not
    // the later time at which the offer was taken.
    EXPECT_NEAR(revival[0]["params"]["song_time"].get<double>(), saved, 1e-4);
    const std::vector<json> paid = Named(answer, "Continue");
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_EQ(paid[0]["params"]["Type"], "Diamond");
}

TEST(InGameScenarios, TheSecondFallShowsTheResultsWithStarsAndAStarBonusIsPaidOncePerSong) {
    // 76 landings of 241 beats earn one star (0.3); the continue's straight track adds a few.
    const std::string data = FolderWithBalance(100);
    Script s;
    s("setpref perfect_count int 1000000");  // no perfect-streak achievement popup over the results
    s("play " + kSong + " 1");
    // At one landing per beat, 76 landings take about 76 × 60 / 112 ≈ 41 s, so the 30 s used for
    // the short runs would not be enough here.
    s(std::string("waitfor 60 ") + kOffer);
    s(std::string("click ") + kOffer + "/Window/Offers/ContinueDiamond");
    s(std::string("waitfor 30 ") + kResults);
    s("wait 1.5");  // the score counts up and the star lands
    const size_t first = s("run");
    std::vector<size_t> stars;
    for (const char* star : {"Star1", "Star2", "Star3"})
        stars.push_back(s(std::string("query ") + kResults + "/Panel/" + star));
    const size_t firstRevive = s("prefs revive");
    const size_t firstRetry = s("prefs retry");
    // Besides recording the first run, this reading empties the list, so the one after the replay
    // holds the second run's events alone.
    const size_t firstEvents = s("events");
    // The same song again, from the results' replay, with no continue this time.
    s(std::string("click ") + kResults + "/Buttons/Replay");
    s(std::string("waitfor 60 ") + kOffer);
    s(std::string("waitfor 5 ") + kResults);  // the offer's countdown runs out
    s("wait 1.5");
    const size_t second = s("run");
    const size_t secondStar = s(std::string("query ") + kResults + "/Panel/Star1");
    const size_t secondRevive = s("prefs revive");
    const size_t secondRetry = s("prefs retry");
    const size_t secondEvents = s("events");
    // 76 / 241 ≈ 0.315 is just over the 0.3 a star needs. The replay has no continue to add
    // landings, so 76 has to be enough by itself.
    GameRun run = Drive(AutoplayArgs(76, data), s);
    ASSERT_EQ(run.answers.size(), secondEvents + 2) << run.rawOutput.substr(0, 2000);

    const json& one = At(run, first);
    ASSERT_EQ(one["stars"], 1) << one.dump();
    EXPECT_EQ(At(run, stars[0])["active"], true);
    EXPECT_EQ(At(run, stars[1])["active"], false);
    EXPECT_EQ(At(run, stars[2])["active"], false);
    EXPECT_EQ(PrefInt(At(run, firstRevive)), 1) << "the run's continue is counted";
    EXPECT_EQ(PrefInt(At(run, firstRetry)), 0);

    const json& events = At(run, firstEvents);
    const std::vector<json> bonus = Named(events, "currency_income");
    // -1 stands for "no such event seen", which keeps a missing COLLECT_DIAMOND event distinct
    // from one that reports 0 diamonds.
    int collected = -1, starBonus = 0, starPayments = 0;
    for (const json& e : bonus) {
        const std::string source = e["params"].value("item_source", "");
        const int value = std::stoi(e["params"].value("item_value", "0"));
        if (source == "COLLECT_DIAMOND") collected = value;
        // The comma keeps both updates under the if. The sum is needed for the total below, while
        // the count would reveal a bonus split or paid twice.
        if (source == "COLLECT_STARS") starBonus += value, ++starPayments;
    }
    EXPECT_EQ(starPayments, 1) << "one star, one bonus: " << events.dump();
    EXPECT_GT(starBonus, 0);
    EXPECT_EQ(one["diamond"].get<int>(), collected + starBonus) << "the bonus is added to the run's diamonds";
    // The run falls twice but must report its result and failure once: the fall that was continued
    // does not count as an end.
    for (const char* name : {"song_revival", "song_result", "song_fail"}) {
        const std::vector<json> found = Named(events, name);
        ASSERT_EQ(found.size(), 1u) << name << ": " << events.dump();
        ExpectSongParams(found[0]);
    }
    // Copied, not bound by reference: Named returns a temporary list that is gone after this
    // statement.
    const json revival = Named(events, "song_revival")[0]["params"];
    EXPECT_EQ(revival["revival_cost"], "Diamonds");
    EXPECT_EQ(revival["revival_times"], "1");
    EXPECT_GT(revival["song_time"].get<double>(), 0);
    EXPECT_FALSE(Named(events, "song_result")[0]["params"].contains("song_time")) << "sent with time 0";
    EXPECT_NEAR(Named(events, "song_fail")[0]["params"]["song_time"].get<double>(),
                one["savedMusicTime"].get<double>(), 1e-4)
        << "the music time at the fall";
    EXPECT_TRUE(Named(events, "song_end").empty()) << "the ball never reached the endless part";

    const json& two = At(run, second);
    EXPECT_EQ(two["stars"], 1) << two.dump();
    EXPECT_EQ(At(run, secondStar)["active"], true);
    // The counter is stored across runs, so it stays at the 1 left by the first run instead of
    // returning to 0.
    EXPECT_EQ(PrefInt(At(run, secondRevive)), 1) << "no continue in the replay";
    EXPECT_EQ(PrefInt(At(run, secondRetry)), 1) << "results after a replay";
    const json& again = At(run, secondEvents);
    // Other income, such as collected diamonds, may still appear in the second run; only the star
    // payment is ruled out.
    for (const json& e : Named(again, "currency_income"))
        EXPECT_NE(e["params"].value("item_source", ""), "COLLECT_STARS") << "the star was paid already";
    EXPECT_EQ(Named(again, "song_result").size(), 1u);
    EXPECT_EQ(Named(again, "song_fail").size(), 1u);
    EXPECT_TRUE(Named(again, "song_revival").empty());
}

TEST(InGameScenarios, TheTutorialPauseResumesOnATouchAndAfterTheTwoOneCountdown) {
    // The bot lifts its finger after 12 landings; in the tutorial run that pauses.
    const std::string p = kPause;
    Script s;
    s("play " + kSong + " 1");
    s("tutorial on");
    s("waitfor 30 " + p);
    const size_t paused = s("run");
    const size_t message = s("query " + p + "/PauseText");
    const size_t digits = s("query " + p + "/CountDownText");
    const size_t ballBefore = s("query Ball");
    // The ball is queried on both sides of a full second of waiting, so equal positions show that
    // nothing moved during the pause.
    s("wait 1");
    const size_t ballAfter = s("query Ball");
    const size_t stillPaused = s("run");
    s("down 0.5 0.9");  // a touch away from the countdown control
    const size_t touched = s("run");
    const size_t overlayGone = s("query " + p);
    // The finger is held for five frames of play before it lifts, so the second pause falls at a
    // later music time than the first.
    s("frames 5");
    s("up");
    const size_t pausedAgain = s("run");
    const size_t overlayBack = s("query " + p);
    s("click " + p + "/PauseText/CountDownButton");
    // As with the offer, the readings sit in the middle of each second: "2" at 0.5 s, "1" at 1.5
    // s, and the resumed run at 2.5 s, half a second after the two-second count ends.
    s("wait 0.5");
    const size_t two = s("query " + p + "/CountDownText");
    const size_t duringCount = s("run");
    s("wait 1");
    const size_t one = s("query " + p + "/CountDownText");
    s("wait 1");
    const size_t counted = s("run");
    s("wait 0.6");
    const size_t cleared = s("query " + p);
    GameRun run = Drive(AutoplayArgs(12), s);
    ASSERT_EQ(run.answers.size(), cleared + 2) << run.rawOutput.substr(0, 2000);

    const json& pause = At(run, paused);
    EXPECT_EQ(pause["timeScale"], 0.0);
    // Pausing leaves the status at LIVE; the stopped time scale and music are what set a paused
    // run apart.
    EXPECT_EQ(pause["status"], "LIVE");
    EXPECT_EQ(At(run, message)["active"], true);
    EXPECT_EQ(At(run, digits)["active"], false);
    EXPECT_EQ(At(run, ballAfter)["position"], At(run, ballBefore)["position"]) << "the run is frozen";
    EXPECT_EQ(At(run, stillPaused)["musicPlaying"], false);

    const double pauseTime = pause["pauseTime"];
    const json& resumed = At(run, touched);
    EXPECT_EQ(resumed["timeScale"], 1.0);
    EXPECT_EQ(resumed["musicPlaying"], true);
    // Centred one frame after the pause with one frame of slack, this accepts a resume from
    // pauseTime up to two frames later, about 0.033 s.
    EXPECT_NEAR(resumed["musicTime"].get<double>(), pauseTime + kFrame, kFrame + 1e-4)
        << "the music picks up where it stopped";
    EXPECT_EQ(At(run, overlayGone)["active"], false);

    const json& again = At(run, pausedAgain);
    EXPECT_EQ(again["timeScale"], 0.0) << "lifting the finger pauses again";
    EXPECT_EQ(At(run, overlayBack)["active"], true);

    EXPECT_EQ(At(run, two)["active"], true);
    EXPECT_EQ(At(run, two)["text"], "2");
    EXPECT_EQ(At(run, duringCount)["timeScale"], 0.0) << "the countdown runs in real time";
    EXPECT_EQ(At(run, one)["text"], "1");
    const json& after = At(run, counted);
    EXPECT_EQ(after["timeScale"], 1.0);
    EXPECT_EQ(after["musicPlaying"], true);
    // Taken from the second pause, because the music played on for a few frames between the two.
    const double secondPause = again["pauseTime"];
    EXPECT_GE(after["musicTime"].get<double>(), secondPause);
    EXPECT_LE(after["musicTime"].get<double>(), secondPause + 0.6)
        << "resumed from the pause, about 0.5 s ago";
    EXPECT_EQ(At(run, cleared)["active"], false) << "the dimmer faded and the overlay left";
}

TEST(InGameScenarios, ReplayResetsTheScoreRebuildsTheTrackAndPutsTheBallAtTheStart) {
    // Three landings and a fall: no continue for a score of 10 or less, the results at once.
    Script s;
    s("play " + kSong + " 1");
    s("frames 1");
    // Taken after a single frame of the first run, the ball and tile positions are the reference
    // that the replay has to restore.
    const size_t ballAtStart = s("query Ball");
    const std::vector<size_t> layout = Tiles(s);
    s(std::string("waitfor 20 ") + kResults);
    const size_t over = s("run");
    s(std::string("click ") + kResults + "/Buttons/Replay");
    // This and the queries after it follow the click with no wait between, so they see the reset
    // run before the bot touches the screen; the one-second wait further down gives it time to do
    // so.
    const size_t replayed = s("run");
    const size_t results = s(std::string("query ") + kResults);
    const size_t tapToStart = s("query GameCanvas/GameUI");
    const size_t scoreLabel = s("query GameCanvas/TopBar/Score/ScoreWhite");
    const size_t ball = s("query Ball");
    const std::vector<size_t> rebuilt = Tiles(s);
    s("wait 1");
    const size_t playing = s("run");
    GameRun run = Drive(AutoplayArgs(3), s);
    ASSERT_EQ(run.answers.size(), playing + 2) << run.rawOutput.substr(0, 2000);

    EXPECT_EQ(At(run, over)["score"], 3);
    const json& fresh = At(run, replayed);
    EXPECT_EQ(fresh["score"], 0);
    EXPECT_EQ(fresh["diamond"], 0);
    // DIE is also the status of a fresh run waiting for its first tap, as it is after a continue.
    EXPECT_EQ(fresh["status"], "DIE");
    EXPECT_EQ(At(run, results)["active"], false);
    EXPECT_EQ(At(run, tapToStart)["active"], true);
    EXPECT_EQ(At(run, scoreLabel)["text"], "0");
    EXPECT_EQ(At(run, ball)["position"], At(run, ballAtStart)["position"]);
    for (int i = 0; i < kTiles; ++i) {
        const json& before = At(run, layout[static_cast<size_t>(i)]);
        const json& after = At(run, rebuilt[static_cast<size_t>(i)]);
        EXPECT_EQ(after["active"], true) << "tile " << i;
        // Only the distance along the track is compared with the first layout; sideways, just the
        // first three tiles are held to a fixed place.
        EXPECT_EQ(after["position"][2], before["position"][2]) << "tile " << i << " back at its first place";
        if (i < 3) {
            EXPECT_EQ(after["position"][0], 0.0) << "the first tiles stand on the centre line";
        }
    }
    EXPECT_EQ(At(run, playing)["status"], "LIVE") << "the next touch starts the new run";
}

TEST(InGameScenarios, TheDriverWaitsForAScreenAndRefusesWhatItCannotDo) {
    // RunGame is called directly because Drive would report the refusals this test expects as
    // failures.
    GameRun run = RunGame({"--headless", "--drive"},
                          std::string("run\nwaitfor 0.5 ") + kOffer + "\ntutorial maybe\nplay " + kSong +
                              " 1\nwaitfor 1 GameCanvas/GameUI\ntutorial on\nrun\nquit\n");
    // One answer for each line of the script, quit included, so answer i belongs to line i counted
    // from zero.
    ASSERT_EQ(run.answers.size(), 8u) << run.rawOutput;
    // The three refusals are a run query before any song is played, a wait for an offer that does
    // not come within half a second, and a tutorial argument that is neither of the accepted
    // words.
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(run.answers[i]["ok"], false) << run.answers[i].dump();
    EXPECT_EQ(run.answers[4]["waited"], 0.0) << "already showing";
    // Answer 6 is the second run query, sent after the song was started and the tutorial switched
    // on.
    EXPECT_EQ(run.answers[6]["tutorial"], true);
    EXPECT_EQ(run.answers[6]["score"], 0);
}
