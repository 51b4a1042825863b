#pragma once
// The song catalogue and every file the game keeps on the device: downloads the catalogue and the
// language table from the content server, keeps the catalogue (in file order, one entry per id),
// downloads one song file on demand (or copies it from the installed content's built-in folder),
// keeps the player's own imported songs in "songlocal.csv", and reports the running song
// download's progress and error to the scene fader. Long-lived; installs itself as the SongCatalog.
//
// Every file is saved by writing a temporary file in the data folder, flushing it and renaming it
// over the old one, so a failed or interrupted transfer never leaves a partial file under a song's
// name and never destroys the older copy; a song's stored version changes only after the rename.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/net/WebRequest.h"
#include "game/content/Item.h"
#include "game/content/SongCatalog.h"

class RemoteFilesData : public engine::Component, public SongCatalog {
  public:
    enum class FILE_DATA_STATUS { NONE = 0, NEED_UPDATE = 1, ERROR = 2, READY = 3 };

    static inline RemoteFilesData* instance = nullptr;
    static inline std::string configFileName = "songconfig.json";
    static inline const std::string languageFileName = "localization.csv";
    static inline const std::string localSongFileName = "songlocal.csv";

    /* STATE */
    FILE_DATA_STATUS currentFileStatus = FILE_DATA_STATUS::NONE;           // the song file being prepared
    std::vector<std::string> alreadySongs{"Veraduv Ovuru Zizeredav.mp3"};  // shipped with the app
    bool isCheckedVersions = false;  // the start-up version check has run

    /* LIMITS (the scene may change them; values outside the range are refused) */
    std::uint64_t maxSongBytes = 50ull << 20;  // 1 KiB .. 1 GiB: a larger song body fails
    std::uint64_t maxDataBytes = 5ull << 20;   // 1 KiB .. 256 MiB: catalogue and language table
    long lowSpeedBytes = 1024;                 // 1 .. 1 MiB per second, ...
    long lowSpeedSeconds = 15;                 // ... for 1 .. 600 s: a slower transfer fails
    double songSeconds = 1800;                 // 10 .. 86400: a song download that lasts longer fails

    /* SongCatalog: the catalogue and the own songs, in order */
    const std::vector<Item>& songList() const override { return songs_; }
    const std::vector<Item>& localSongList() const override { return localSongs_; }
    void onSongListLoaded(std::function<void()> listener) override;  // after each new catalogue

    /* START-UP */
    bool IsReady();         // tunables loaded (first time: runs CheckVersions) and at least one song
    void CheckVersions();   // downloads the catalogue, the language table when newer, own songs
    void LoadConfigData();  // the catalogue from the saved file or the built-in one

    /* SONG FILES */
    bool IsNewData(const std::string& song);          // true: the caller downloads it (PrepareRemoteData)
    bool IsShipped(const std::string& song) const;    // copied from the installed content, not downloaded
    void PrepareRemoteData(const std::string& song);  // starts the song download (resumes a cut one)
    float GetProgress() const;                        // 0..1 of the running song download; 0 when none
    std::string GetError() const;                     // its error text; "" when none or no error
    bool IsDownloading() const;                       // a song download or copy is running
    std::uint64_t GetResumedBytes() const;            // bytes the download keeps from a cut one
    const std::string& downloadingSong() const { return downloadingSong_; }  // the latest one

    /* OWN SONGS ("songlocal.csv") */
    void AddSongLocal(const Item& song);  // first in the list; the file rewritten
    void RemoveSongLocal(const std::string& key);
    bool UpdateSongLocal(const std::string& key, float bmp, float startTime);  // new timing; the file rewritten
    void LoadSongLocal();

    /* CATALOGUE TEXT */
    bool LoadCatalogueText(const std::string& json);                   // true and raised when it lists a song
    static std::vector<Item> ParseCatalogue(const std::string& json);  // bad entries left out, logged
    static bool IsSafeSongId(const std::string& id);  // usable as a file name in the data folder

    /* FILES AND ADDRESSES */
    static std::string LocalPath(const std::string& fileName);   // data folder + "/" + name
    static std::string RemotePath(const std::string& fileName);  // the file's address on the server
    static std::string StreamingURL();                           // the built-in folder, file://, "/"-ended
    static void DeleteLocalFile(const std::string& fileName);
    static std::string LoadFile(const std::string& fileName);                          // "" when absent
    static bool SaveLocalFile(const std::string& fileName, const std::string& bytes);  // atomic
    static std::string GetLanguageData();  // the saved table when newer, else the built-in one

    /* LIFECYCLE */
    void Awake() override;
    void OnDestroy() override;

  private:
    engine::Routine DownloadConfig();
    engine::Routine DownloadLanguage();
    engine::Routine CopyFromPackage(std::string song);
    void OnSongDownloaded(const engine::WebRequest& request, const std::string& song, int id);
    void ReplaceSongList(std::vector<Item> songs);
    void WriteSongLocal();
    engine::WebRequest DataRequest(const std::string& address) const;

    std::vector<Item> songs_;
    std::vector<Item> localSongs_;
    std::vector<std::function<void()>> listeners_;
    engine::WebRequest _webRequest;  // the running (or latest) song download
    std::string downloadingSong_;
    int downloadId_ = 0;  // of the latest song download or copy
    std::string copyError_;
};
