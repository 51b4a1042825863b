// Starting a run of a song that cannot be had: a file that cannot be decoded (a copy on the device,
// or a download), or a song the catalogue does not have.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "GameProcess.h"

namespace {

// Half a second of silent MPEG-1 layer III frames behind a Xing tag that claims 2^32 - 1 frames.
std::vector<char> LyingMp3() {
    std::vector<char> frame(417, 0);
    const unsigned char header[] = {0xFF, 0xFB, 0x90, 0x00};
    std::copy(std::begin(header), std::end(header), frame.begin());
    std::vector<char> tag = frame;
    const unsigned char xing[] = {'X', 'i', 'n', 'g', 0, 0, 0, 1, 0xFF, 0xFF, 0xFF, 0xFF};
    std::copy(std::begin(xing), std::end(xing), tag.begin() + 36);
    std::vector<char> file = tag;
    for (int i = 0; i < 20; ++i) file.insert(file.end(), frame.begin(), frame.end());
    return file;
}

void WriteFile(const std::string& path, const std::vector<char>& bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

TEST(SongLaunch, AnUndecodableSongFileIsReportedAsUnreadableAndTheGameGoesOn) {
    const std::string data = FreshDataFolder() + "/data";
    std::filesystem::create_directories(data);
    const std::string song = "Veraduv Ovuru Zizeredav.mp3";  // the device copy is looked up first
    WriteFile(data + "/" + song, LyingMp3());

    // No server: the newer copy cannot be fetched, so the run falls back to the device copy. The
    // start-up screen shows no popups: the player is told on the home screen.
    const std::string message = "HomeCanvas/MessagePopup(Clone)";
    GameRun run = RunGame(
        {"--headless", "--drive", "--data-dir", data, "--content", "file://" + data + "/no-server/"},
        "play " + song + " 0\nwaitfor 10 " + message + "\nquery " + message + "/Window/Message\nquit\n");
    EXPECT_EQ(run.exitCode, 0) << run.rawOutput;
    ASSERT_EQ(run.answers.size(), 4u) << run.rawOutput;
    EXPECT_EQ(run.answers[0]["ok"], false);
    EXPECT_NE(run.answers[0].value("error", "").find("could not be read"), std::string::npos)
        << run.answers[0];
    EXPECT_NE(run.answers[2].dump().find("This song's file can't be read"), std::string::npos)
        << run.answers[2];
}

// The content server's copy itself is hostile: it downloads whole, the player cannot decode it, the
// player is told the file cannot be read (not that it failed to load in time), the log says why, and
// the file goes, so the next attempt downloads it again.
TEST(SongLaunch, ADownloadedSongThatCannotBeDecodedIsReportedAsUnreadableAndRemoved) {
    namespace fs = std::filesystem;
    const std::string folder = FreshDataFolder();
    const std::string song = "Amber Skyline.mp3";
    fs::create_directories(folder + "/content");
    for (const fs::directory_entry& file :
         fs::directory_iterator(std::string(VELMORA_BINARY_DIR) + "/content"))
        if (file.path().filename() != song)
            fs::create_symlink(file.path(), folder + "/content/" + file.path().filename().string());
    WriteFile(folder + "/content/" + song, LyingMp3());

    const std::string message = "HomeCanvas/MessagePopup(Clone)";  // told on the home screen
    GameRun run = RunGame({"--headless", "--drive", "--data-dir", folder + "/data", "--content",
                           "file://" + folder + "/content/"},
                          "play " + song + " 1\nwaitfor 10 " + message + "\nquery " + message +
                              "/Window/Message\nfiles\nlog\nquit\n");
    EXPECT_EQ(run.exitCode, 0) << run.rawOutput;
    ASSERT_EQ(run.answers.size(), 6u) << run.rawOutput;
    EXPECT_EQ(run.answers[0]["ok"], false);
    EXPECT_NE(run.answers[0].value("error", "").find("could not be read"), std::string::npos)
        << run.answers[0];
    EXPECT_EQ(run.answers[2].value("text", ""), "This song's file can't be read") << run.answers[2];
    EXPECT_EQ(run.answers[3]["files"], nlohmann::json::array()) << "the undecodable download is gone";
    EXPECT_NE(run.answers[4].dump().find("truncated MP3 file"), std::string::npos)
        << "the log gives the reason: " << run.answers[4];
}

TEST(SongLaunch, ASongThatCannotBeHadLeavesTheStartUpScreenForHomeWithTheDownloadMessage) {
    const std::string message = "HomeCanvas/MessagePopup(Clone)";
    for (const std::string song : {"Nope.mp3", "../Nope.mp3"}) {
        GameRun run = RunGame({"--headless", "--drive", "--song", song},
                              "waitfor 30 " + message + "\nquery " + message + "/Window/Message\ntree\nquit\n");
        ASSERT_EQ(run.answers.size(), 4u) << song << "\n" << run.rawOutput;
        EXPECT_EQ(run.answers[0]["ok"], true) << song << "\n" << run.answers[0];
        EXPECT_NE(run.answers[1].dump().find("Download failed"), std::string::npos) << song << "\n" << run.answers[1];
        EXPECT_EQ(run.answers[2]["scene"], "Home") << song;
    }
}

}  // namespace
