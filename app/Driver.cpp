/*
 * Runs the game from lines of text: each non-blank line is handed over as a command and answered
 * with one line of JSON. Reading a line runs no frames by itself; the commands here that need game
 * time step it through AdvanceFrames, by the same fixed step each time, so a script decides how
 * far the game moves. Handlers refuse bad input by throwing DriverError. RegisterCoreCommands has
 * to come before Run, which only reads lines, passes them on and watches for a quit.
 */
#include "app/Driver.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <string>
#include <thread>

#include "app/AppRuntime.h"
#include "app/ContentCommands.h"
#include "app/HomeCommands.h"
#include "app/ImportCommands.h"
#include "app/SettingsCommands.h"
#include "app/RewardCommands.h"
#include "app/LookCommands.h"
#include "app/ShopCommands.h"
#include "app/autoplay/RunCommands.h"
#include "app/autoplay/SongLauncher.h"
#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/DriverCommands.h"
#include "engine/platform/Toast.h"
#include "engine/services/Services.h"
#include "engine/ui/UiDriverCommands.h"
#include "engine/storage/Prefs.h"
#include "game/ui/shell/SceneFader.h"

using namespace engine;
using nlohmann::json;
using Args = DriverCommands::Args;

namespace {

// Set by the quit command and tested by Run, apart from the quit the application itself can
// request. Nothing sets it back, so a second Run in the same process would return at once.
bool quitRequested = false;
constexpr int kPlayRealSeconds = 20;  // a launch's download and decoding, at most
// The time the replaced clock reports. The clock callback captures nothing and reads this
// variable, so it has to live outside the function that installs it.
DateTime manualClock;

// While a scene transition waits on a download or the decoder, which run in real time, frames
// leave a little real time between them, so a wait of a few seconds lets the transition end.
void AdvanceFrames(long long count) {
    // A quit ends the loop early, so fewer frames than asked for may have run.
    for (long long i = 0; i < count && !Application::quitRequested(); ++i) {
        AppRuntime::StepFrame(Driver::kFrameSeconds);
        // Tested after each frame, since a frame can start or end the transition. At 2 ms each,
        // 1000 animated frames leave at least 2 s of real time.
        if (SceneFader::instance && SceneFader::instance->isAnimated)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

json FrameState() { return {{"frame", Time::frameCount()}, {"time", Time::unscaledTime()}}; }

// Normalized screen coordinates (0..1 from the bottom-left) to pixels.
Vec2 PointerArg(const Args& args) {
    double x = DriverCommands::NumberArg(args, 0, "x (0..1)");
    double y = DriverCommands::NumberArg(args, 1, "y (0..1)");
    if (x < 0 || x > 1 || y < 0 || y > 1) throw DriverError("coordinates are normalized: 0..1");
    // On a 540x960 screen, 0.5 0.25 becomes the pixel position 270, 240.
    return {static_cast<float>(x * Screen::width()), static_cast<float>(y * Screen::height())};
}

// Any object by its path from a root, active or not.
GameObject* FindAny(const std::string& path) {
    // "Hud/Panel/Ok" splits into the root "Hud" and the rest "Panel/Ok"; without a slash the whole
    // text is the root's name.
    size_t slash = path.find('/');
    std::string rootName = path.substr(0, slash);
    for (GameObject* root : World::roots()) {
        if (root->name != rootName) continue;
        if (slash == std::string::npos) return root;
        // Roots can share a name, so when the rest of the path is not under this one the search
        // goes on with the next.
        if (Transform* t = root->transform().Find(path.substr(slash + 1))) return t->gameObject();
    }
    return nullptr;
}

// Describes the object and, by calling itself, everything below it. The "tag" key is left out for
// "Untagged" and "children" for an object without any, so a reader must allow for both being
// missing.
json Tree(GameObject* object) {
    json components = json::array();
    for (auto& c : object->components()) components.push_back(c->typeName());
    json node = {{"name", object->name},
                 {"active", object->activeInHierarchy()},
                 {"activeSelf", object->activeSelf()},
                 {"components", components}};
    if (object->tag != "Untagged") node["tag"] = object->tag;
    if (object->transform().childCount() > 0) {
        json children = json::array();
        for (Transform* child : object->transform().children()) children.push_back(Tree(child->gameObject()));
        node["children"] = children;
    }
    return node;
}

json PrefValue(const std::string& key) {
    // An empty type means that the key is not stored; the answer then has "exists" false and
    // neither type nor value. Otherwise the type picks the matching getter, whose default is just
    // a filler.
    std::string type = Prefs::TypeOf(key);
    json answer = {{"key", key}, {"exists", !type.empty()}};
    if (!type.empty()) answer["type"] = type;
    if (type == "int") answer["value"] = Prefs::GetInt(key, 0);
    if (type == "float") answer["value"] = Prefs::GetFloat(key, 0);
    if (type == "string") answer["value"] = Prefs::GetString(key, "");
    return answer;
}

void UseManualClock(const DateTime& at) {
    // The time is stored before the callback is installed, so the clock never reports an older
    // value.
    manualClock = at;
    DateTime::SetClock([] { return manualClock; });
}

}  // namespace

// Fills the command table that Run depends on. Handlers that step the game mostly end with
// FrameState, so a script can see which frame and time it has reached.
void Driver::RegisterCoreCommands() {
    Services::RegisterDriverCommands();
    UiDriverCommands::Register();  // click, and the query that also reads UI state
    RunCommands::Register();       // run, tutorial
    ContentCommands::Register();   // catalogue, download, files
    HomeCommands::Register();      // home, songs, scroll
    ShopCommands::Register();      // shop, balls, themes
    ImportCommands::Register();    // import, import wait
    SettingsCommands::Register();  // settings, sync, synctap
    RewardCommands::Register();    // rewards, achievements
    LookCommands::Register();      // uirects
    DriverCommands::Register("frames", [](const Args& a) {
        double n = DriverCommands::NumberArg(a, 0, "N");
        // Numbers arrive as doubles, so a fraction such as 2.5 has to be refused explicitly before
        // the cast would cut it off.
        if (n < 0 || n > 1e7 || n != std::floor(n))
            throw DriverError("frames needs a whole number 0..10000000");
        AdvanceFrames(static_cast<long long>(n));
        return FrameState();
    });
    DriverCommands::Register("wait", [](const Args& a) {
        double s = DriverCommands::NumberArg(a, 0, "SECONDS");
        if (s < 0 || s > 86400) throw DriverError("wait needs seconds 0..86400");
        // Part of a frame counts as a whole one: at 1/60 s a frame, 0.01 s is 0.6 of a frame and
        // runs 1. Taking off 1e-9 first keeps rounding noise from adding a frame, so 60.0000000001
        // still gives 60, and 0 s gives none.
        AdvanceFrames(static_cast<long long>(std::ceil(s / kFrameSeconds - 1e-9)));
        return FrameState();
    });
    // Frames until the object at PATH is active, at most SECONDS of them; the wait is an error
    // when it never shows, so a script can step to a screen without knowing when it comes.
    DriverCommands::Register("waitfor", [](const Args& a) {
        double s = DriverCommands::NumberArg(a, 0, "SECONDS");
        if (s < 0 || s > 86400) throw DriverError("waitfor needs seconds 0..86400");
        const std::string path = DriverCommands::RestOf(a, 1);
        if (path.empty()) throw DriverError("waitfor needs SECONDS PATH");
        // Looks the object up afresh on every test, because frames in between can create or
        // destroy it and a kept pointer could go stale.
        const auto shown = [&] {
            GameObject* o = UiDriverCommands::FindAny(path);
            return o && o->activeInHierarchy();
        };
        const long long limit = static_cast<long long>(std::ceil(s / kFrameSeconds - 1e-9));
        long long frames = 0;
        for (; !shown(); ++frames) {
            // The limit is tested only after the object was looked for, so one that appears in the
            // very last frame still counts. With 0 seconds there is one look and no frame.
            if (frames >= limit || Application::quitRequested())
                throw DriverError(path + " did not show within " + DriverCommands::Arg(a, 0, "SECONDS") +
                                  " s");
            AdvanceFrames(1);
        }
        json answer = FrameState();
        answer["waited"] = static_cast<double>(frames) * kFrameSeconds;
        return answer;
    });
    // Real time without frames: lets transfers and decodes on worker threads finish.
    DriverCommands::Register("sleep", [](const Args& a) {
        double s = DriverCommands::NumberArg(a, 0, "SECONDS");
        if (s < 0 || s > 10) throw DriverError("sleep needs seconds 0..10");
        std::this_thread::sleep_for(std::chrono::duration<double>(s));
        return FrameState();
    });
    DriverCommands::Register("down", [](const Args& a) {
        // The event is only queued; the frame after it gives the game a chance to act on it before
        // the answer goes out.
        Input::QueuePointerDown(PointerArg(a));
        AdvanceFrames(1);
        return FrameState();
    });
    DriverCommands::Register("move", [](const Args& a) {
        Input::QueuePointerMove(PointerArg(a));
        AdvanceFrames(1);
        return FrameState();
    });
    DriverCommands::Register("up", [](const Args&) {
        // Takes no coordinates: the finger lifts wherever the pointer is, so a drag ends where the
        // last move left it.
        Input::QueuePointerUp(Input::mousePosition());
        AdvanceFrames(1);
        return FrameState();
    });
    DriverCommands::Register("tap", [](const Args& a) {
        Vec2 p = PointerArg(a);
        // Press and release are queued together before any frame runs, and two frames follow
        // instead of the one that down, move and up get.
        Input::QueuePointerDown(p);
        Input::QueuePointerUp(p);
        AdvanceFrames(2);
        return FrameState();
    });
    DriverCommands::Register("back", [](const Args&) {
        Input::QueueBackKey();
        AdvanceFrames(1);
        return FrameState();
    });
    DriverCommands::Register("app", [](const Args& a) {
        const std::string& what = DriverCommands::Arg(a, 0, "pause|resume");
        if (what != "pause" && what != "resume") throw DriverError("app needs pause or resume");
        // Runs no frame. The pause callback set in AppRuntime::Start cancels a held pointer, so a
        // drag interrupted by a pause needs a new down after the resume.
        Application::RaisePause(what == "pause");
        return json{{"paused", Application::isPaused()}};
    });
    DriverCommands::Register("clock", [](const Args& a) {
        const std::string& what = DriverCommands::Arg(a, 0, "set|advance|system");
        if (what == "set") {
            auto at = DateTime::TryParse(DriverCommands::RestOf(a, 1));
            if (!at) throw DriverError("clock set needs a date and time like 2026-12-29T22:00:00");
            UseManualClock(*at);
        } else if (what == "advance") {
            double s = DriverCommands::NumberArg(a, 1, "SECONDS");
            // Starts from whatever clock is in force, the system's or a set one: after a set to
            // 22:00:00, advancing 3600 gives 23:00:00. From then on the clock stands still, since
            // frames do not move it, until the next clock command.
            UseManualClock(DateTime::Now().AddSeconds(s));
        } else if (what == "system") {
            DateTime::ResetClock();
        } else {
            throw DriverError("clock needs set, advance or system");
        }
        return json{{"now", DateTime::Now().ToIsoString()}};
    });
    DriverCommands::Register("tree", [](const Args& a) {
        json roots = json::array();
        if (a.empty()) {
            for (GameObject* root : World::roots()) roots.push_back(Tree(root));
        } else {
            std::string path = DriverCommands::RestOf(a, 0);
            GameObject* object = FindAny(path);
            if (!object) throw DriverError("no object at " + path);
            roots.push_back(Tree(object));
        }
        return json{{"scene", SceneManager::activeSceneName()}, {"objects", roots}};
    });
    DriverCommands::Register("prefs", [](const Args& a) {
        // With a key the answer holds its type and existence as well; without one, only the plain
        // values of all keys.
        if (!a.empty()) return PrefValue(DriverCommands::RestOf(a, 0));
        json all = json::object();
        // A key whose type is none of the three that PrefValue reads shows up as null.
        for (const std::string& key : Prefs::Keys()) all[key] = PrefValue(key)["value"];
        return json{{"prefs", all}};
    });
    DriverCommands::Register("setpref", [](const Args& a) {
        const std::string& key = DriverCommands::Arg(a, 0, "KEY");
        const std::string& type = DriverCommands::Arg(a, 1, "int|float|string");
        if (type == "int") {
            double v = DriverCommands::NumberArg(a, 2, "VALUE");
            // A double holds every 32-bit integer exactly, so these tests are exact, and the
            // bounds keep the cast to int defined.
            if (v != std::floor(v) || v < INT32_MIN || v > INT32_MAX) throw DriverError("not a whole number");
            Prefs::SetInt(key, static_cast<int>(v));
        } else if (type == "float") {
            Prefs::SetFloat(key, static_cast<float>(DriverCommands::NumberArg(a, 2, "VALUE")));
        } else if (type == "string") {
            Prefs::SetString(key, DriverCommands::RestOf(a, 2));
        } else {
            throw DriverError("setpref needs the type int, float or string");
        }
        // Read back from the store instead of repeating the input, so a float shows the value left
        // after narrowing from double.
        json answer = PrefValue(key);
        answer["saved"] = Prefs::Save();  // false while the store cannot be written
        return answer;
    });
    DriverCommands::Register("log", [](const Args&) { return json{{"lines", Log::TakeRecent()}}; });
    DriverCommands::Register("toast", [](const Args&) {
        return json{{"text", Toast::isShowing() ? Toast::text() : std::string()},
                    {"seconds", Toast::remainingSeconds()}};
    });
    DriverCommands::Register("scene", [](const Args& a) {
        const std::string& name = DriverCommands::Arg(a, 0, "NAME");
        if (!SceneManager::LoadScene(name)) throw DriverError("no scene named " + name);
        AdvanceFrames(1);
        return json{{"scene", SceneManager::activeSceneName()}};
    });
    // Starts a run of a song as --song does, and returns once its game scene shows (or it failed).
    // Song ids are file names and may hold blanks: a last word that is a whole number is the theme.
    DriverCommands::Register("play", [](const Args& a) {
        if (a.empty()) throw DriverError("play needs SONG_ID [THEME]");
        Args words = a;
        int theme = -1;
        const std::string& last = words.back();
        // The word counts as a theme only when another comes before it: "play 7" starts the song
        // "7". A title ending in a number needs the theme spelled out, as in "play Track 12 0",
        // which gives "Track 12" in theme 0; plain "play Track 12" is refused because 12 is no
        // theme.
        if (words.size() > 1 && !last.empty() && last.find_first_not_of("0123456789") == std::string::npos) {
            if (last.size() > 1 || last[0] > '7') throw DriverError("play needs a theme 0..7");
            // last refers into words, so the digit has to be read before pop_back removes the
            // string.
            theme = last[0] - '0';
            words.pop_back();
        }
        const std::string id = DriverCommands::RestOf(words, 0);
        SongLauncher* launcher = SongLauncher::Begin(id, theme);
        // The launch waits at most 3.5 s for the catalogue, then the fader for the song's download and
        // decoding, which run in real time.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kPlayRealSeconds);
        while (std::chrono::steady_clock::now() < deadline && !Application::quitRequested()) {
            if (launcher->state() == SongLauncher::State::Failed) throw DriverError(launcher->error());
            // Opened alone does not end the wait; the active scene must also carry the launcher's
            // theme, for example "Theme3" for theme 3.
            if (launcher->state() == SongLauncher::State::Opened &&
                SceneManager::activeSceneName() == "Theme" + std::to_string(launcher->theme()))
                break;
            AdvanceFrames(1);
        }
        // The loop can end by its break, by the deadline or by a quit, so the state has to be
        // tested once more.
        if (launcher->state() != SongLauncher::State::Opened)
            throw DriverError("the song did not start in time");
        return json{{"scene", SceneManager::activeSceneName()},
                    {"song", launcher->song().path},
                    {"theme", launcher->theme()}};
    });
    // Asks the scene fader for a change of scene as the game's own buttons do, and answers after one
    // frame; the transition then runs over the next frames ("fade Home", "fade Theme3 SONG_ID").
    DriverCommands::Register("fade", [](const Args& a) {
        if (a.empty()) throw DriverError("fade needs SCENE [SONG]");
        SceneFader* fader = SceneFader::instance;
        if (!fader) throw DriverError("there is no scene fader");
        // Checked before the fader is touched, so an unknown name gives an error and starts no
        // transition.
        if (!SceneManager::IsRegistered(a[0])) throw DriverError("no scene named " + a[0]);
        const std::string song = a.size() > 1 ? DriverCommands::RestOf(a, 1) : "";
        // Must be read before FadeTo, because afterwards isAnimated may already describe the
        // transition asked for here.
        const bool accepted = !fader->isAnimated;
        fader->FadeTo(a[0], song);
        AdvanceFrames(1);
        return json{{"accepted", accepted},
                    {"animating", fader->isAnimated},
                    {"scene", SceneManager::activeSceneName()}};
    });
    DriverCommands::Register("quit", [](const Args&) {
        // Only sets the flag: Run still writes this command's empty answer and stops when it tests
        // the flag again.
        quitRequested = true;
        return json::object();
    });
}

int Driver::Run(std::istream& in, std::ostream& out) {
    std::string line;
    // Both quit flags are tested before getline, so after a quit the loop does not block waiting
    // for another line. End of input ends it too.
    while (!quitRequested && !Application::quitRequested() && std::getline(in, line)) {
        // getline removes only the newline, so input with Windows line ends would otherwise leave
        // a carriage return on the last word.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Blank lines get no answer, so a script that pairs answers with commands must not count
        // them.
        if (line.find_first_not_of(" \t") == std::string::npos) continue;
        // Indent -1 keeps the answer on one line. The replace handler puts a substitute character
        // where text is not valid UTF-8, which a file name can be, where dump would otherwise
        // throw. The flush lets a program waiting at the other end of a pipe see each answer at
        // once.
        out << DriverCommands::Run(line).dump(-1, ' ', false,
                                              nlohmann::ordered_json::error_handler_t::replace)
            << '\n'
            << std::flush;
    }
    return 0;
}
