/*
 * Plays song previews from the song list on a null audio device, with the previews read from a
 * local folder instead of a server. SetUp hooks load polling into the frame loop, points the data
 * folder and the server address into the test's own folder, and puts a GroundMusic with its
 * AudioSource on the canvas. A preview test writes its files, opens the list, presses a row's
 * button and lets Settle step frames until the loading mark hides. It then checks the row's Play
 * and Pause controls, the source and the data folder. SongItem's loading mark and playing record
 * are static, so the rows share them.
 */
#include "game/audio/GroundMusic.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/Application.h"
#include "engine/platform/Toast.h"
#include "tests/engine/audio/Mp3Fixture.h"
#include "tests/game/home/SongListFixture.h"

namespace fs = std::filesystem;

namespace {

class GroundMusicTest : public SongListTest {
  protected:
    GroundMusic* music = nullptr;

    void SetUp() override {
        SongListTest::SetUp();
        // The null device needs no sound hardware. If it fails to start, the assertion leaves
        // SetUp early and the test body is skipped.
        ASSERT_TRUE(engine::Audio::Init(engine::AudioDeviceKind::Null));
        engine::FrameLoop::AddHook(engine::FramePhase::Input, "audio-loads", [] { engine::Audio::PollLoads(); });
        fs::create_directories(folder + "/server/Preview");
        fs::create_directories(folder + "/data");
        engine::Application::SetDataFolder(folder + "/data");
        RemoteVariables::DataPath = "file://" + folder + "/server/";
        catalog.songs = {Song("a.mp3", "OPEN", "1"), Song("b.mp3", "OPEN", "1"), Song("current.mp3", "OPEN", "1")};
        CoreData::SetCurrentSong("current.mp3");
        music = canvas->gameObject()->AddComponent<GroundMusic>();
        music->audioSource = canvas->gameObject()->AddComponent<engine::AudioSource>();
        // This record is static and outlives the fixture, so it is emptied here and again in
        // TearDown to keep one test's entries from the next.
        SongItem::diskAnimPlaying.clear();
    }
    void TearDown() override {
        SongItem::diskAnimPlaying.clear();
        SongListTest::TearDown();
        // Audio goes last, so it is still up while the base fixture takes down its own objects.
        engine::Audio::Shutdown();
    }
    void Preview(const std::string& song, const std::vector<uint8_t>& bytes) {
        engine::test::WriteFile(folder + "/server/Preview/" + song, bytes);
    }
    // A mono tone of three seconds, longer than the 1.5 and 2.5 seconds the test settles for, so
    // that the clip does not run out before isPlaying is checked.
    static std::vector<uint8_t> Tone() {
        return engine::test::EncodeMp3(engine::test::Sine(440, 3.0, 44100, 1), 44100, 1);
    }
    // The controls are found beside diskAnim, under the same parent. A row that is not built also
    // gives false, so a check for false proves something only next to a check for true on the same
    // row.
    bool Shows(const std::string& song, const char* control) {
        SongItem* row = Built(song);
        return row && row->diskAnim->transform().parent()->Find(control)->gameObject()->activeSelf();
    }
    // Frames until the preview's transfer and decode are over (the loading mark hides; at most 20 s
    // of wall time on a loaded machine), then `seconds` of frames more.
    void Settle(double seconds) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (SongItem::loadingImg && SongItem::loadingImg->activeSelf() && std::chrono::steady_clock::now() < limit) {
            Frame();
            engine::WebRequest::WaitAll(0.005);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Seconds become frames at 60 per second: 1.5 gives 90 frames and 2.5 gives 150.
        Frame(static_cast<int>(seconds * 60));
    }
    // Adds 1 for each entry whose name contains "preview". Subfolders are not searched.
    int LeftInDataFolder() {
        int files = 0;
        for (const auto& entry : fs::directory_iterator(folder + "/data"))
            files += entry.path().filename().string().find("preview") != std::string::npos;
        return files;
    }
};

// Nothing plays, so the row does not go on showing its preview as playing; no message is shown.
TEST_F(GroundMusicTest, APreviewThatCannotBeFetchedOrIsNotAnMp3PutsItsRowBackToPlayQuietlyAndLeavesNoFile) {
    Preview("b.mp3", std::vector<uint8_t>(4096, 0x41));  // a body that is no audio at all
    Open();
    for (const char* song : {"a.mp3", "b.mp3"}) {  // a.mp3 has no preview on the server
        engine::Toast::Clear();
        Built(song)->ItemPlaySong();
        ASSERT_TRUE(SongItem::loadingImg) << song;
        EXPECT_TRUE(SongItem::loadingImg->activeSelf()) << "the mark shows while it is fetched";
        EXPECT_TRUE(Shows(song, "Pause"));
        Settle(1.5);
        EXPECT_FALSE(SongItem::loadingImg->activeSelf()) << song;
        EXPECT_FALSE(music->audioSource->isPlaying()) << song;
        EXPECT_TRUE(Shows(song, "Play")) << song;
        EXPECT_FALSE(Shows(song, "Pause")) << song;
        EXPECT_TRUE(SongItem::diskAnimPlaying.empty()) << song;
        EXPECT_FALSE(engine::Toast::isShowing()) << song << ": " << engine::Toast::text();
        EXPECT_EQ(LeftInDataFolder(), 0) << song;
    }
}

// A row's Play stops the home music for a run, and while the run is prepared no row shows its music
// playing.
TEST_F(GroundMusicTest, ARunStartedFromARowLeavesNoRowShowingItsMusicPlaying) {
    Open();
    ASSERT_TRUE(Shows("current.mp3", "Pause"));
    Built("a.mp3")->ItemClick();
    Frame();
    EXPECT_EQ(fader.songs, std::vector<std::string>{"a.mp3"});
    EXPECT_TRUE(Shows("current.mp3", "Play"));
    EXPECT_TRUE(SongItem::diskAnimPlaying.empty());
}

TEST_F(GroundMusicTest, APreviewFadesInAndASecondPreviewSwitchesTheFirstRowBackToPlay) {
    Preview("a.mp3", Tone());
    Preview("b.mp3", Tone());
    Open();
    EXPECT_TRUE(Shows("current.mp3", "Pause")) << "the background music's song shows as playing";
    EXPECT_TRUE(Shows("a.mp3", "Play"));
    Built("a.mp3")->ItemPlaySong();
    // No frame runs between the press and these checks, so both rows must switch within
    // ItemPlaySong itself, before the preview is loaded.
    EXPECT_TRUE(Shows("a.mp3", "Pause"));
    EXPECT_TRUE(Shows("current.mp3", "Play"));
    Settle(1.5);
    EXPECT_TRUE(music->audioSource->isPlaying());
    EXPECT_NEAR(music->audioSource->volume(), 1.0f, 0.05f);
    EXPECT_FALSE(SongItem::loadingImg->activeSelf());
    EXPECT_EQ(analytics->Count("PreviewSong"), 1);

    Built("b.mp3")->ItemPlaySong();
    EXPECT_TRUE(Shows("a.mp3", "Play"));
    EXPECT_FALSE(Shows("a.mp3", "Pause"));
    EXPECT_TRUE(Shows("b.mp3", "Pause"));
    // A longer wait than for the first preview, because the first must fade out before the second
    // is heard.
    Settle(2.5);
    EXPECT_TRUE(music->audioSource->isPlaying()) << "the second preview plays after the first faded out";
    EXPECT_EQ(LeftInDataFolder(), 0);

    // A press on the row whose preview is playing stops it.
    Built("b.mp3")->ItemPlaySong();
    EXPECT_TRUE(Shows("b.mp3", "Play"));
    Settle(1.5);
    EXPECT_FALSE(music->audioSource->isPlaying()) << "stopping the preview fades it out";
}

}  // namespace
