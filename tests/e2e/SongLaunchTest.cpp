// Starting a run of a song whose file is on the device but cannot be decoded.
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

TEST(SongLaunch, AnUndecodableSongFileIsReportedAsUnreadableAndTheGameGoesOn) {
    const std::string data = FreshDataFolder() + "/data";
    std::filesystem::create_directories(data);
    const std::string song = "Veraduv Ovuru Zizeredav.mp3";  // the device copy is looked up first
    const std::vector<char> bytes = LyingMp3();
    std::ofstream(data + "/" + song, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));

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

}  // namespace
