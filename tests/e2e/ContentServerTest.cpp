// The game against nginx serving the generated content folder, as an operator runs it: the first
// start online saves the catalogue, a start without the server falls back to the built-in one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "GameProcess.h"
#include "tests/support/NginxServer.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The generated content folder (its files linked, not copied) with remote tunables that name the
// server's own addresses, as `velmora-content --base-url` writes them.
class ServedContent {
  public:
    ServedContent() : folder_(FreshDataFolder() + "/content") {
        const fs::path built = fs::path(VELMORA_BINARY_DIR) / "content";
        fs::create_directories(folder_);
        for (const auto& entry : fs::directory_iterator(built))
            if (entry.path().filename() != "remote-config.json")
                fs::create_symlink(entry.path(), folder_ / entry.path().filename());
        server_ = std::make_unique<NginxServer>(folder_.string());
        std::ifstream in(built / "remote-config.json");
        json tunables = json::parse(in);
        tunables["ConfigPathNew2"] = server_->Url("/songconfig.json");
        tunables["DataPath"] = server_->Url("/");
        std::ofstream(folder_ / "remote-config.json") << tunables.dump(2);
    }
    NginxServer& server() { return *server_; }
    std::string url() const { return server_->Url("/"); }

  private:
    fs::path folder_;
    std::unique_ptr<NginxServer> server_;
};

// Lets the remote tunables arrive (real time), lets them apply, polls the catalogue once so its
// start-up check runs, and lets the downloads finish.
const std::string kStartUp = "sleep 0.5\nwait 3.5\ncatalogue\nsleep 0.5\nframes 3\n";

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

}  // namespace
