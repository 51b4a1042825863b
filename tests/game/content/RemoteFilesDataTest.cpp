// The catalogue component against files on disk, a fault-injecting loopback server and nginx.
#include "game/content/RemoteFilesData.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <signal.h>
#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <set>
#include <thread>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/platform/Application.h"
#include "game/audio/SuperpoweredSDK.h"
#include "game/content/LocalSongFile.h"
#include "game/content/LocalizationManager.h"
#include "game/data/Configuration.h"
#include "game/data/CoreData.h"
#include "game/data/Util.h"
#include "tests/game/GameFixture.h"
#include "tests/support/NginxServer.h"

namespace fs = std::filesystem;
using engine::Application;
using Status = RemoteFilesData::FILE_DATA_STATUS;

namespace {

// A file that does not exist reads as an empty string, so a test can poll one that a download has
// yet to create.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Creates the folders above the file first, replaces any earlier content, and has closed the file
// by the time it returns.
void WriteFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Lists names without going into subfolders. Hidden names are included, so comparing two listings
// also catches a leftover `.NAME.partial` file.
std::set<std::string> Listing(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

// The same size and seed give the same bytes each time, so a test can rebuild what a server sent
// instead of passing it around.
std::string RandomBytes(size_t n, unsigned seed) {
    std::mt19937 random(seed);
    std::string out(n, '\0');
    for (char& c : out) c = static_cast<char>(random() & 0xFF);
    return out;
}

// The song name goes into the JSON as it is, so it must not contain a quote or a backslash.
std::string Catalogue(const std::string& song, int version) {
    return R"([{"path":")" + song + R"(","name":"A","bmp":120,"version":)" + std::to_string(version) + "}]";
}

// Answers with the faults a content server or the network can show; each kind under /KIND/.
class FaultServer {
  public:
    // Atomic because the destructor sets it while handler threads read it to learn that they
    // should give up.
    std::atomic<bool> stopping{false};
    std::string lastPath;  // the last request's path, for a test that sends one request at a time

    FaultServer() {
        // The first path segment picks the fault: "/ok/Song A.mp3" gives the kind "ok". The path
        // arrives here already percent-decoded.
        server_.Get(R"(/(\w+)/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
            {
                std::lock_guard<std::mutex> lock(pathMutex_);
                lastPath = req.path;
            }
            Answer(req.matches[1], req.path, res);
        });
        // The system picks a free port, so servers in test runs side by side do not collide. The
        // constructor returns only once the server is running, so a test can send its first
        // request at once.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~FaultServer() {
        // Set before stop and join: a handler for "stall" stays in its loop until it sees this
        // flag, and the server's thread could not finish while that handler runs.
        stopping = true;
        server_.stop();
        thread_.join();
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    // 4000 bytes lie below the 4096-byte song limit of the failed-download test and above the
    // 1000-byte file size limit, so the same body serves a good download and a failed write.
    static std::string Body() { return std::string(4000, 'n'); }
    static std::string ServedCatalogue() { return Catalogue("Served.mp3", 3); }

  private:
    // `path` is this request's own: the server answers several requests at once on its threads.
    void Answer(const std::string& kind, const std::string& path, httplib::Response& res) {
        if (kind == "ok") return res.set_content(Body(), "audio/mpeg");
        // One address serves two files: a path ending in .json gets the catalogue, and other paths
        // under the same kind fall through to the language table.
        if (kind == "cfg" && path.ends_with(".json"))
            return res.set_content(ServedCatalogue(), "application/json");
        if (kind == "cfg") return res.set_content("Key,English\nLOADING,Served\n", "text/csv");
        // Well-formed JSON that looks like a song but is a single object instead of a list, so it
        // has to be refused as a catalogue although it parses.
        if (kind == "notalist" && path.ends_with(".json"))
            return res.set_content(R"({"path":"x.mp3","bmp":100})", "application/json");
        // The cast turns the assignment into a void expression, which a return in a void function
        // needs.
        if (kind == "notalist") return void(res.status = 500);
        if (kind == "missing") return void(res.status = 404);
        if (kind == "broken") {
            res.status = 500;
            return res.set_content("server error page", "text/html");
        }
        // 5000 bytes, just over the 4096 the failed-download test allows.
        if (kind == "big") return res.set_content(std::string(5000, 'b'), "audio/mpeg");
        if (kind == "tofile") return res.set_redirect("file:///etc/hostname");
        // The target is under /loop/ again, so each redirect that is followed leads to another
        // one.
        if (kind == "loop") return res.set_redirect("/loop/again.mp3");
        if (kind == "cut")  // announces 4000 bytes, sends 100, then closes
            return res.set_content_provider(4000, "audio/mpeg",
                                            [](size_t offset, size_t, httplib::DataSink& sink) {
                                                if (offset == 0)
                                                    sink.write(std::string(100, 'c').data(), 100);
                                                // Returning false makes the library drop the
                                                // connection after the 100 bytes, 3900 short of the
                                                // announced length.
                                                return false;
                                            });
        if (kind == "reset")  // chunked, the connection dropped after one chunk
            return res.set_chunked_content_provider("audio/mpeg", [](size_t offset, httplib::DataSink& sink) {
                if (offset == 0) sink.write(std::string(100, 'r').data(), 100);
                return false;
            });
        if (kind == "stall")  // ten bytes, then nothing until the server stops
            return res.set_chunked_content_provider(
                "audio/mpeg", [this](size_t offset, httplib::DataSink& sink) {
                    // The successful write asks to be called again; the next call comes with
                    // offset 10 and waits in the loop below.
                    if (offset == 0) return sink.write("0123456789", 10);
                    while (!stopping) std::this_thread::sleep_for(std::chrono::milliseconds(20));
                    return false;
                });
        if (kind == "norange" || kind == "norangeslow")  // a validator, but a range answered wrongly
            return ServeWithoutRanges(res, kind == "norangeslow");
        // A kind not handled above is answered with an error, so a mistyped address in a test
        // cannot pass for a good download.
        res.status = 400;
    }
    // Sends the same 200000 bytes from the first one on, whatever range was asked for. The
    // unchanging ETag tells a client that its kept part still matches, so it has a reason to try
    // to resume.
    void ServeWithoutRanges(httplib::Response& res, bool slow) {
        res.set_header("ETag", "\"same\"");
        res.set_chunked_content_provider("audio/mpeg", [this, slow](size_t offset, httplib::DataSink& sink) {
            // Built once and shared by all requests. The resume test compares its file with
            // RandomBytes(200000, 7), so size and seed have to stay equal in both places.
            static const std::string body = RandomBytes(200000, 7);
            // At the end of the body the transfer is closed properly with done and true. When the
            // server stops earlier, false breaks it off, so a part is not passed off as the whole.
            if (offset >= body.size() || stopping) {
                if (offset >= body.size()) sink.done();
                return offset >= body.size();
            }
            // Slow means 100 pieces of 2000 bytes with 20 ms before each, at least 2 seconds in
            // all, which leaves time to cancel midway. Fast needs just 4 pieces of 50000.
            size_t n = std::min<size_t>(slow ? 2000 : 50000, body.size() - offset);
            if (slow) std::this_thread::sleep_for(std::chrono::milliseconds(20));
            return sink.write(body.data() + offset, n);
        });
    }

    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex pathMutex_;
};

// Gives each test its own data folder, which starts empty, and a built-in folder with a catalogue,
// a language table and one shipped song. Tests set RemoteVariables to choose the server, start
// work on `files`, and then run frames with real time between them until it ends.
class RemoteFilesDataTest : public GameTest {
  protected:
    fs::path root;
    fs::path data;
    fs::path builtin;
    RemoteFilesData* files = nullptr;

    void SetUp() override {
        GameTest::SetUp();
        SongCatalog::SetCurrent(nullptr);
        // Process id and test name together keep runs side by side apart; what an earlier run left
        // under the same name is deleted before use.
        root = fs::temp_directory_path() / ("velmora-files-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        data = root / "data";
        builtin = root / "builtin";
        fs::create_directories(data);
        WriteFile(builtin / "Sound" / "songconfig.json", Catalogue("Built In.mp3", 1));
        WriteFile(builtin / "Veraduv Ovuru Zizeredav.mp3", "shipped song");
        WriteFile(builtin / "localization.csv", "Key,English\nLOADING,Loading\n");
        // Both folders are set before the component is created, so it never sees the ones of
        // another test.
        Application::SetDataFolder(data.string());
        Application::SetAssetsFolder(builtin.string());
        ApplyDefaultTunables();
        // No frame is run here, so a test can still set the addresses and versions in
        // RemoteVariables before the component's first frame.
        files = engine::GameObject::Create("RemoteFilesData")->AddComponent<RemoteFilesData>();
        // Kept short so that a transfer which stops sending, like the "stall" answer, fails well
        // inside the 20 seconds WaitForDownload allows.
        files->lowSpeedSeconds = 1;
    }
    void TearDown() override {
        // Transfers are cancelled and waited for before the folder is removed, so none of them is
        // still writing a file there.
        engine::WebRequest::CancelAll();
        engine::WebRequest::WaitAll(5);
        GameTest::TearDown();
        fs::remove_all(root);
    }

    // Frames with real time between them until the song download or copy has finished.
    void WaitForDownload(double seconds = 20) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        // NONE and NEED_UPDATE count as unfinished too, so a download that has not got under way
        // is not taken for one that ended. Running out of time is not reported; the caller's check
        // of the status shows it.
        do {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            Frame();
        } while ((files->IsDownloading() || files->currentFileStatus == Status::NONE ||
                  files->currentFileStatus == Status::NEED_UPDATE) &&
                 std::chrono::steady_clock::now() < deadline);
        Frame(2);
    }
    // Returns quietly when the time is up, so the condition has to be checked again by the
    // assertions that follow.
    void WaitUntil(const std::function<bool()>& done, double seconds = 20) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            Frame();
        }
    }
};

// Files larger than `bytes` cannot be written while it lives (the write fails with EFBIG).
class FileSizeLimit {
  public:
    // SIGXFSZ would end the process by default; ignored, it lets the write return an error
    // instead. The limit holds for the whole process, so tests keep this object in a small block
    // around the write under test.
    explicit FileSizeLimit(rlim_t bytes) {
        ::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit limit = saved_;
        // Only the soft limit is lowered. The hard limit stays, so the destructor can raise the
        // soft one again without special rights.
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &saved_); }

  private:
    rlimit saved_{};
};

}  // namespace

TEST(CatalogueIds, OnlyPlainFileNamesAreSongIds) {
    struct Case {
        std::string id;
        bool safe;
    };
    // A name may have 255 characters, while 300 are too many. Refusing a leading dot also keeps
    // song ids apart from the `.NAME.partial` files of running downloads. The NUL case passes its
    // length of 8, because the text would otherwise end after "nul" and test nothing.
    const Case cases[] = {
        {"Veraduv Ovuru Zizeredav.mp3", true},
        {"a#b%20?.mp3", true},
        {std::string(255, 'x'), true},
        {"", false},
        {"../x.mp3", false},
        {"a/b.mp3", false},
        {"a\\b.mp3", false},
        {".", false},
        {"..", false},
        {".hidden.mp3", false},
        {std::string(300, 'x'), false},
        {"tab\there.mp3", false},
        {std::string("nul\0.mp3", 8), false},
        {"line\nfeed.mp3", false},
        {"del\x7f.mp3", false},
    };
    for (const Case& c : cases) EXPECT_EQ(RemoteFilesData::IsSafeSongId(c.id), c.safe) << c.id;
}

TEST(CatalogueFields, WrongKindsCountAsMissingAndUnplayableSongsAreLeftOut) {
    const std::string json = R"([
        {"path":"good.mp3","name":"Good","bmp":128.5,"startTime":1.5,"diamonds":30,"version":2,"theme":3},
        {"path":"text tempo.mp3","bmp":"fast"},
        {"path":"number as text.mp3","bmp":"120"},
        {"path":"null tempo.mp3","bmp":null},
        {"path":"negative.mp3","bmp":-120},
        {"path":"nan.mp3","bmp":"NaN"},
        {"path":"odd fields.mp3","name":7,"bmp":100,"startTime":"x","diamonds":-5,"version":1.5,"theme":99,"tags":[1]},
        {"path":"../escape.mp3","bmp":100},
        {"path":42,"bmp":100},
        "not an object",
        {"path":"good.mp3","name":"Good again","bmp":90}
    ])";
    // Of the eleven entries two songs remain: the two "good.mp3" entries become one, "odd
    // fields.mp3" stays because its tempo of 100 is valid, and the other eight have no usable path
    // or tempo.
    std::vector<Item> songs = RemoteFilesData::ParseCatalogue(json);
    ASSERT_EQ(songs.size(), 2u);
    EXPECT_EQ(songs[0].path, "good.mp3");  // the later entry replaces the earlier in its place
    EXPECT_EQ(songs[0].name, "Good again");
    EXPECT_FLOAT_EQ(songs[0].bmp, 90);
    // A wrong field costs the song that field and not its place: each one falls back to 0 or an
    // empty text, be it of the wrong kind, negative, fractional or out of range.
    const Item& odd = songs[1];
    EXPECT_EQ(odd.path, "odd fields.mp3");
    EXPECT_EQ(odd.name, "");
    EXPECT_EQ(odd.startTime, 0);
    EXPECT_EQ(odd.diamonds, 0);
    EXPECT_EQ(odd.version, 0);
    EXPECT_EQ(odd.theme, 0);
    EXPECT_EQ(odd.tags, "");
    // Parsed separately because the fractional tempo in the list above was replaced by the later
    // entry's 90.
    EXPECT_FLOAT_EQ(RemoteFilesData::ParseCatalogue(R"([{"path":"a.mp3","bmp":128.5}])")[0].bmp, 128.5f);
}

TEST(CatalogueFields, ANumberThatDoesNotFitItsFieldIsRefusedWithALogLine) {
    struct Case {
        const char* key;
        const char* value;
    };
    // 2147483648.0 is one more than a 32-bit int can hold, and theme 8 is one past the last theme,
    // 7. Numbers written as text are refused even when they would parse, as "12" shows.
    const Case cases[] = {
        {"diamonds", "1e20"},
        {"diamonds", "-1e20"},
        {"diamonds", "2147483648.0"},
        {"version", "1e20"},
        {"version", "-1"},
        {"theme", "1e20"},
        {"theme", "8"},
        {"startTime", "1e300"},
        {"startTime", "-1"},
        {"diamonds", "\"12 gems\""},
        {"diamonds", "\"12\""},
        {"version", "null"},
        {"version", "true"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.value);
        // Clears the lines of the case before, so that a match further down comes from this value.
        engine::Log::ClearRecent();
        std::vector<Item> songs = RemoteFilesData::ParseCatalogue(
            R"([{"path":"a.mp3","name":"A","bmp":120,")" + std::string(c.key) + "\":" + c.value + "}]");
        ASSERT_EQ(songs.size(), 1u);
        // Each case gives at most one of these three fields, so the sum shows both that it was
        // refused and that the other two kept their 0.
        EXPECT_EQ(songs[0].diamonds + songs[0].version + songs[0].theme, 0);
        EXPECT_EQ(songs[0].startTime, 0);
        EXPECT_TRUE(Logged(std::string("\"") + c.key + "\" is not a usable number"));
    }
    // Here the whole song goes, since tempo has no fallback in a catalogue. 1e39 is beyond the
    // largest float, about 3.4e38; 49.9 and 300.5 are refused as too slow and too fast.
    for (const char* tempo : {"1e39", "0", "1", "49.9", "300.5", "\"120\"", "\"inf\""})
        EXPECT_TRUE(
            RemoteFilesData::ParseCatalogue(std::string(R"([{"path":"a.mp3","bmp":)") + tempo + "}]").empty())
            << tempo << ": a song without a playable tempo is left out";
}

TEST_F(RemoteFilesDataTest, AddressesEncodeTheSongIdAndPutTheLanguageTableBesideTheCatalogue) {
    // The two addresses use different folders on purpose: the language table has to follow the
    // catalogue's folder, v4, and not the songs' folder.
    RemoteVariables::ConfigPath = "https://cdn.example.org/velmora/v4/songconfig.json";
    RemoteVariables::DataPath = "https://cdn.example.org/velmora/songs/";
    EXPECT_EQ(RemoteFilesData::RemotePath("songconfig.json"), RemoteVariables::ConfigPath);
    EXPECT_EQ(RemoteFilesData::RemotePath("localization.csv"),
              "https://cdn.example.org/velmora/v4/localization.csv");
    EXPECT_EQ(RemoteFilesData::RemotePath("Veraduv Ovuru Zizeredav.mp3"),
              "https://cdn.example.org/velmora/songs/Veraduv%20Ovuru%20Zizeredav.mp3");
    // Sent as they are, # and ? would end the path and % would start an escape, so the server
    // would look for another file.
    EXPECT_EQ(RemoteFilesData::RemotePath("a#b?c%d+e.mp3"),
              "https://cdn.example.org/velmora/songs/a%23b%3Fc%25d%2Be.mp3");
}

TEST_F(RemoteFilesDataTest, TheStartUpCheckSavesTheServedCatalogueAndTheNewerLanguageTableWithTheirVersions) {
    FaultServer server;
    // Set before the first frame, so the start-up check already goes to this server; both versions
    // are newer than the ones the game ships with.
    RemoteVariables::ConfigPath = server.Url("/cfg/songconfig.json");
    RemoteVariables::DataVersion = "4.1";
    RemoteVariables::LanguageVersion = "2.1";
    auto* language = engine::GameObject::Create("LocalizationManager")->AddComponent<LocalizationManager>();
    EXPECT_EQ(language->GetLocalizedValue("LOADING"), "Loading");
    EXPECT_FALSE(files->IsReady()) << "nothing listed before the catalogue arrives";
    EXPECT_TRUE(files->isCheckedVersions);
    // Waits for both, because the catalogue being ready does not mean that the language table has
    // been saved.
    WaitUntil([&] { return files->IsReady() && fs::exists(data / "localization.csv"); });
    ASSERT_EQ(files->songList().size(), 1u);
    EXPECT_EQ(files->songList()[0].path, "Served.mp3");
    EXPECT_EQ(ReadFile(data / "songconfig.json"), FaultServer::ServedCatalogue());
    EXPECT_EQ(Configuration::GetDataVersion(), "4.1");
    EXPECT_EQ(ReadFile(data / "localization.csv"), "Key,English\nLOADING,Served\n");
    EXPECT_EQ(Configuration::GetLanguageVersion(), "2.1");
    // The same call served the built-in table before; now that a downloaded one is in the data
    // folder, that one is returned.
    EXPECT_EQ(RemoteFilesData::GetLanguageData(), "Key,English\nLOADING,Served\n");
    EXPECT_EQ(language->GetLocalizedValue("LOADING"), "Served") << "the downloaded table is used at once";
}

TEST_F(RemoteFilesDataTest, AStartUpCheckThatFailsUsesTheBuiltInCatalogueAndSavesNothing) {
    FaultServer server;
    // With "notalist" the catalogue request succeeds but its content is unusable and the table
    // request fails with 500; with "missing" both get a 404.
    for (std::string kind : {"notalist", "missing"}) {
        RemoteVariables::ConfigPath = server.Url("/" + kind + "/songconfig.json");
        RemoteVariables::LanguageVersion = "2.1";
        engine::Destroy(files->gameObject());  // a fresh start: the check runs once per component
        Frame();
        files = engine::GameObject::Create("Files")->AddComponent<RemoteFilesData>();
        WaitUntil([&] { return files->IsReady(); });
        ASSERT_EQ(files->songList().size(), 1u) << kind;
        EXPECT_EQ(files->songList()[0].path, "Built In.mp3") << kind;
        // Runs on after the list is ready, so that a save coming late would still show up in the
        // folder.
        Run(0.5);
        EXPECT_EQ(Listing(data), std::set<std::string>{}) << kind;
        EXPECT_FALSE(engine::Prefs::HasKey("data_version")) << kind;
        EXPECT_EQ(Configuration::GetLanguageVersion(), "2.0") << kind;
    }
}

TEST_F(RemoteFilesDataTest, OfflineTheSavedCatalogueIsUsedOnlyUnderAnotherDataVersion) {
    struct Case {
        const char* storedVersion;  // nullptr: never stored
        std::string saved;
        std::string expected;
    };
    // A saved catalogue counts only when its stored version differs from the built-in 4.0. With
    // 4.1 "Saved.mp3" is used; with 4.0 or no version the built-in one is, and an empty file falls
    // back to it as well.
    const Case cases[] = {
        {nullptr, Catalogue("Saved.mp3", 1), "Built In.mp3"},
        {"4.0", Catalogue("Saved.mp3", 1), "Built In.mp3"},
        {"4.1", Catalogue("Saved.mp3", 1), "Saved.mp3"},
        {"4.1", "", "Built In.mp3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.storedVersion ? c.storedVersion : "none") + (" / " + c.saved));
        // Removes the version the case before stored, so that the nullptr case really runs without
        // one.
        engine::Prefs::DeleteKey("data_version");
        if (c.storedVersion) Configuration::SetDataVersion(c.storedVersion);
        WriteFile(data / "songconfig.json", c.saved);
        files->LoadConfigData();
        ASSERT_EQ(files->songList().size(), 1u);
        EXPECT_EQ(files->songList()[0].path, c.expected);
    }
}

TEST_F(RemoteFilesDataTest, ASaveThatCannotBeWrittenWholeLeavesTheEarlierFileAsItWas) {
    for (const std::string name : {"songconfig.json", "localization.csv", "songlocal.csv"}) {
        WriteFile(data / name, "earlier " + name);
        {
            FileSizeLimit limit(1000);
            // 5000 bytes against a limit of 1000: the write fails partway, after some bytes could
            // already have gone out. That the earlier text survives shows the new one is not
            // written straight over it.
            EXPECT_FALSE(RemoteFilesData::SaveLocalFile(name, std::string(5000, 'x'))) << name;
        }
        EXPECT_EQ(ReadFile(data / name), "earlier " + name);
    }
    // The exact list of names also shows that no temporary file from the failed saves is left
    // behind.
    EXPECT_EQ(Listing(data), (std::set<std::string>{"localization.csv", "songconfig.json", "songlocal.csv"}));
}

TEST_F(RemoteFilesDataTest, ASongThatCannotBeWrittenIsAnErrorAndTheOlderCopyStays) {
    FaultServer server;
    RemoteVariables::DataPath = server.Url("/ok/");
    ASSERT_TRUE(files->LoadCatalogueText(Catalogue("Song A.mp3", 2)));
    WriteFile(data / "Song A.mp3", "older copy");
    // Stored version 1 against the catalogue's 2 is what makes the song due for a download
    // although a copy exists.
    CoreData::SetSongVersion("Song A.mp3", 1);
    {
        // Has to last until the download has ended, since the file is written while the frames run
        // and not inside PrepareRemoteData.
        FileSizeLimit limit(1000);
        files->PrepareRemoteData("Song A.mp3");
        WaitForDownload();
    }
    EXPECT_EQ(files->currentFileStatus, Status::ERROR);
    EXPECT_NE(files->GetError().find("cannot write"), std::string::npos) << files->GetError();
    EXPECT_EQ(ReadFile(data / "Song A.mp3"), "older copy");
    // The version stays at 1 with the old bytes; were it raised to 2, the song would count as
    // current and not be fetched again.
    EXPECT_EQ(CoreData::GetSongVersion("Song A.mp3"), 1);
    EXPECT_EQ(Listing(data), std::set<std::string>{"Song A.mp3"});
}

TEST_F(RemoteFilesDataTest, RefusedCatalogueIdsWriteNothingOutsideTheDataFolder) {
    FaultServer server;
    RemoteVariables::DataPath = server.Url("/ok/");
    // The parent folder is listed as well, because "../x.mp3" would land there and not in the data
    // folder.
    const std::set<std::string> parentBefore = Listing(root);
    const std::set<std::string> dataBefore = Listing(data);
    const std::vector<std::string> refused{
        "../x.mp3", "a/b.mp3", "..", ".hidden.mp3", std::string(300, 'y'), "bell\x07.mp3"};
    std::string json = "[";
    for (const std::string& id : refused)
        json += R"({"path":)" + nlohmann::json(id).dump() + R"(,"bmp":100},)";
    json += R"({"path":"fine.mp3","bmp":100}])";
    ASSERT_TRUE(files->LoadCatalogueText(json));
    ASSERT_EQ(files->songList().size(), 1u);
    // The catalogue has already dropped these ids; asking for them directly checks that the
    // download refuses them on its own.
    for (const std::string& id : refused) {
        EXPECT_FALSE(files->IsNewData(id)) << id;
        files->PrepareRemoteData(id);
        EXPECT_EQ(files->currentFileStatus, Status::ERROR) << id;
    }
    WaitUntil([&] { return !files->IsDownloading(); });
    EXPECT_EQ(Listing(root), parentBefore);
    EXPECT_EQ(Listing(data), dataBefore);
}

TEST_F(RemoteFilesDataTest, ADownloadedSongIsSavedWholeAndItsVersionStoredAfterwards) {
    FaultServer server;
    RemoteVariables::DataPath = server.Url("/ok/");
    ASSERT_TRUE(files->LoadCatalogueText(Catalogue("Song A.mp3", 2)));
    EXPECT_TRUE(files->IsNewData("Song A.mp3"));
    files->PrepareRemoteData("Song A.mp3");
    WaitForDownload();
    EXPECT_EQ(server.lastPath, "/ok/Song A.mp3");  // sent percent-encoded, decoded by the server
    EXPECT_EQ(files->currentFileStatus, Status::READY);
    EXPECT_EQ(files->GetError(), "");
    EXPECT_FLOAT_EQ(files->GetProgress(), 1);
    EXPECT_EQ(ReadFile(data / "Song A.mp3"), FaultServer::Body());
    // The version is what IsNewData compares with the catalogue, so from here on the song counts
    // as current.
    EXPECT_EQ(CoreData::GetSongVersion("Song A.mp3"), 2);
    EXPECT_FALSE(files->IsNewData("Song A.mp3"));
    EXPECT_EQ(files->currentFileStatus, Status::READY);
}

TEST_F(RemoteFilesDataTest, ASongAtTheHighestVersionIsStoredAsItIsAndNotDownloadedAgain) {
    FaultServer server;
    RemoteVariables::DataPath = server.Url("/ok/");
    // No greater version exists in an int, so any adding of one on the way would overflow and
    // leave a stored version that does not match.
    ASSERT_TRUE(files->LoadCatalogueText(Catalogue("Song A.mp3", INT32_MAX)));
    files->PrepareRemoteData("Song A.mp3");
    WaitForDownload();
    ASSERT_EQ(files->currentFileStatus, Status::READY);
    EXPECT_EQ(CoreData::GetSongVersion("Song A.mp3"), INT32_MAX);
    EXPECT_FALSE(files->IsNewData("Song A.mp3"));
}

TEST_F(RemoteFilesDataTest, ASongWhoseCatalogueVersionRoseIsDownloadedAgainOverTheOlderCopy) {
    FaultServer server;
    RemoteVariables::DataPath = server.Url("/ok/");
    WriteFile(data / "Song A.mp3", "older copy");
    CoreData::SetSongVersion("Song A.mp3", 1);
    ASSERT_TRUE(files->LoadCatalogueText(Catalogue("Song A.mp3", 1)));
    EXPECT_FALSE(files->IsNewData("Song A.mp3"));
    EXPECT_EQ(files->currentFileStatus, Status::READY);

    ASSERT_TRUE(files->LoadCatalogueText(Catalogue("Song A.mp3", 2)));
    // IsNewData also sets currentFileStatus: equal versions gave READY above, and stored 1 against
    // 2 gives NEED_UPDATE.
    EXPECT_TRUE(files->IsNewData("Song A.mp3"));
    EXPECT_EQ(files->currentFileStatus, Status::NEED_UPDATE);
    files->PrepareRemoteData("Song A.mp3");
    WaitForDownload();
    EXPECT_EQ(files->currentFileStatus, Status::READY);
    EXPECT_EQ(ReadFile(data / "Song A.mp3"), FaultServer::Body());
    EXPECT_EQ(CoreData::GetSongVersion("Song A.mp3"), 2);
}

TEST_F(RemoteFilesDataTest, ANewCopyOfASongIsDecodedAgainNotTakenFromTheOlderCopysClip) {
    FaultServer server;
    RemoteVariables::DataPath = server.Url("/ok/");
    WriteFile(data / "Song A.mp3", "older copy");
    CoreData::SetSongVersion("Song A.mp3", 1);
    ASSERT_TRUE(files->LoadCatalogueText(Catalogue("Song A.mp3", 2)));
    auto* music = engine::GameObject::Create("Music");
    music->AddComponent<engine::AudioSource>();
    auto* player = music->AddComponent<SuperpoweredSDK>();
    // The player keeps decoded clips by file path, and the path is the same for the older and the
    // newer copy, so the path alone cannot tell them apart.
    const std::string onDevice = RemoteFilesData::LocalPath("Song A.mp3");
    // One second of silence in stereo, put into the player's store by hand because the text "older
    // copy" on disk could not be decoded.
    player->_dicAudioClipMusic[onDevice] =
        engine::AudioClip::FromPcm("older copy", std::vector<int16_t>(44100 * 2), 44100, 2);
    player->LoadMusic(onDevice, false, false);
    ASSERT_TRUE(player->isReady) << "the older copy was played earlier in this session";

    ASSERT_TRUE(files->IsNewData("Song A.mp3"));
    files->PrepareRemoteData("Song A.mp3");
    WaitForDownload();
    ASSERT_EQ(files->currentFileStatus, Status::READY);
    player->LoadMusic(onDevice, false, false);
    // Checked straight after the call, with no frame between: a clip still in the store would make
    // the player ready at once, as it did the first time.
    EXPECT_FALSE(player->isReady) << "the older copy's clip would play in place of the new file";
}

TEST_F(RemoteFilesDataTest, TheShippedSongIsCopiedFromTheBuiltInFolderNotDownloaded) {
    // Any attempt to download would go to this address, where no server of the test listens, and
    // end in an error instead of READY.
    RemoteVariables::DataPath = "http://127.0.0.1:1/";
    ASSERT_TRUE(files->LoadCatalogueText(Catalogue("Veraduv Ovuru Zizeredav.mp3", 1)));
    // The copy is started by this call, with no PrepareRemoteData after it. The answer is false
    // because nothing has to be downloaded, although the data folder does not hold the song yet.
    EXPECT_FALSE(files->IsNewData("Veraduv Ovuru Zizeredav.mp3"));
    WaitForDownload();
    EXPECT_EQ(files->currentFileStatus, Status::READY);
    EXPECT_EQ(ReadFile(data / "Veraduv Ovuru Zizeredav.mp3"), "shipped song");
}

TEST_F(RemoteFilesDataTest, EveryFailedDownloadKeepsTheOlderCopyAndPublishesNoPartialFile) {
    FaultServer server;
    // Lies between the 4000 bytes of a normal body and the 5000 of "big", so that just the latter
    // is too long.
    files->maxSongBytes = 4096;
    const std::vector<std::pair<std::string, std::string>> faults = {
        {"refused", "http://127.0.0.1:1/"},      {"404", server.Url("/missing/")},
        {"500", server.Url("/broken/")},         {"cut short", server.Url("/cut/")},
        {"reset", server.Url("/reset/")},        {"stall", server.Url("/stall/")},
        {"over the limit", server.Url("/big/")}, {"redirect to file://", server.Url("/tofile/")},
        {"redirect loop", server.Url("/loop/")},
    };
    ASSERT_TRUE(files->LoadCatalogueText(Catalogue("Song A.mp3", 2)));
    WriteFile(data / "Song A.mp3", "older copy");
    CoreData::SetSongVersion("Song A.mp3", 1);
    const std::set<std::string> before = Listing(data);
    for (const auto& [name, address] : faults) {
        RemoteVariables::DataPath = address;
        // Each round starts from the same state, old copy and version 1, so the status has to
        // leave ERROR and become NEED_UPDATE again before the next fault is tried.
        ASSERT_TRUE(files->IsNewData("Song A.mp3")) << name;
        EXPECT_EQ(files->currentFileStatus, Status::NEED_UPDATE) << name;
        files->PrepareRemoteData("Song A.mp3");
        WaitForDownload();
        EXPECT_EQ(files->currentFileStatus, Status::ERROR) << name;
        EXPECT_NE(files->GetError(), "") << name;
        EXPECT_EQ(ReadFile(data / "Song A.mp3"), "older copy") << name;
        EXPECT_EQ(CoreData::GetSongVersion("Song A.mp3"), 1) << name;
        // No partial file stays after these faults, whose answers set no ETag to resume by. After
        // the cut nginx downloads further down, the partial file is kept.
        EXPECT_EQ(Listing(data), before) << name;
    }
}

TEST_F(RemoteFilesDataTest, AResumedDownloadAnsweredWithOtherBytesThanAskedStartsAgainFromNothing) {
    FaultServer server;
    RemoteVariables::DataPath = server.Url("/norangeslow/");
    ASSERT_TRUE(files->LoadCatalogueText(Catalogue("Song A.mp3", 1)));
    files->PrepareRemoteData("Song A.mp3");
    // A chunked answer does not announce its length, so progress may stay at 0; the size of the
    // partial file is the second sign. 20000 bytes are ten pieces of 2000, a tenth of the body, so
    // the cancel falls in the middle.
    WaitUntil(
        [&] { return files->GetProgress() > 0 || ReadFile(data / ".Song A.mp3.partial").size() > 20000; });
    engine::WebRequest::CancelAll();
    WaitForDownload();
    ASSERT_EQ(files->currentFileStatus, Status::ERROR);
    EXPECT_FALSE(fs::exists(data / "Song A.mp3"));
    // The same bytes and the same ETag as before, now sent fast. The kept part looks valid, but
    // the answer begins at byte 0 and must not be appended to it.
    RemoteVariables::DataPath = server.Url("/norange/");
    files->PrepareRemoteData("Song A.mp3");
    WaitForDownload();
    EXPECT_EQ(files->currentFileStatus, Status::READY);
    EXPECT_EQ(files->GetResumedBytes(), 0u);
    // Compared inside EXPECT_TRUE so that a failure does not print 200000 random bytes; the larger
    // files below are compared the same way.
    EXPECT_TRUE(ReadFile(data / "Song A.mp3") == RandomBytes(200000, 7));
    EXPECT_EQ(Listing(data), std::set<std::string>{"Song A.mp3"});
}

// nginx answers ranges with its own validators (ETag and Last-Modified of the file).
class NginxResumeTest : public RemoteFilesDataTest {
  protected:
    fs::path content;
    const std::string song = "Big Song.mp3";

    void SetUp() override {
        RemoteFilesDataTest::SetUp();
        // Without nginx the tests fail instead of being skipped, so a missing install cannot go
        // unnoticed.
        ASSERT_TRUE(NginxServer::Available()) << "nginx is installed by scripts/install-deps";
        content = root / "content";
    }
    // Leaves a partial file behind for the test to resume. The song has to be in the content
    // folder and in the loaded catalogue before the call.
    void CutAfterSomeBytes(NginxServer& nginx) {
        RemoteVariables::DataPath = nginx.Url("/slow/");
        ASSERT_TRUE(files->IsNewData(song));
        files->PrepareRemoteData(song);
        // More than a fifth of the 1200000-byte songs used here is over 240000 bytes, enough for
        // the check that more than 200000 were kept.
        WaitUntil([&] { return files->GetProgress() > 0.2f; });
        engine::WebRequest::CancelAll();
        WaitForDownload();
        ASSERT_EQ(files->currentFileStatus, Status::ERROR);
        ASSERT_FALSE(fs::exists(data / song));
    }
};

TEST_F(NginxResumeTest, ACutDownloadResumesWhereItStoppedAndTheFileIsTheServedOne) {
    const std::string served = RandomBytes(1200000, 11);
    WriteFile(content / song, served);
    NginxServer nginx(content.string());
    ASSERT_TRUE(files->LoadCatalogueText(Catalogue(song, 1)));
    CutAfterSomeBytes(nginx);
    // Read before the second download starts, since that one adds to the same file and finally
    // turns it into the song.
    const auto kept = fs::file_size(data / ("." + song + ".partial"));
    EXPECT_GT(kept, 200000u);

    RemoteVariables::DataPath = nginx.Url("/");
    files->PrepareRemoteData(song);
    // No frame has run since the call, so both values already come from the kept bytes and not
    // from anything newly received.
    EXPECT_GT(files->GetProgress(), 0.0f) << "progress counts the bytes already present";
    EXPECT_EQ(files->GetResumedBytes(), kept) << "shown while the download runs";
    WaitForDownload();
    EXPECT_EQ(files->currentFileStatus, Status::READY);
    EXPECT_EQ(files->GetResumedBytes(), kept);
    EXPECT_TRUE(ReadFile(data / song) == served);
    EXPECT_EQ(Listing(data), std::set<std::string>{song});
}

TEST_F(NginxResumeTest, AFileChangedOnTheServerSinceTheCutIsDownloadedWholeAgain) {
    WriteFile(content / song, RandomBytes(1200000, 11));
    NginxServer nginx(content.string());
    ASSERT_TRUE(files->LoadCatalogueText(Catalogue(song, 1)));
    CutAfterSomeBytes(nginx);

    // Size and content both differ, so a new end joined to the old beginning would not equal it.
    const std::string changed = RandomBytes(1300000, 12);
    WriteFile(content / song, changed);
    // nginx makes its validators from the modification time and the size, and the time counts in
    // whole seconds. Moving it an hour on makes it differ even when both writes fall within the
    // same second.
    fs::last_write_time(content / song, fs::last_write_time(content / song) + std::chrono::hours(1));
    RemoteVariables::DataPath = nginx.Url("/");
    files->PrepareRemoteData(song);
    WaitForDownload();
    EXPECT_EQ(files->currentFileStatus, Status::READY);
    EXPECT_EQ(files->GetResumedBytes(), 0u);
    EXPECT_TRUE(ReadFile(data / song) == changed);
}

TEST_F(NginxResumeTest, AServerThatIgnoresRangesSendsTheWholeFileAndTheDownloadStartsAgain) {
    const std::string served = RandomBytes(1200000, 13);
    WriteFile(content / song, served);
    NginxServer nginx(content.string());
    ASSERT_TRUE(files->LoadCatalogueText(Catalogue(song, 1)));
    CutAfterSomeBytes(nginx);
    RemoteVariables::DataPath = nginx.Url("/norange/");
    files->PrepareRemoteData(song);
    WaitForDownload();
    EXPECT_EQ(files->currentFileStatus, Status::READY);
    // Nothing counts as resumed, although a part was kept. Adding the whole answer to that part
    // would give a file longer than the 1200000 bytes served.
    EXPECT_EQ(files->GetResumedBytes(), 0u);
    EXPECT_TRUE(ReadFile(data / song) == served);
    EXPECT_EQ(Listing(data), std::set<std::string>{song});
}

TEST(OwnSongsFile, ReadsByTheHeaderTitlesAndWritesWhatItReads) {
    const std::string path = Util::Base64Encode("/music/Ünïcode song.mp3");
    const std::string name = Util::Base64Encode("Ünïcode, song");
    // The columns stand in an order of their own, one title has spaces around it and one is
    // unknown, so the reader has to go by title. Of the five rows the first and last remain: the
    // second holds plain text where the others hold Base64, the third repeats the first one's
    // path, and the fourth has no name.
    const std::string csv = " MP3 version ,Name,Path,BMP,StartTime,Diamonds,Type,Extra\n"
                            "3," + name + "," + path + ",40,0.25,5,LOCK,x\n"
                            "1,Plain,/music/old.mp3,120,0,0,OPEN,\n"
                            "2," + name + "," + path + ",130,0,0,OPEN,\n"
                            ",," + Util::Base64Encode("/music/nameless.mp3") + ",120,0,0,OPEN,\n"
                            "," + Util::Base64Encode("B") + "," + Util::Base64Encode("/music/b.mp3") + ",fast,x,,OPEN,";
    LocalSongFile::Result read = LocalSongFile::Read(csv);
    ASSERT_EQ(read.songs.size(), 2u);
    const Item& first = read.songs[0];
    EXPECT_EQ(first.path, "/music/Ünïcode song.mp3");
    EXPECT_EQ(first.name, "Ünïcode, song");
    EXPECT_FLOAT_EQ(first.bmp, 100) << "a tempo below 50 is taken as 100";
    EXPECT_FLOAT_EQ(first.startTime, 0.25f);
    EXPECT_EQ(first.diamonds, 5);
    // The row says LOCK, but a player's own song is always read as OPEN.
    EXPECT_EQ(first.type, "OPEN");
    // Of two rows with the same path the first is kept, version 3 and not 2; in a catalogue the
    // later entry wins.
    EXPECT_EQ(first.version, 3);
    const Item& second = read.songs[1];
    EXPECT_EQ(second.path, "/music/b.mp3");
    EXPECT_FLOAT_EQ(second.bmp, 100) << "a tempo that does not parse gives 0, then 100";
    EXPECT_EQ(second.version, 0);

    std::string written = LocalSongFile::Write(read.songs);
    EXPECT_TRUE(written.starts_with(LocalSongFile::header + "\n"));
    EXPECT_NE(written.back(), '\n');
    // Reading the written text back has to give the same songs, including the name with a comma
    // and letters outside ASCII.
    LocalSongFile::Result again = LocalSongFile::Read(written);
    ASSERT_EQ(again.songs.size(), 2u);
    EXPECT_EQ(again.songs[0].path, first.path);
    EXPECT_EQ(again.songs[0].name, first.name);
    EXPECT_EQ(again.songs[0].version, 3);
}

TEST_F(RemoteFilesDataTest, OwnSongsAreAddedFirstKeptOnceAndRemovedInTheirFile) {
    files->AddSongLocal(Item("/music/a.mp3", "A", 120, 0, 0, "OPEN", 0));
    files->AddSongLocal(Item("/music/b.mp3", "B", 90, 0, 0, "OPEN", 0));
    // The path is already listed, so this call changes nothing: the list keeps two songs, and the
    // name read back at the end is still "A".
    files->AddSongLocal(Item("/music/a.mp3", "A again", 120, 0, 0, "OPEN", 0));
    ASSERT_EQ(files->localSongList().size(), 2u);
    EXPECT_EQ(files->localSongList()[0].path, "/music/b.mp3");
    EXPECT_TRUE(files->IsLocalSong("/music/a.mp3"));
    files->RemoveSongLocal("/music/b.mp3");

    // A new component starts with nothing in memory, so what it lists after LoadSongLocal can only
    // come from the file. The frame lets the old object go first.
    engine::Destroy(files->gameObject());
    Frame();
    files = engine::GameObject::Create("Files")->AddComponent<RemoteFilesData>();
    files->LoadSongLocal();
    ASSERT_EQ(files->localSongList().size(), 1u);
    EXPECT_EQ(files->localSongList()[0].name, "A");
    EXPECT_EQ(Listing(data), std::set<std::string>{"songlocal.csv"});
}
