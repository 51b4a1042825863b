/*
 * Fetches, stores and serves the song catalogue, the language table and the song files. IsReady is
 * polled at start-up and triggers CheckVersions once, which starts the downloads as routines and
 * reads the own songs directly. For a song, a caller asks IsNewData and, if told so, calls
 * PrepareRemoteData; downloads and package copies both end in OnSongDownloaded. The latest
 * transfer is shared through _webRequest, downloadingSong_ and downloadId_, which the progress and
 * error getters and the completion check rely on.
 */
#include "game/content/RemoteFilesData.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "game/audio/SuperpoweredSDK.h"
#include "game/content/CatalogueReader.h"
#include "game/content/LocalSongFile.h"
#include "game/content/LocalizationManager.h"
#include "game/content/UrlText.h"
#include "game/data/utils/VersionText.h"
#include "game/data/Configuration.h"
#include "game/data/CoreData.h"
#include "game/data/RemoteVariables.h"
#include "game/data/Util.h"
#include "game/data/utils/FileUtilities.h"
#include "game/data/utils/KeepFirstInstance.h"

namespace fs = std::filesystem;
using engine::Application;
using engine::Log;
using engine::WebRequest;
using Velmora::Utils::FileUtilities;

namespace {

constexpr const char* kTag = "Pondrel RemoteFilesData.";

// Both bounds are allowed. A maxDataBytes of 512 lies below 1024, so a warning is logged and 5 MiB
// is used; the field itself is not changed.
template <typename T>
T InRange(T value, T low, T high, T fallback, const char* name) {
    if (value >= low && value <= high) return value;
    Log::Warning(std::string(kTag) + "limits ex: " + name + " out of range; using the default");
    return fallback;
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "";
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

/* SongCatalog */

void RemoteFilesData::onSongListLoaded(std::function<void()> listener) {
    listeners_.push_back(std::move(listener));
}

void RemoteFilesData::ReplaceSongList(std::vector<Item> songs) {
    // The new list is in place before the listeners run, so they can read it straight away.
    songs_ = std::move(songs);
    auto copy = listeners_;  // a listener may subscribe another
    for (auto& listener : copy)
        if (listener) listener();
}

/* START-UP */

bool RemoteFilesData::IsReady() {
    // The version comparison and the addresses come from these variables, so nothing may start
    // before they are loaded.
    if (!RemoteVariables::loaded) return false;
    if (!isCheckedVersions) CheckVersions();
    return !songs_.empty();
}

void RemoteFilesData::CheckVersions() {
    // Set before the work starts, so that the next frame's IsReady does not launch the downloads a
    // second time.
    isCheckedVersions = true;
    StartRoutine(DownloadConfig());
    // The catalogue is fetched on each run of this check, the language table only when the stored
    // version is older than the announced one.
    if (Velmora::Utils::VersionText::Compare(Configuration::GetLanguageVersion(),
                                             RemoteVariables::LanguageVersion) < 0)
        StartRoutine(DownloadLanguage());
    LoadSongLocal();
}

// The request is already sent when it is returned; callers only have to await it. The size limit
// and the low-speed limit keep a huge or stalled answer from holding up the start.
WebRequest RemoteFilesData::DataRequest(const std::string& address) const {
    WebRequest request = WebRequest::Get(address);
    request.SetMaxBytes(InRange<std::uint64_t>(maxDataBytes, 1024, 256ull << 20, 5ull << 20, "maxDataBytes"));
    request.SetLowSpeedLimit(InRange<long>(lowSpeedBytes, 1, 1 << 20, 1024, "lowSpeedBytes"),
                             InRange<long>(lowSpeedSeconds, 1, 600, 15, "lowSpeedSeconds"));
    request.Send();
    return request;
}

engine::Routine RemoteFilesData::DownloadConfig() {
    WebRequest request = DataRequest(RemotePath(configFileName));
    co_await request;
    std::string body = request.error().empty() ? request.text() : std::string();
    if (!request.error().empty()) {
        Log::Warning(std::string(kTag) + "DownloadConfig ex: " + request.error());
    } else if (!LoadCatalogueText(body)) {
        // The order of these branches matters: text is saved only after it has yielded songs, and
        // the version moves only after the save. LoadConfigData uses that version to decide
        // whether to read the saved file.
        Log::Warning(std::string(kTag) + "DownloadConfig ex: the catalogue lists no usable song");
    } else if (SaveLocalFile(configFileName, body)) {
        Configuration::SetDataVersion(RemoteVariables::DataVersion);
    }
    // Falls back to the stored or built-in catalogue only when there is no list at all; a failed
    // download leaves an existing list alone.
    if (songs_.empty()) LoadConfigData();
}

engine::Routine RemoteFilesData::DownloadLanguage() {
    WebRequest request = DataRequest(RemotePath(languageFileName));
    co_await request;
    if (!request.error().empty()) {
        Log::Warning(std::string(kTag) + "DownloadLanguage ex: " + request.error());
        co_return;
    }
    std::string text = request.text();
    // The new table is used even if saving it fails. The stored version then stays old, so the
    // next start's check can fetch the table again.
    if (LocalizationManager::instance) LocalizationManager::instance->GetDictionary(text);
    if (SaveLocalFile(languageFileName, text))
        Configuration::SetLanguageVersion(RemoteVariables::LanguageVersion);
}

bool RemoteFilesData::LoadCatalogueText(const std::string& json) {
    // Text that is rejected here or yields no songs leaves the current list untouched and raises
    // no event.
    if (!CatalogueReader::IsJsonArrayWithEntries(json)) return false;
    std::vector<Item> songs = CatalogueReader::Parse(json);
    if (songs.empty()) return false;
    ReplaceSongList(std::move(songs));
    return true;
}

std::vector<Item> RemoteFilesData::ParseCatalogue(const std::string& json) {
    return CatalogueReader::Parse(json);
}

bool RemoteFilesData::IsSafeSongId(const std::string& id) { return CatalogueReader::IsSafeSongId(id); }

void RemoteFilesData::LoadConfigData() {
    std::string text;
    // A stored version equal to the default means that no downloaded catalogue is preferred, so
    // the built-in one is read. The same happens when the saved file is missing or empty.
    if (Configuration::GetDataVersion() != RemoteVariables::DefaultDataVersion)
        text = LoadFile(configFileName);
    if (text.empty()) text = ReadText(Application::streamingAssetsPath() + "/Sound/" + configFileName);
    if (!LoadCatalogueText(text))
        Log::Warning(std::string(kTag) + "LoadConfigData ex: no song in the catalogue");
}

/* SONG FILES */

bool RemoteFilesData::IsNewData(const std::string& song) {
    // The return value and the status go together: true with NEED_UPDATE for an outdated file,
    // true with NONE for an absent one, false with READY for a usable one, false with ERROR for a
    // refused id, and false with NONE while a package copy has been started.
    currentFileStatus = FILE_DATA_STATUS::NONE;
    if (!IsSafeSongId(song)) {
        currentFileStatus = FILE_DATA_STATUS::ERROR;
        copyError_ = "the song id is not a plain file name";
        return false;
    }
    if (FileUtilities::IsFileExist(LocalPath(song), true)) {
        const Item* entry = FindSong(song);
        // With version 1 stored and 2 in the catalogue, the file is outdated. A song that the
        // catalogue does not list is taken as it is.
        if (entry && CoreData::GetSongVersion(song) < entry->version) {
            currentFileStatus = FILE_DATA_STATUS::NEED_UPDATE;
            return true;
        }
        currentFileStatus = FILE_DATA_STATUS::READY;
        return false;
    }
    if (IsShipped(song)) {
        // The caller has nothing to download; the copy sets the status itself when it ends.
        StartRoutine(CopyFromPackage(song));
        return false;
    }
    return true;
}

// An empty alreadySongs counts every song as shipped.
bool RemoteFilesData::IsShipped(const std::string& song) const {
    return alreadySongs.empty() ||
           std::find(alreadySongs.begin(), alreadySongs.end(), song) != alreadySongs.end();
}

// The song is taken by value because the routine outlives the call: a reference could dangle once
// co_await has suspended it.
engine::Routine RemoteFilesData::CopyFromPackage(std::string song) {
    WebRequest request = WebRequest::Download(StreamingURL() + UrlText::Encode(song), LocalPath(song));
    request.SetMaxBytes(InRange<std::uint64_t>(maxSongBytes, 1024, 1ull << 30, 50ull << 20, "maxSongBytes"));
    request.Send();
    _webRequest = request;
    downloadingSong_ = song;
    // Taken before the wait, so that a transfer started meanwhile gets a higher number and this
    // one's result is ignored.
    const int id = ++downloadId_;
    co_await request;
    OnSongDownloaded(request, song, id);
    if (request.error().empty())
        Log::Info(std::string(kTag) + "IECopyFileStreaming fileName:" + song + " Success!");
    else
        Log::Warning(std::string(kTag) + "IECopyFileStreaming fileName:" + song +
                     " Error: " + request.error());
}

void RemoteFilesData::PrepareRemoteData(const std::string& song) {
    if (!IsSafeSongId(song)) {
        currentFileStatus = FILE_DATA_STATUS::ERROR;
        copyError_ = "the song id is not a plain file name";
        return;
    }
    // GetError prefers this text to the request's own error, so an old refusal would hide how this
    // download goes.
    copyError_.clear();
    WebRequest request = WebRequest::Download(RemotePath(song), LocalPath(song));
    request.SetMaxBytes(InRange<std::uint64_t>(maxSongBytes, 1024, 1ull << 30, 50ull << 20, "maxSongBytes"));
    request.SetLowSpeedLimit(InRange<long>(lowSpeedBytes, 1, 1 << 20, 1024, "lowSpeedBytes"),
                             InRange<long>(lowSpeedSeconds, 1, 600, 15, "lowSpeedSeconds"));
    // Limits the whole transfer, whereas the low-speed limit above ends one that has stalled.
    request.SetTimeLimit(InRange<double>(songSeconds, 10, 86400, 1800, "songSeconds"));
    request.SetResumable(true);
    const int id = ++downloadId_;
    engine::Ref<RemoteFilesData> self(this);
    // The callback is set before Send and carries its own id and song, since the members may
    // belong to a newer download by the time it runs. The Ref covers a component destroyed in the
    // meantime.
    request.OnComplete([self, song, id](const WebRequest& done) {
        if (RemoteFilesData* files = self.get()) files->OnSongDownloaded(done, song, id);
    });
    request.Send();
    _webRequest = request;
    downloadingSong_ = song;
}

// The transfer already renamed the whole file into place; only then does the stored version move.
void RemoteFilesData::OnSongDownloaded(const WebRequest& request, const std::string& song, int id) {
    if (id != downloadId_) return;  // an older download: the latest one reports
    if (!request.error().empty()) {
        currentFileStatus = FILE_DATA_STATUS::ERROR;
        Log::Warning(std::string(kTag) + "PrepareRemoteData ex: " + song + ": " + request.error());
        return;
    }
    currentFileStatus = FILE_DATA_STATUS::READY;
    // The player is told because it may still be working with the earlier file at this path.
    if (SuperpoweredSDK* music = SuperpoweredSDK::instance) music->FileReplaced(LocalPath(song));
    // Songs outside the catalogue have no version to record. For the others, this is what
    // IsNewData compares next time.
    if (const Item* entry = FindSong(song)) CoreData::SetSongVersion(song, entry->version);
}

float RemoteFilesData::GetProgress() const { return _webRequest.valid() ? _webRequest.progress() : 0.0f; }

std::string RemoteFilesData::GetError() const {
    if (!copyError_.empty()) return copyError_;
    return _webRequest.valid() ? _webRequest.error() : std::string();
}

std::uint64_t RemoteFilesData::GetResumedBytes() const {
    return _webRequest.valid() ? _webRequest.resumedFrom() : 0;
}

bool RemoteFilesData::IsDownloading() const { return _webRequest.valid() && !_webRequest.isDone(); }

/* OWN SONGS */

void RemoteFilesData::LoadSongLocal() {
    // An absent file reads as empty text and adds no songs.
    LocalSongFile::Result read = LocalSongFile::Read(LoadFile(localSongFileName));
    for (const std::string& error : read.errors) Util::ShowMessage(error, 0);
    for (Item& song : read.songs)
        if (!FindLocalSong(song.path)) localSongs_.push_back(std::move(song));
}

void RemoteFilesData::AddSongLocal(const Item& song) {
    // A path that is already listed is left as it is: neither its position, the file nor the theme
    // changes.
    if (FindLocalSong(song.path)) return;
    localSongs_.insert(localSongs_.begin(), song);
    WriteSongLocal();
    if (CoreData::instance) CoreData::instance->SetSelectedThemeBySong(song.path, true);
}

void RemoteFilesData::RemoveSongLocal(const std::string& key) {
    auto it =
        std::find_if(localSongs_.begin(), localSongs_.end(), [&](const Item& s) { return s.path == key; });
    // With no match the file is not rewritten.
    if (it == localSongs_.end()) return;
    localSongs_.erase(it);
    WriteSongLocal();
}

bool RemoteFilesData::UpdateSongLocal(const std::string& key, float bmp, float startTime) {
    auto it =
        std::find_if(localSongs_.begin(), localSongs_.end(), [&](const Item& s) { return s.path == key; });
    if (it == localSongs_.end()) return false;
    // The song keeps its place in the list; only its timing is passed on before the file is
    // rewritten.
    it->UpdateBPM(bmp, startTime);
    WriteSongLocal();
    return true;
}

void RemoteFilesData::WriteSongLocal() {
    if (!SaveLocalFile(localSongFileName, LocalSongFile::Write(localSongs_)))
        Log::Warning(std::string(kTag) + "WriteSongLocal ex: cannot write " + localSongFileName);
}

/* FILES AND ADDRESSES */

std::string RemoteFilesData::LocalPath(const std::string& fileName) {
    return Application::persistentDataPath() + "/" + fileName;
}

// The language table sits beside the catalogue: "base/v2/songconfig.json" leads to
// "base/v2/localization.csv". Other names are encoded and appended to the data path without a
// separator, so a configured DataPath has to end in a slash.
std::string RemoteFilesData::RemotePath(const std::string& fileName) {
    std::string config = RemoteVariables::ConfigPath.empty() ? RemoteVariables::ContentAddress(configFileName)
                                                             : RemoteVariables::ConfigPath;
    if (fileName == configFileName) return config;
    if (fileName == languageFileName) return config.substr(0, config.rfind('/')) + "/" + languageFileName;
    std::string data =
        RemoteVariables::DataPath.empty() ? RemoteVariables::ContentAddress("") : RemoteVariables::DataPath;
    return data + UrlText::Encode(fileName);
}

std::string RemoteFilesData::StreamingURL() {
    // The folder goes through EncodePath and not Encode, which is applied to the single file name
    // added by CopyFromPackage.
    return "file://" + UrlText::EncodePath(Application::streamingAssetsPath()) + "/";
}

void RemoteFilesData::DeleteLocalFile(const std::string& fileName) {
    FileUtilities::DeleteFile(LocalPath(fileName), true);
}

std::string RemoteFilesData::LoadFile(const std::string& fileName) { return ReadText(LocalPath(fileName)); }

bool RemoteFilesData::SaveLocalFile(const std::string& fileName, const std::string& bytes) {
    Velmora::Utils::Bytes data(bytes.begin(), bytes.end());
    // False means the save failed; callers use this to hold back the stored version or log a
    // warning.
    return FileUtilities::SaveFile(data, LocalPath(fileName), true).has_value();
}

std::string RemoteFilesData::GetLanguageData() {
    // The saved table is considered only when a version other than the default is stored; an empty
    // or missing file falls through to the built-in one.
    if (Configuration::GetLanguageVersion() != RemoteVariables::DefaultLanguageVersion) {
        std::string saved = LoadFile(languageFileName);
        if (!saved.empty()) return saved;
    }
    return ReadText(Application::streamingAssetsPath() + "/" + languageFileName);
}

/* LIFECYCLE */

void RemoteFilesData::Awake() {
    // A second component stops here, so it does not take over the catalogue or the language
    // source.
    if (!Velmora::Utils::KeepFirstInstance(instance, this)) return;
    SongCatalog::SetCurrent(this);
    LocalizationManager::languageDataSource = &RemoteFilesData::GetLanguageData;
}

void RemoteFilesData::OnDestroy() {
    // Only the registered instance undoes what Awake set up, and the catalogue is cleared only if
    // it is still this one.
    if (instance != this) return;
    instance = nullptr;
    if (SongCatalog::current() == this) SongCatalog::SetCurrent(nullptr);
    LocalizationManager::languageDataSource = nullptr;
}
