/*
 * Answers driver commands with JSON built from the song catalogue's live state and from the data
 * folder on disk. The catalogue answers go through one accessor that turns a missing catalogue
 * into a command error, while the file listing walks the folder anew on each call.
 */
#include "app/ContentCommands.h"

#include <filesystem>

#include "engine/platform/Application.h"
#include "engine/platform/DriverCommands.h"
#include "game/content/RemoteFilesData.h"
#include "game/data/CoreData.h"

using engine::DriverCommands;
using engine::DriverError;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// A status without a case of its own is reported as NONE, so a new one needs a case to show up
// under its name.
const char* StatusName(RemoteFilesData::FILE_DATA_STATUS status) {
    switch (status) {
        case RemoteFilesData::FILE_DATA_STATUS::NEED_UPDATE:
            return "NEED_UPDATE";
        case RemoteFilesData::FILE_DATA_STATUS::ERROR:
            return "ERROR";
        case RemoteFilesData::FILE_DATA_STATUS::READY:
            return "READY";
        default:
            return "NONE";
    }
}

RemoteFilesData& Catalogue() {
    if (!RemoteFilesData::instance) throw DriverError("there is no song catalogue");
    return *RemoteFilesData::instance;
}

json CatalogueState() {
    RemoteFilesData& files = Catalogue();
    // Asked before the other fields are read, so that they show the state after any check this
    // call starts.
    const bool ready = files.IsReady();
    return {{"ready", ready},
            {"checked", files.isCheckedVersions},
            {"songs", files.songList().size()},
            {"ownSongs", files.localSongList().size()}};
}

// The same keys come back whether or not a download is running, so a script can poll them without
// testing for missing ones.
json Download() {
    RemoteFilesData& files = Catalogue();
    return {{"song", files.downloadingSong()},    {"status", StatusName(files.currentFileStatus)},
            {"running", files.IsDownloading()},   {"progress", files.GetProgress()},
            {"resumed", files.GetResumedBytes()}, {"error", files.GetError()}};
}

// Song files ("*.mp3") with their sizes and stored versions; partial downloads apart.
json Files() {
    json songs = json::array();
    json partial = json::array();
    // With an error code the iterator starts at its end when the folder cannot be opened, which
    // gives two empty lists instead of an exception.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(engine::Application::persistentDataPath(), ec)) {
        if (!entry.is_regular_file(ec)) continue;
        std::string name = entry.path().filename().string();
        const auto size = entry.file_size(ec);
        constexpr std::string_view kPartial = ".partial";
        // The leading dot and the ending are cut off: ".abc.mp3.partial" has 16 characters, 16 - 1
        // - 8 = 7 are kept, and the song is "abc.mp3".
        if (name.starts_with('.') && name.ends_with(kPartial))
            partial.push_back({{"song", name.substr(1, name.size() - 1 - kPartial.size())}, {"bytes", size}});
        else if (!name.starts_with('.') && name.ends_with(".mp3"))
            songs.push_back({{"name", name}, {"size", size}, {"version", CoreData::GetSongVersion(name)}});
    }
    return {{"files", songs}, {"partial", partial}};
}

}  // namespace

// The handlers capture nothing and look the catalogue up when called, so registering may come
// before it exists.
void ContentCommands::Register() {
    DriverCommands::Register("catalogue", [](const DriverCommands::Args&) { return CatalogueState(); });
    DriverCommands::Register("download", [](const DriverCommands::Args&) { return Download(); });
    DriverCommands::Register("files", [](const DriverCommands::Args&) { return Files(); });
}
