// The game against nginx serving the generated content folder, as an operator runs it: the first
// start online saves the catalogue, a start without the server falls back to the built-in one, a
// song not on the device downloads behind the scene fader's progress bar, a raised version
// downloads again, and a failed download plays the older copy or tells the player and goes home.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameProcess.h"
#include "tests/support/NginxServer.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The generated content folder (its files linked, not copied) with remote tunables that name the
// server's own addresses, as `velmora-content --base-url` writes them. Songs are fetched from
// `songsPath` on the server ("/slow/" is the rate-limited copy of the folder).
class ServedContent {
  public:
    explicit ServedContent(const std::string& songsPath = "/")
        : built_(fs::path(VELMORA_BINARY_DIR) / "content"), folder_(FreshDataFolder() + "/content") {
        fs::create_directories(folder_);
        for (const auto& entry : fs::directory_iterator(built_))
            if (entry.path().filename() != "remote-config.json")
                fs::create_symlink(entry.path(), folder_ / entry.path().filename());
        server_ = std::make_unique<NginxServer>(folder_.string());
        std::ifstream in(built_ / "remote-config.json");
        json tunables = json::parse(in);
        tunables["ConfigPathNew2"] = server_->Url("/songconfig.json");
        tunables["DataPath"] = server_->Url(songsPath);
        std::ofstream(folder_ / "remote-config.json") << tunables.dump(2);
    }
    NginxServer& server() { return *server_; }
    std::string url() const { return server_->Url("/"); }
    fs::path built() const { return built_; }

    // The catalogue served from now on lists `song` with `version`.
    void SetVersion(const std::string& song, int version) {
        std::ifstream in(folder_ / "songconfig.json");
        json catalogue = json::parse(in);
        for (json& entry : catalogue)
            if (entry["path"] == song) entry["version"] = version;
        fs::remove(folder_ / "songconfig.json");  // the link, not the build's file
        std::ofstream(folder_ / "songconfig.json") << catalogue.dump(2);
    }
    // The server answers `song` with the bytes of `file`, or 404 when `file` is empty.
    void Serve(const std::string& song, const fs::path& file) {
        fs::remove(folder_ / song);
        if (!file.empty()) fs::create_symlink(file, folder_ / song);
    }

  private:
    fs::path built_;
    fs::path folder_;
    std::unique_ptr<NginxServer> server_;
};

// Lets the remote tunables arrive (real time), lets them apply, polls the catalogue once so its
// start-up check runs, and lets the downloads finish.
const std::string kStartUp = "sleep 0.5\nwait 3.5\ncatalogue\nsleep 0.5\nframes 3\n";

// A later start (the intro already seen) that has arrived at the home scene with the catalogue in.
const std::string kHomeStart = "setpref intro int 0\n" + kStartUp + "waitfor 10 HomeCanvas\n";

const std::string kFill = "SceneFader/Canvas/LoadingBar/Track/Fill";
const std::string kMessage = "GameCanvas/MessagePopup(Clone)";  // a failure from a run shows over it

// A driver script that remembers where each command's answer will be.
class Script {
  public:
    explicit Script(const std::string& start = kHomeStart) : text_(start) {
        for (char c : start) count_ += c == '\n';
    }
    size_t operator()(const std::string& command) {
        text_ += command + "\n";
        return count_++;
    }
    GameRun Run(const std::string& data, const std::string& content) const {
        GameRun run =
            RunGame({"--headless", "--drive", "--data-dir", data, "--content", content}, text_ + "quit\n");
        EXPECT_EQ(run.answers.size(), count_ + 1) << run.rawOutput.substr(0, 3000);
        return run;
    }

  private:
    std::string text_;
    size_t count_ = 0;
};

// The song files on the device by name: {size, version}.
json SongFiles(const GameRun& run, size_t index) {
    json byName = json::object();
    for (const json& file : At(run, index).value("files", json::array())) byName[file["name"]] = file;
    return byName;
}

std::string LogText(const GameRun& run, size_t index) {
    std::string text;
    for (const json& line : At(run, index).value("lines", json::array()))
        text += line.get<std::string>() + "\n";
    return text;
}

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(ContentServer, TheFirstStartOnlineSavesTheCatalogueAndItsDataVersion) {
    ASSERT_TRUE(NginxServer::Available()) << "nginx is installed by scripts/install-deps";
    ServedContent content;
    const std::string data = FreshDataFolder();
    GameRun run = RunGame({"--headless", "--drive", "--data-dir", data, "--content", content.url()},
                          kStartUp + "catalogue\nprefs data_version\nfiles\nquit\n");
    ASSERT_EQ(run.answers.size(), 9u) << run.rawOutput;
    EXPECT_EQ(run.answers[5]["ready"], true) << run.answers[5].dump();
    EXPECT_GT(run.answers[5]["songs"].get<int>(), 10);
    EXPECT_EQ(run.answers[6]["exists"], true) << "data_version is stored once the catalogue is saved";
    EXPECT_EQ(run.answers[6]["value"], "4.0");
    std::ifstream saved(data + "/songconfig.json");
    std::ifstream served(std::string(VELMORA_BINARY_DIR) + "/content/songconfig.json");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(saved), {}),
              std::string(std::istreambuf_iterator<char>(served), {}));
    EXPECT_LE(run.answers[7]["files"].size(), 1u)
        << "only the song of the first start's tutorial run is downloaded: " << run.answers[7].dump();
}

TEST(ContentServer, AFirstStartWithTheServerDownUsesTheBuiltInCatalogueAndSavesNothing) {
    ASSERT_TRUE(NginxServer::Available()) << "nginx is installed by scripts/install-deps";
    ServedContent content;
    content.server().Stop();
    const std::string data = FreshDataFolder();
    GameRun run = RunGame({"--headless", "--drive", "--data-dir", data, "--content", content.url()},
                          kStartUp + "catalogue\nprefs data_version\nplay Nowhere.mp3\nquit\n");
    ASSERT_EQ(run.answers.size(), 9u) << run.rawOutput;
    EXPECT_EQ(run.answers[5]["ready"], true) << run.answers[5].dump();
    std::ifstream builtIn(std::string(VELMORA_BINARY_DIR) + "/content/builtin/Sound/songconfig.json");
    EXPECT_EQ(run.answers[5]["songs"], json::parse(builtIn).size());
    EXPECT_EQ(run.answers[6]["exists"], false);
    EXPECT_FALSE(fs::exists(data + "/songconfig.json"));
    EXPECT_FALSE(fs::exists(data + "/localization.csv"));
    EXPECT_EQ(run.answers[7]["ok"], false) << "a song missing from the catalogue fails at once";
    EXPECT_NE(run.answers[7]["error"].get<std::string>().find("Nowhere.mp3"), std::string::npos);
}

TEST(ContentServer, ASongNotOnTheDeviceDownloadsBehindARisingProgressBarAndItsRunStarts) {
    ASSERT_TRUE(NginxServer::Available()) << "nginx is installed by scripts/install-deps";
    ServedContent content("/slow/");  // about 7 s for the song: the bar is seen on its way
    const std::string song = "Neon Tidepool.mp3";
    const std::string data = FreshDataFolder();
    // Consent answered before: the first start's consent dialog would take the tap below.
    std::ofstream(data + "/ads_consent.json") << R"({"consent":"given"})";
    Script s;
    s("fade Theme3 " + song);
    std::vector<size_t> fills;
    for (int i = 0; i < 10; ++i) {
        s("sleep 0.8");
        s("frames 2");
        fills.push_back(s("query " + kFill));
    }
    const size_t arrived = s("waitfor 300 GameCanvas");
    const size_t percent = s("query SceneFader/Canvas/LoadingBar/Percent");
    s("frames 30");
    s("tap 0.5 0.5");
    s("frames 3");
    const size_t run = s("run");
    const size_t files = s("files");
    const size_t log = s("log");
    GameRun game = s.Run(data, content.url());

    std::vector<double> seen;
    for (size_t at : fills) seen.push_back(At(game, at).value("fill", -1.0));
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end())) << json(seen).dump();
    std::set<double> onItsWay;
    for (double fill : seen)
        if (fill > 0 && fill < 1) onItsWay.insert(fill);
    EXPECT_GE(onItsWay.size(), 2u) << json(seen).dump();
    EXPECT_EQ(At(game, arrived)["ok"], true) << At(game, arrived).dump();
    EXPECT_EQ(At(game, percent)["text"], "100%");
    EXPECT_EQ(At(game, run)["status"], "LIVE") << At(game, run).dump();
    const json onDevice = SongFiles(game, files);
    ASSERT_TRUE(onDevice.contains(song)) << At(game, files).dump();
    EXPECT_EQ(onDevice[song]["size"], fs::file_size(content.built() / song));
    EXPECT_EQ(onDevice[song]["version"], 1);
    EXPECT_NE(LogText(game, log).find("SceneFader.FadeOut song:" + song + " is nameData:True"),
              std::string::npos)
        << LogText(game, log);
}

// Three starts on one device: the song downloads at version 1; the catalogue raises it to 2 while the
// server has lost the file, so the older copy plays; the file is back (new bytes) and downloads again.
TEST(ContentServer, ARaisedVersionDownloadsTheSongAgainAndAFailedDownloadPlaysTheOlderCopy) {
    ASSERT_TRUE(NginxServer::Available()) << "nginx is installed by scripts/install-deps";
    ServedContent content;
    const std::string song = "Paper Lanterns.mp3";
    const fs::path newer = content.built() / "Glass Orchard.mp3";
    const std::string data = FreshDataFolder();
    struct Start {
        size_t play, files, log;
        GameRun game;
    };
    auto start = [&] {
        Script s;
        Start at{s("play " + song + " 2"), s("files"), s("log"), {}};
        at.game = s.Run(data, content.url());
        EXPECT_EQ(At(at.game, at.play)["scene"], "Theme2") << At(at.game, at.play).dump();
        return at;
    };

    Start first = start();
    EXPECT_EQ(SongFiles(first.game, first.files)[song]["version"], 1) << At(first.game, first.files).dump();

    content.SetVersion(song, 2);
    content.Serve(song, "");
    Start failed = start();
    EXPECT_NE(LogText(failed.game, failed.log).find("is nameData:True"), std::string::npos)
        << "version 2 asks for a download";
    EXPECT_NE(LogText(failed.game, failed.log).find("playing the copy on the device"), std::string::npos)
        << LogText(failed.game, failed.log);
    const json kept = SongFiles(failed.game, failed.files)[song];
    EXPECT_EQ(kept["version"], 1) << kept.dump();
    EXPECT_EQ(kept["size"], fs::file_size(content.built() / song));

    content.Serve(song, newer);
    Start again = start();
    EXPECT_EQ(SongFiles(again.game, again.files)[song]["version"], 2) << At(again.game, again.files).dump();
    EXPECT_TRUE(ReadBytes(fs::path(data) / song) == ReadBytes(newer))
        << "the new file replaced the older copy";
}

TEST(ContentServer, AFailedDownloadWithoutACopyShowsDownloadFailedAndItsButtonGoesHome) {
    ASSERT_TRUE(NginxServer::Available()) << "nginx is installed by scripts/install-deps";
    ServedContent content;
    const std::string song = "Amber Skyline.mp3";
    content.Serve(song, "");
    const std::string data = FreshDataFolder();
    Script s;
    const size_t shipped = s("play Veraduv Ovuru Zizeredav.mp3 0");
    s("fade Theme1 " + song);
    s("sleep 0.5");
    const size_t shown = s("waitfor 10 " + kMessage);
    const size_t download = s("download");
    const size_t message = s("query " + kMessage + "/Window/Message");
    s("click " + kMessage + "/Window/OkBtn");
    const size_t home = s("waitfor 10 HomeCanvas");
    s("frames 2");
    const size_t scene = s("tree HomeCanvas");
    const size_t files = s("files");
    GameRun game = s.Run(data, content.url());

    EXPECT_EQ(At(game, shipped)["scene"], "Theme0") << At(game, shipped).dump();
    EXPECT_EQ(At(game, shown)["ok"], true) << At(game, shown).dump();
    EXPECT_EQ(At(game, download)["status"], "ERROR");
    EXPECT_NE(At(game, download).value("error", "").find("404"), std::string::npos)
        << At(game, download).dump();
    EXPECT_NE(At(game, message).value("text", "").find("Download failed."), std::string::npos)
        << At(game, message).dump();
    EXPECT_EQ(At(game, home)["ok"], true) << At(game, home).dump();
    EXPECT_EQ(At(game, scene)["scene"], "Home");
    const json onDevice = SongFiles(game, files);
    EXPECT_FALSE(onDevice.contains(song)) << At(game, files).dump();
    EXPECT_EQ(At(game, files)["partial"], json::array());
}

}  // namespace
