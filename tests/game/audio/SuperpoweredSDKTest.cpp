/*
 * Tests the SuperpoweredSDK music player: loading and caching clips, fades, playback speed, tempo
 * text and the single instance. Most tests take a player from ReadyPlayer, which puts a generated
 * tone straight into the clip cache, while the loading tests write MP3 files and run frames until
 * the decoder is done. Frames have a fixed length of 1/60 s and the null device consumes matching
 * samples, so volumes and positions can be worked out from the number of frames. Only one player
 * may live at a time, so loops clear the world before making the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "engine/audio/AudioLoader.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/audio/SuperpoweredSDK.h"
#include "tests/game/audio/GameAudioFixture.h"

namespace {

class SuperpoweredSDKTest : public GameAudioTest {
  protected:
    // The source is added first, because the player takes up its AudioSource when it is added
    // itself.
    SuperpoweredSDK* MakePlayer() {
        auto* object = engine::GameObject::Create("Music");
        object->AddComponent<engine::AudioSource>();
        return object->AddComponent<SuperpoweredSDK>();
    }
    // A player whose current clip is a decoded tone (as after an earlier load of that path).
    SuperpoweredSDK* ReadyPlayer(double seconds = 20) {
        // With the path already in the cache, LoadMusic is ready at once and needs no file or
        // decoder. The tone has to outlast the test, hence 20 s by default.
        SuperpoweredSDK* player = MakePlayer();
        player->_dicAudioClipMusic["song.mp3"] = Tone(seconds);
        player->LoadMusic("song.mp3", false, false);
        Frames(1);  // a frame has passed, so fades take their step from a real frame time
        return player;
    }
    static void WaitForLoads() {
        FramesUntil([] { return engine::AudioLoader::Instance().pendingCount() == 0; });
        Frames(2);  // the loading routine sees the result
    }
};

// A first load gives a placeholder length and becomes ready some frames later. The clip stays
// cached under its path, so after loading something else the same path is ready, playing and
// looping before LoadMusic returns, with its true length.
TEST_F(SuperpoweredSDKTest, ALoadedPathIsReadyBeforeLoadMusicReturnsTheNextTime) {
    SuperpoweredSDK* player = MakePlayer();
    const std::string path = Mp3File("song.mp3", 2.0);

    player->LoadMusic(path, false, false);
    EXPECT_FALSE(player->isReady);
    EXPECT_GE(player->musicLength, 10.0f);
    EXPECT_LE(player->musicLength, 15.0f);
    ASSERT_TRUE(FramesUntil([&] { return player->isReady; }));
    EXPECT_NEAR(player->musicLength, 2.0f, 0.01f);
    EXPECT_FALSE(player->IsPlaying());

    player->LoadMusic(engine::test::TempPath("elsewhere.mp3"), false, false);
    EXPECT_FALSE(player->isReady);
    player->LoadMusic(path, true, true);
    EXPECT_TRUE(player->isReady);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_TRUE(player->source()->loop());
    EXPECT_NEAR(player->musicLength, 2.0f, 0.01f);
}

// Two hundred draws from a range of 5 s must spread over more than 3 s, which a fixed or nearly
// fixed value would not. The fixture seeds the random generator, so each run draws the same
// values.
TEST_F(SuperpoweredSDKTest, ANewLoadGivesAPlaceholderLengthBetweenTenAndFifteenSeconds) {
    SuperpoweredSDK* player = MakePlayer();
    const std::string path = engine::test::TempPath("never-there.mp3");
    double low = 100, high = 0;
    for (int i = 0; i < 200; ++i) {
        player->LoadMusic(path, false, false);
        ASSERT_GE(player->musicLength, 10.0f);
        ASSERT_LE(player->musicLength, 15.0f);
        low = std::min(low, player->musicLength);
        high = std::max(high, player->musicLength);
    }
    EXPECT_GT(high - low, 3.0f) << "the placeholder is drawn, not fixed";
    // Lets the background loads end here, so that none is still pending when the next test starts.
    WaitForLoads();
}

TEST_F(SuperpoweredSDKTest, PlayAfterLoadStartsTheSongWhenItIsDecoded) {
    SuperpoweredSDK* player = MakePlayer();
    player->LoadMusic(Mp3File("song.mp3", 3.0), true, false);
    EXPECT_FALSE(player->IsPlaying());
    ASSERT_TRUE(FramesUntil([&] { return player->isReady; }));
    EXPECT_TRUE(player->IsPlaying());
    const float start = player->GetPosition();
    Frames(30);
    // 30 frames at 1/60 s are 0.5 s of music, counted from wherever the song stood when it was
    // found ready.
    EXPECT_NEAR(player->GetPosition() - start, 0.5f, 1e-4f);
}

// The first load finishes after a second one has replaced it. Its clip goes into the cache, but
// its request to play is dropped and isReady stays false for the newer path, which has no file.
TEST_F(SuperpoweredSDKTest, ALoadOvertakenByANewerOneKeepsItsClipButDoesNotBecomeCurrent) {
    SuperpoweredSDK* player = MakePlayer();
    const std::string first = Mp3File("first.mp3", 2.0);
    player->LoadMusic(first, true, false);
    player->LoadMusic(engine::test::TempPath("missing.mp3"), false, false);
    WaitForLoads();

    EXPECT_TRUE(player->_dicAudioClipMusic.count(first));
    EXPECT_FALSE(player->isReady);
    EXPECT_FALSE(player->IsPlaying());
    player->LoadMusic(first, false, false);
    EXPECT_TRUE(player->isReady);
}

TEST_F(SuperpoweredSDKTest, AMissingOrUndecodableFileLeavesIsReadyFalse) {
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
    };
    // The case that writes nothing comes first, before another one has put a file at the path.
    const Case cases[] = {
        {"missing file", [](const std::string&) {}},
        {"empty file", [](const std::string& p) { std::ofstream(p, std::ios::binary); }},
        {"text file", [](const std::string& p) { std::ofstream(p) << "<html>404 Not Found</html>\n"; }},
        {"random bytes",
         [](const std::string& p) {
             std::vector<uint8_t> noise(8192);
             uint32_t x = 12345;
             // A simple generator with a fixed start value, of which the top 8 bits are used, so
             // the noise is the same in each run.
             for (auto& b : noise) b = static_cast<uint8_t>((x = x * 1664525u + 1013904223u) >> 24);
             engine::test::WriteFile(p, noise);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SuperpoweredSDK* player = MakePlayer();
        const std::string path = engine::test::TempPath("broken.mp3");
        c.make(path);
        engine::Log::ClearRecent();

        player->LoadMusic(path, true, false);
        const float placeholder = player->musicLength;
        WaitForLoads();

        EXPECT_FALSE(player->isReady);
        EXPECT_FALSE(player->IsPlaying());
        // A failed load leaves the placeholder length as it was and caches nothing. PlayMusic then
        // has no clip to start.
        EXPECT_EQ(player->musicLength, placeholder);
        EXPECT_FALSE(player->_dicAudioClipMusic.count(path));
        EXPECT_EQ(LogLinesContaining("SuperpoweredSDK: could not load \"" + path), 1);
        player->PlayMusic();
        EXPECT_FALSE(player->IsPlaying());
        // Without this the next player would be a second instance beside the first and would
        // remove itself.
        engine::World::Clear();
    }
}

// A fade towards volume 0 has nothing to raise, but the music must still run. 90 frames go well
// past the 1 s fade, so its end is covered too.
TEST_F(SuperpoweredSDKTest, SmoothPlayAtVolumeZeroPlaysSilentlyAtOnce) {
    SuperpoweredSDK* player = ReadyPlayer();
    player->SetVolume(0);
    player->SmoothPlay(1);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(player->GetVolume(), 0.0f);
    Frames(90);
    EXPECT_EQ(player->GetVolume(), 0.0f);
    EXPECT_TRUE(player->IsPlaying());
}

TEST_F(SuperpoweredSDKTest, SmoothPlayStartsAtTheSetPositionAndFadesInOnUnscaledTime) {
    SuperpoweredSDK* player = ReadyPlayer();
    engine::Time::SetTimeScale(0);  // a paused game: the fade must still run
    player->SetPosition(1.5f, false);
    player->SetVolume(0.8f);
    player->SmoothPlay(0.5f);
    EXPECT_FLOAT_EQ(player->GetPosition(), 1.5f);
    EXPECT_LT(player->GetVolume(), 0.05f);
    Frames(15);
    // The fade lasts 30 frames and takes its first step inside SmoothPlay. After 15 more frames it
    // stands at 16/30 of 0.8, about 0.43, and 17 frames later it has ended at exactly 0.8.
    EXPECT_NEAR(player->GetVolume(), 0.8f * 16 / 30, 0.01f);
    Frames(17);
    EXPECT_FLOAT_EQ(player->GetVolume(), 0.8f);
    EXPECT_NEAR(player->GetPosition(), 1.5f + 32.0f / 60, 1e-4f);
}

// A timer of 0 must reach the end state within the call. With 0.5 s the volume is 1 - 16/30, about
// 0.47, after 15 frames, and the music keeps playing until the fade is over.
TEST_F(SuperpoweredSDKTest, AFadeOutEndsPausedAtTheStartWithVolumeZero) {
    for (float timer : {0.0f, 0.5f}) {
        SCOPED_TRACE(timer);
        SuperpoweredSDK* player = ReadyPlayer();
        player->SetVolume(1);
        player->SmoothPlay(0);
        // Plays for one second first, so that a position of 0 afterwards shows a rewind and not a
        // song that never moved.
        Frames(60);
        player->SmoothStop(timer);
        if (timer > 0) {
            Frames(15);
            EXPECT_TRUE(player->IsPlaying());
            EXPECT_NEAR(player->GetVolume(), 1.0f - 16.0f / 30, 0.01f);
            Frames(17);
        }
        EXPECT_FALSE(player->IsPlaying());
        EXPECT_EQ(player->GetVolume(), 0.0f);
        EXPECT_EQ(player->GetPosition(), 0.0f);
        engine::World::Clear();
    }
}

// A fade-in has to cancel the fade-out in progress. If both ran, the old one would pull the volume
// down and pause the music when it reached its end.
TEST_F(SuperpoweredSDKTest, AFadeInStopsARunningFadeOutWhereItIs) {
    SuperpoweredSDK* player = ReadyPlayer();
    player->SetVolume(1);
    player->SmoothPlay(0);
    Frames(30);
    player->SmoothStop(0.5f);
    Frames(12);  // 0.2 s into the fade-out
    const float reached = player->GetVolume();
    // 12 frames plus the step taken in the call make 13/30, so the volume should be near 0.57.
    EXPECT_GT(reached, 0.4f);
    EXPECT_LT(reached, 0.7f);

    player->SetPosition(4.0f, false);
    player->SetVolume(1);
    player->SmoothPlay(0.5f);
    EXPECT_LT(player->GetVolume(), 0.05f) << "the fade-in starts from silence";
    float previous = player->GetVolume();
    // 60 frames are twice the length of the fade-in and go far beyond the 18 or so left of the
    // fade-out, so a fade-out still running would show up here.
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        ASSERT_TRUE(player->IsPlaying()) << "the fade-out paused the music at frame " << i;
        ASSERT_GE(player->GetVolume(), previous) << "the fade-out still lowers the volume";
        previous = player->GetVolume();
    }
    EXPECT_FLOAT_EQ(player->GetVolume(), 1.0f);
    EXPECT_NEAR(player->GetPosition(), 5.0f, 1e-4f);
}

TEST_F(SuperpoweredSDKTest, SetSpeedMakesThePositionAdvanceThatManyTimesAsFast) {
    for (float speed : {1.2f, 0.9f, 1.0f}) {
        SCOPED_TRACE(speed);
        SuperpoweredSDK* player = ReadyPlayer();
        player->SmoothPlay(0);
        Frames(60);
        player->SetSpeed(speed);
        Frames(120);
        // One second at normal speed plus two at the new one: 1.2 gives 3.4 s, 0.9 gives 2.8 s and
        // 1.0 gives 3.0 s.
        EXPECT_NEAR(player->GetPosition(), 1.0f + 2.0f * speed, 1e-3f);
        engine::World::Clear();
    }
}

// The run at 1.1 x: every hop lasts beat / 1.1 seconds of game time, and lands where the music has
// advanced by exactly one beat. Music at its natural rate would drift by 1.8 s over these 40 hops.
TEST_F(SuperpoweredSDKTest, HopsAtOnePointOneTimesSpeedStayOnTheSongsBeatGrid) {
    constexpr double kBeat = 60.0 / 120.0;
    constexpr double kStartTime = 0.7;
    constexpr double kSpeed = 1.1;
    // The last hop lands at 0.7 + 40 * 0.5 = 20.7 s, past the end of the default 20 s tone.
    SuperpoweredSDK* player = ReadyPlayer(30);
    player->SetSpeed(static_cast<float>(kSpeed));
    player->SetPosition(static_cast<float>(kStartTime), false);
    player->SetVolume(1);
    player->SmoothPlay(1);

    int frame = 0;
    for (int k = 1; k <= 40; ++k) {
        // A hop lasts 0.4545 s or 27.27 frames. Each landing is rounded from the start of the run
        // and not added to the last one, so the error stays within half a frame: hop 1 lands at
        // frame 27, where the music has moved 0.495 s instead of 0.5.
        const int landing = static_cast<int>(std::lround(k * kBeat / kSpeed / kFrame));
        Frames(landing - frame);
        frame = landing;
        EXPECT_NEAR(player->GetPosition(), kStartTime + k * kBeat, kFrame) << "hop " << k;
    }
}

TEST_F(SuperpoweredSDKTest, ParseBPMReadsTempoAndOffsetAndLogsMalformedText) {
    struct Case {
        const char* text;
        float tempo, offset;
        bool logs;
    };
    // The expected offsets fit 0.835 of a beat plus the second number in milliseconds, wrapped to
    // one beat. For "120|100" that is 0.4175 + 0.1 = 0.5175, less the 0.5 s beat, so 0.0175.
    // Malformed text gives offset 0 but keeps a tempo that could be read, as in "128" and "90|x".
    // A tempo of 0 falls back to 100, and empty text gives the defaults without logging.
    const Case cases[] = {
        {"", 100, 0, false},
        {"128", 128, 0, true},
        {"abc|10", 100, 0, true},
        {"60|0", 60, 0.835f, false},
        {"120|100", 120, 0.0175f, false},
        {"90|x", 90, 0, true},
        {" 80 | 50 ", 80, 0.67625f, false},
        {"0|10", 100, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        engine::Log::ClearRecent();
        const auto [tempo, offset] = SuperpoweredSDK::ParseBPM(c.text);
        EXPECT_FLOAT_EQ(tempo, c.tempo);
        EXPECT_NEAR(offset, c.offset, 1e-5f);
        EXPECT_EQ(LogLinesContaining("Pondrel SuperpoweredSDK.ParseBPM ex:"), c.logs ? 1 : 0);
    }
    EXPECT_EQ(SuperpoweredSDK::GetBPM("any song.mp3"), (std::array<float, 2>{100, 0}));
}

TEST_F(SuperpoweredSDKTest, TheFirstPlayerStaysAndALaterOneRemovesItself) {
    auto* root = engine::GameObject::Create("Music");
    // The only source sits on a child object, so the player has to look below its own object to
    // find it. It must exist before the player is added.
    auto* child = engine::GameObject::Create("Speaker", &root->transform());
    auto* speaker = child->AddComponent<engine::AudioSource>();
    auto* first = root->AddComponent<SuperpoweredSDK>();
    EXPECT_EQ(SuperpoweredSDK::instance, first);
    EXPECT_EQ(first->_musicSource.get(), speaker);
    EXPECT_TRUE(root->persistent());

    engine::Ref<engine::GameObject> second = engine::GameObject::Create("Music (2)");
    second->AddComponent<SuperpoweredSDK>();
    Frames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(SuperpoweredSDK::instance, first);

    // Clearing the world removes the persistent player too and resets instance, so the next player
    // made is again the first.
    engine::World::Clear();
    EXPECT_EQ(SuperpoweredSDK::instance, nullptr);
}

}  // namespace
