/*
 * Watches a run once per frame from the Draw phase and condenses it into one JSON report.
 * Observation waits for the run to go live, records a timing sample for each point scored, notes
 * the first fall, and finishes on completion, a fall's end screen, a failed launch or a lost
 * scene. Finishing freezes the result and copies the scene's counters, so the report no longer
 * depends on the scene. The state is static: Install must come first, as it clears what an earlier
 * run left.
 */
#include "app/autoplay/RunSummary.h"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>

#include "app/autoplay/AutoplayBot.h"
#include "app/autoplay/SongLauncher.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/audio/SuperpoweredSDK.h"
#include "game/gameplay/Character.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/Physics2.h"
#include "game/gameplay/Spawner.h"
#include "game/gameplay/UIController.h"

using engine::Time;
using nlohmann::ordered_json;

namespace {

constexpr const char* kHook = "run-summary";
constexpr double kStartTimeout = 30;  // simulated seconds from the opened game scene to the tap
constexpr double kFrame = 1.0 / 60;

// Example: 0.0123456 s becomes 12345.6, rounds to 12346 and is returned as 12.346 ms.
double Milliseconds(double seconds) { return std::round(seconds * 1e6) / 1e3; }  // to the microsecond

double Percentile(std::vector<double> values, double q) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1,
                           static_cast<size_t>(q * static_cast<double>(values.size() - 1) + 0.5))];
}

bool Shown(const engine::GameObject* screen) { return screen && screen->activeInHierarchy(); }

}  // namespace

void RunSummary::Install(int endlessRepetitions) {
    endlessLimit_ = endlessRepetitions;
    started_ = finished_ = wasLive_ = haveFallTile_ = false;
    result_.clear();
    error_.clear();
    screen_.clear();
    lastScore_ = 0;
    landings_.clear();
    frameTimes_.clear();
    startSeconds_ = 0;
    // -1 means "has not happened"; later code tests these for >= 0, since 0 is a valid time.
    fallSeconds_ = stopSeconds_ = openedSeconds_ = -1;
    snapshot_ = ordered_json::object();
    wallStart_ = std::chrono::steady_clock::now();
    engine::FrameLoop::AddHook(engine::FramePhase::Draw, kHook, [] { Observe(); });
}

// Removes just the hook; the collected data stays, so ToJson still works afterwards.
void RunSummary::Uninstall() { engine::FrameLoop::RemoveHook(kHook); }

bool RunSummary::finished() { return finished_; }
bool RunSummary::failed() { return result_ == "failed"; }

long RunSummary::PeakMemoryKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;  // kilobytes on Linux
}

// Signed distance to the nearest beat, positive when late. With startTime 0.5, beat 0.5 and
// musicTime 2.02, k is round(3.04) = 3 and the error is 2.02 - 2.0 = 0.02 s. The result cannot
// exceed half a beat: a landing further off is measured against the neighbouring beat.
double RunSummary::GridError(double musicTime, double startTime, double beat) {
    if (beat <= 0) return 0;
    const double k = std::round((musicTime - startTime) / beat);
    return musicTime - (startTime + k * beat);
}

void RunSummary::AddFrameTime(double seconds) {
    // wasLive_ comes from the latest Observe, so loading, menus and the time after a fall stay out
    // of the frame statistics.
    if (wasLive_ && !finished_) frameTimes_.push_back(seconds);
}

void RunSummary::Finish(const std::string& result) {
    // The first result wins; later calls change neither the result nor the wall time.
    if (finished_) return;
    finished_ = true;
    result_ = result;
    wallSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart_).count();
    Snapshot();
}

// The run's counters, read from the live scene at the end.
void RunSummary::Snapshot() {
    ordered_json s = ordered_json::object();
    const GameController* controller = GameController::controller;
    const Spawner* track = Spawner::Intance;
    const Character* ball = Character::b;
    s["score"] = controller ? controller->score : 0;
    s["longestStreak"] = controller ? controller->perfectCountMax : 0;
    s["stars"] = controller ? controller->GetStars() : 0;
    // endlessMode counts the song's restarts; all but the one playing now are complete.
    const int restarts = ball && ball->ph ? ball->ph->endlessMode : 0;
    // With endlessMode at 3, two repetitions are complete; at 0 or 1 none is, which the max below
    // keeps from becoming -1.
    s["endlessReached"] = restarts > 0;
    s["endlessRepetitions"] = std::max(0, restarts - 1);
    s["diamonds"] = controller ? controller->diamond : 0;
    // The tolerance keeps a beat count that rounding left just under a whole number from losing a
    // beat.
    s["beats"] = track ? static_cast<int>(std::floor(track->Beats() + Spawner::kBeatTolerance)) : 0;
    snapshot_ = s;
}

void RunSummary::Observe() {
    if (finished_) return;
    const SongLauncher* launcher = SongLauncher::instance;
    if (launcher && launcher->state() == SongLauncher::State::Failed) {
        error_ = launcher->error();
        Finish("failed");
        return;
    }
    GameController* controller = GameController::controller;
    const Spawner* track = Spawner::Intance;
    const Character* ball = Character::b;
    if (!started_) {
        if (controller && track && ball && ball->ph && controller->game == GameStatus::LIVE) {
            started_ = wasLive_ = true;
            startSeconds_ = Time::time();
            lastScore_ = controller->score;
            // Room for a landing on every beat of every repetition, so that counting them allocates
            // nothing while the run is live.
            const double beats = track->Beats() * (std::clamp(endlessLimit_, 0, 1000) + 1);
            // With 200 beats and a limit of 2 this reserves 200 * 3 + 16 = 616 places. A beat
            // count that is not finite reserves none, and the cap bounds the memory for odd songs.
            landings_.reserve(static_cast<size_t>(std::isfinite(beats) ? std::clamp(beats + 16, 0.0, 1e6) : 0.0));
        } else {
            // The launch bounds its own waits (the catalogue, the song's download and decoding, which
            // run in real time while headless frames race ahead); the tap's wait starts once it opened.
            if (launcher && launcher->state() != SongLauncher::State::Opened) return;
            // The wait is counted from the first frame that gets here. Without a launcher it
            // begins at once.
            if (openedSeconds_ < 0) openedSeconds_ = Time::unscaledTime();
            if (Time::unscaledTime() - openedSeconds_ > kStartTimeout) {
                error_ = "the run did not start";
                Finish("failed");
            }
            return;
        }
    }
    if (!controller || !track || !ball || !ball->ph) {  // the scene went away under the run
        // A scene that closes after a fall but before an end screen still counts as a fall.
        Finish(fallSeconds_ >= 0 ? "fell" : "unfinished");
        return;
    }
    const Physics2& ph = *ball->ph;

    // Landings: the score grows by one for each accepted landing.
    if (controller->score > lastScore_) {
        const double beat = track->jumpTime;
        const double start = track->song.startTime;
        const double music = Spawner::GetMusicTime();
        // The beat clock's instant of this landing: the hop just launched ends at beginTime + trustTime.
        const double scheduled = ph.beginTime + ph.trustTime - ph.GetJumpTime();
        // Negative when that instant has already passed. Multiplying by the run's speed turns it
        // into music seconds: 0.004 s ahead at speed 1.5 adds 0.006 s to the music time.
        const double early = scheduled - Time::time();  // scaled seconds from now to that instant
        Landing landing;
        // This error includes the delay until the frame that noticed the landing; the scheduled
        // one below takes that delay out, which is why drift is computed from it.
        landing.error = GridError(music, start, beat);
        landing.scheduled = GridError(music + early * ph.timeScale, start, beat);
        landing.speed = ph.timeScale;
        landing.heard = SuperpoweredSDK::instance && SuperpoweredSDK::instance->IsPlaying();
        landing.perfect = ball->perfectStreak() > 0;
        landing.repetition = ph.endlessMode;
        // If the score rises by more than one within a frame, each point gets the same sample, so
        // the landing count still matches the score.
        for (int i = lastScore_; i < controller->score; ++i) landings_.push_back(landing);
        lastScore_ = controller->score;
    } else if (controller->score < lastScore_) {
        lastScore_ = controller->score;  // a new run was prepared
    }

    const bool live = controller->game == GameStatus::LIVE;
    // Catches the change from live to not live, and just the first one, so a fall after a continue
    // keeps the original time. The tile is looked up now, while the track still stands where the
    // ball missed it.
    if (wasLive_ && !live && fallSeconds_ < 0) {
        fallSeconds_ = Time::time();
        haveFallTile_ = AutoplayBot::NextTileX(fallTileX_);
    }
    // Must follow the fall test, which compares with the previous frame's value.
    wasLive_ = live;
    // A limit of 0 ends the run when endlessMode reaches 1, that is, at the song's first restart.
    if (live && ph.endlessMode > endlessLimit_) {
        Finish("completed");
        return;
    }
    const UIController* ui = UIController::ui;
    // The fall is not reported until a screen appears, so the delay between the two can be
    // measured. If both screens show, the results screen is named.
    if (fallSeconds_ >= 0 && ui && (Shown(ui->gameover) || Shown(ui->continueui))) {
        stopSeconds_ = Time::time();
        screen_ = Shown(ui->gameover) ? "results" : "continue";
        Finish("fell");
    }
}

// A negative repetition takes in the whole run. Without a heard landing all values stay 0, so a
// zero here does not prove good timing.
RunSummary::Timing RunSummary::TimingOf(int repetition) {
    Timing t;
    double sum = 0;
    int count = 0;
    const Landing* first = nullptr;
    for (const Landing& l : landings_) {
        // A landing before the music has (re)started has no music time to compare.
        if (!l.heard || (repetition >= 0 && l.repetition != repetition)) continue;
        // Each repetition restarts the song, so the drift is taken within one: first landing to last.
        if (!first || first->repetition != l.repetition) first = &l;
        // The drift keeps its sign and the largest distance from the first landing: from 0.002 to
        // -0.004 it is -0.006.
        const double d = l.scheduled - first->scheduled;
        if (std::abs(d) > std::abs(t.drift)) t.drift = d;
        // Kept in music seconds, while the next value is in frames: 0.01 s at speed 1.5 is 0.01 /
        // (1.5 / 60) = 0.4 of a frame. The floor on speed there avoids dividing by zero.
        t.maxError = std::max(t.maxError, std::abs(l.error));
        // One frame of play covers speed x 1/60 s of music.
        t.maxFrames = std::max(t.maxFrames, std::abs(l.error) / (std::max(l.speed, 1e-3) * kFrame));
        sum += std::abs(l.error);
        ++count;
    }
    t.meanError = count > 0 ? sum / count : 0;
    return t;
}

ordered_json RunSummary::ToJson() {
    // An early report refreshes the counters but leaves finished_ unset, so observation goes on
    // and a later Finish can still replace the result.
    if (!finished_) {
        result_ = result_.empty() ? "unfinished" : result_;
        wallSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart_).count();
        Snapshot();
    }
    ordered_json j = ordered_json::object();
    const SongLauncher* launcher = SongLauncher::instance;
    j["song"] = launcher ? launcher->song().path : "";
    j["theme"] = launcher ? launcher->theme() : -1;
    j["result"] = finished_ ? result_ : "unfinished";
    if (!error_.empty()) j["error"] = error_;
    for (auto& [key, value] : snapshot_.items()) j[key] = value;

    int perfect = 0, songLandings = 0, songPerfect = 0, unheard = 0;
    for (const Landing& l : landings_) {
        perfect += l.perfect;
        // Repetition 0 is the song's first pass, before any restart.
        if (l.repetition == 0) {
            ++songLandings;
            songPerfect += l.perfect;
        }
        unheard += !l.heard;
    }
    j["landings"] = landings_.size();
    j["perfect"] = perfect;
    j["landingsInSong"] = songLandings;
    j["perfectInSong"] = songPerfect;
    j["landingsWithoutMusic"] = unheard;
    Timing all = TimingOf(-1), song = TimingOf(0);
    j["landingErrorMaxMs"] = Milliseconds(all.maxError);
    j["landingErrorMeanMs"] = Milliseconds(all.meanError);
    j["landingErrorMaxFrames"] = std::round(all.maxFrames * 1000) / 1000;
    j["driftMs"] = Milliseconds(all.drift);
    j["songLandingErrorMaxFrames"] = std::round(song.maxFrames * 1000) / 1000;
    j["songDriftMs"] = Milliseconds(song.drift);
    if (fallSeconds_ >= 0) {
        j["fallSeconds"] = fallSeconds_ - startSeconds_;  // from the tap
        if (haveFallTile_) j["fallTileX"] = fallTileX_;
    }
    if (stopSeconds_ >= 0) {
        // stopSeconds_ is set only after a fall was recorded, so this difference has both of its
        // ends.
        j["gameStopAfterFallSeconds"] = stopSeconds_ - fallSeconds_;
        j["screen"] = screen_;
    }
    j["frames"] = Time::frameCount();
    j["simulatedSeconds"] = Time::unscaledTime();
    j["wallSeconds"] = wallSeconds_;
    // Simulated seconds per real second: 120 simulated in 4 real gives 30.
    j["speed"] = wallSeconds_ > 0 ? std::round(Time::unscaledTime() / wallSeconds_) : 0.0;
    j["frameMsMedian"] = Milliseconds(Percentile(frameTimes_, 0.5));
    j["frameMsP99"] = Milliseconds(Percentile(frameTimes_, 0.99));
    // max_element on an empty list returns end(), which must not be dereferenced, so a run that
    // never went live reports 0.
    j["frameMsMax"] =
        Milliseconds(frameTimes_.empty() ? 0 : *std::max_element(frameTimes_.begin(), frameTimes_.end()));
    j["peakMemoryKb"] = PeakMemoryKb();
    return j;
}
