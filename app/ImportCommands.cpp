/*
 * Lets a driver script watch an own-song import and wait for its end. The import command goes
 * either to State, which reads the open FileSelector, or to Wait, which lets real time or frames
 * pass and then answers with State as well. The browser may close during a wait, so its instance
 * is looked up anew at each check instead of being held.
 */
#include "app/ImportCommands.h"

#include <chrono>
#include <cmath>
#include <thread>

#include "app/AppRuntime.h"
#include "app/Driver.h"
#include "engine/core/GameObject.h"
#include "engine/platform/DriverCommands.h"
#include "engine/ui/Text.h"
#include "game/content/SongCatalog.h"
#include "game/import/FileSelector.h"
#include "game/import/FileSelectorItem.h"

using engine::DriverCommands;
using engine::DriverError;
using nlohmann::json;

namespace {

// The object's path from its root, as click and query take it.
std::string PathOf(const engine::GameObject& object) {
    // Built from the object upwards, each parent put in front: "Row", then "List/Row", then
    // "Canvas/List/Row".
    std::string path = object.name;
    for (const engine::Transform* t = object.transform().parent(); t; t = t->parent())
        path = t->gameObject()->name + "/" + path;
    return path;
}

// Asks for the whole hierarchy, so an active object under an inactive parent counts as hidden, as
// does null.
bool Shown(const engine::GameObject* object) { return object && object->activeInHierarchy(); }

json OwnSongs() {
    json songs = json::array();
    if (const SongCatalog* catalog = SongCatalog::current())
        for (const Item& song : catalog->localSongList())
            songs.push_back(
                {{"path", song.path}, {"name", song.name}, {"bmp", song.bmp}, {"startTime", song.startTime}});
    return songs;
}

json State() {
    const FileSelector* browser = FileSelector::instance;
    // With no browser the answer has only `open` and `ownSongs`; a script has to look at `open`
    // before it reads the other keys.
    if (!browser) return {{"open", false}, {"ownSongs", OwnSongs()}};
    json rows = json::array();
    for (FileSelectorItem* row : browser->rows())
        rows.push_back({{"name", row->gameObject()->name},
                        {"title", row->title ? row->title->text : ""},
                        {"path", row->path()},
                        {"folder", row->type() == FileSelectorItem::ITEM_TYPE::FOLDER},
                        {"click", PathOf(*row->gameObject()) + "/Card"}});
    return {{"open", true},
            {"folder", browser->currentFolder},
            {"roots", browser->roots()},
            {"up", Shown(browser->upButton) ? PathOf(*browser->upButton) + "/Card" : ""},
            {"rows", rows},
            {"confirm", Shown(browser->confirmObj)},
            {"text", browser->confirmText ? browser->confirmText->text : ""},
            {"buttons", Shown(browser->confirmButtons) ? PathOf(*browser->confirmButtons) : ""},
            {"importing", browser->importing()},
            {"progress", browser->importProgress()},
            {"ownSongs", OwnSongs()}};
}

// Until the running import has ended, at most SECONDS of real time: while the worker reads the file
// no frame passes; otherwise frames go on (the import's own steps and the closing of the popup).
json Wait(const DriverCommands::Args& args) {
    const double seconds = DriverCommands::NumberArg(args, 1, "SECONDS");
    // NaN passes both comparisons, hence isfinite. A wait of 0 is allowed and simply fails if an
    // import is running.
    if (!std::isfinite(seconds) || seconds < 0 || seconds > 600) throw DriverError("import wait needs seconds 0..600");
    // A steady clock keeps the limit right even if the system time is changed meanwhile.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // A browser that has gone counts as no import running, so the loop ends instead of reading a
    // null instance.
    auto importing = [] { return FileSelector::instance && FileSelector::instance->importing(); };
    while (importing() && std::chrono::steady_clock::now() < deadline) {
        // The short sleep keeps this thread from spinning while the worker is busy.
        if (FileSelector::instance->analysing())
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        else
            AppRuntime::StepFrame(Driver::kFrameSeconds);
    }
    // Asked again rather than judged by the clock, so an import that ended right at the deadline
    // still succeeds.
    if (importing()) throw DriverError("the import did not end within " + DriverCommands::Arg(args, 1, "SECONDS") + " s");
    return State();
}

}  // namespace

void ImportCommands::Register() {
    DriverCommands::Register("import", [](const DriverCommands::Args& args) {
        if (args.empty()) return State();
        if (DriverCommands::Arg(args, 0, "wait") == "wait") return Wait(args);
        throw DriverError("import takes nothing or wait SECONDS");
    });
}
