/*
 * Gives the driver a JSON view of the current run and a switch for its tutorial flag. The state is
 * gathered anew on each request from the game's global objects, and each object that does not
 * exist yet simply leaves its keys out. A request that cannot be met throws DriverError instead of
 * returning a partial answer.
 */
#include "app/autoplay/RunCommands.h"

#include "engine/core/Time.h"
#include "engine/platform/DriverCommands.h"
#include "game/audio/SuperpoweredSDK.h"
#include "game/data/Configuration.h"
#include "game/data/CoreData.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/Spawner.h"

using engine::DriverCommands;
using engine::DriverError;
using nlohmann::json;

namespace {

// Statuses other than LIVE and P_DIE are reported as DIE.
const char* StatusName(GameStatus status) {
    switch (status) {
        case GameStatus::LIVE:
            return "LIVE";
        case GameStatus::P_DIE:
            return "P_DIE";
        default:
            return "DIE";
    }
}

// Callers must treat a missing key as "that object is absent", not as zero: without a music
// object, for example, there is neither musicTime nor musicPlaying.
json RunState() {
    json state = {{"timeScale", engine::Time::timeScale()}};
    if (CoreData::instance) state["balance"] = CoreData::instance->GetDiamonds();
    if (Configuration::instance) state["tutorial"] = Configuration::instance->isTutorial;
    if (const GameController* game = GameController::controller) {
        state["status"] = StatusName(game->game);
        state["score"] = game->score;
        state["diamond"] = game->diamond;
        state["replayCount"] = game->replayCount;
        state["stars"] = game->GetStars();
        state["pauseTime"] = game->pauseTime;
    }
    if (const Spawner* track = Spawner::Intance) {
        state["song"] = track->song.path;
        state["bmp"] = track->bmp;
        state["startTime"] = track->song.startTime;
        state["savedMusicTime"] = track->savedMusicTime;
        // The beat count depends on a positive beat length, so the key stays out until jumpTime is
        // set.
        if (track->jumpTime > 0) state["beats"] = track->Beats();
    }
    if (const SuperpoweredSDK* music = SuperpoweredSDK::instance) {
        state["musicTime"] = music->GetPosition();
        state["musicPlaying"] = music->IsPlaying();
    }
    return state;
}

}  // namespace

void RunCommands::Register() {
    DriverCommands::Register("run", [](const DriverCommands::Args&) {
        // The settings or the track alone are not enough for an answer; the game controller must
        // exist.
        if (!GameController::controller) throw DriverError("no run: the game scene is not open");
        return RunState();
    });
    // A direct start is never the tutorial run; this makes the open run one (or not).
    DriverCommands::Register("tutorial", [](const DriverCommands::Args& a) {
        const std::string& what = DriverCommands::Arg(a, 0, "on|off");
        // The match is exact, so "On" or "1" is refused and the flag keeps its value.
        if (what != "on" && what != "off") throw DriverError("tutorial needs on or off");
        if (!Configuration::instance) throw DriverError("no settings object yet");
        Configuration::instance->isTutorial = what == "on";
        // The reply reads the flag back from the settings object rather than echoing the argument.
        return json{{"tutorial", Configuration::instance->isTutorial}};
    });
}
