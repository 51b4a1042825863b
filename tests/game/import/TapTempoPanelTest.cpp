/*
 * Plays a written song on the null audio device, taps along on the tempo panel of the song
 * details, and follows the tapped result into the song list and the stored CSV. The fixture has to
 * bring up audio, its two frame hooks and the player before the panel is used, because frames
 * drive both the loading and the playing position that the taps are timed by.
 */
#include "game/import/TapTempoPanel.h"

#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "game/audio/SuperpoweredSDK.h"
#include "game/content/LocalSongFile.h"
#include "game/ui/home/SongDetails.h"
#include "tests/game/import/ImportFixture.h"

namespace {

class TapTempoPanelTest : public ImportTest {
  protected:
    void SetUp() override {
        ImportTest::SetUp();
        ASSERT_TRUE(engine::Audio::Init(engine::AudioDeviceKind::Null));
        engine::FrameLoop::AddHook(engine::FramePhase::Input, "audio-loads", [] { engine::Audio::PollLoads(); });
        engine::FrameLoop::AddHook(engine::FramePhase::EndOfFrame, "audio-clock",
                                   [] { engine::Audio::EndFrame(engine::Time::unscaledDeltaTime()); });
        engine::GameObject::Create("SuperpoweredSDK")->AddComponent<SuperpoweredSDK>();
    }
    void TearDown() override {
        // The base fixture goes first, while audio is still up, so the order of SetUp is reversed.
        ImportTest::TearDown();
        engine::Audio::Shutdown();
    }
};

TEST_F(TapTempoPanelTest, TheSongPlaysWhileThePlayerTapsAndSaveStoresTheTappedTempoAndFirstBeat) {
    const fs::path song = music / "mine.mp3";
    WriteSong(song, 12);
    files->AddSongLocal(Item(song.string(), "Mine", 60, 0.1f, 0, "OPEN", 0));  // detected at half the beat
    Open();
    Util::ShowPopUp("SongDetails")->GetComponent<SongDetails>()->SetSong(files->localSongList()[0]);
    Frame(30);
    auto* panel = engine::GameObject::Find("SongDetails(Clone)")->GetComponentInChildren<TapTempoPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->result->text, "60.0 BPM");
    EXPECT_FALSE(panel->saveButton->activeSelf());

    panel->startButton->GetComponent<engine::Button>()->Press();
    SuperpoweredSDK* player = SuperpoweredSDK::instance;
    // Loading needs real time as well as frames, hence the sleep; the cap ends the wait when the
    // song does not start.
    for (int i = 0; i < 2000 && !player->IsPlaying(); ++i) {
        Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(player->IsPlaying()) << "the song plays to be tapped along";
    EXPECT_FALSE(panel->startButton->activeSelf());
    // The player taps at the first frame that hears each beat of 120 per minute from 0.25 s on.
    double next = 0.75;
    // Ten taps at 0.75, 1.25 and so on end at 5.25 s, well inside the 12-second song.
    while (panel->taps() < 10) {
        Frame();
        if (player->GetPosition() < next) continue;
        panel->Tap();
        next += 0.5;
        // A result needs eight taps, so five leave three to go and seven leave one, with the
        // singular word.
        if (panel->taps() == 5) {
            EXPECT_EQ(panel->hint->text, "3 more taps");
        }
        if (panel->taps() == 7) {
            EXPECT_EQ(panel->hint->text, "1 more tap");
        }
    }
    ASSERT_TRUE(panel->saveButton->activeSelf());
    EXPECT_EQ(panel->result->text, "120.0 BPM");
    panel->saveButton->GetComponent<engine::Button>()->Press();

    const Item& stored = files->localSongList()[0];
    EXPECT_FLOAT_EQ(stored.bmp, 120) << "double the detected tempo, exactly";
    // The tapped grid has beats at -0.25, 0.25 and 0.75; from the old start of 0.1 the nearest is
    // 0.25, 0.15 s away.
    EXPECT_GE(stored.startTime, 0.25f) << "the tapped grid's beat nearest the old start";
    EXPECT_LE(stored.startTime, 0.25f + 1.0f / 60) << "at most the frame the taps came late";
    // Read back from the file, because the list in memory alone would not show that saving reached
    // the disk.
    LocalSongFile::Result file = LocalSongFile::Read(RemoteFilesData::LoadFile("songlocal.csv"));
    ASSERT_EQ(file.songs.size(), 1u);
    EXPECT_FLOAT_EQ(file.songs[0].bmp, 120);
    EXPECT_FLOAT_EQ(file.songs[0].startTime, stored.startTime);

    engine::GameObject::Find("SongDetails(Clone)")->GetComponent<SongDetails>()->Close();
    Frame(60);
    EXPECT_FALSE(player->IsPlaying()) << "leaving the details stops the song";
}

}  // namespace
