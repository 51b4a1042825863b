#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <random>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLoad.h"
#include "engine/audio/Mp3Decoder.h"
#include "tests/engine/audio/Mp3Fixture.h"

namespace engine {
namespace {

std::string WriteSineMp3(const std::string& name, double seconds, int rate = 44100, int channels = 2) {
    const std::string path = test::TempPath(name);
    test::WriteFile(path, test::EncodeMp3(test::Sine(440, seconds, rate, channels), rate, channels));
    return path;
}

std::vector<uint8_t> Truncated(const std::string& path, double keepFraction) {
    std::ifstream f(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    bytes.resize(static_cast<size_t>(bytes.size() * keepFraction));
    return bytes;
}

TEST(AudioClip, DecodesAWholeMp3ToSixteenBitPcmWithoutEncoderPadding) {
    struct Case {
        int rate, channels;
    };
    for (const Case c : {Case{44100, 2}, Case{22050, 1}, Case{48000, 2}}) {
        SCOPED_TRACE(std::to_string(c.rate) + " Hz, " + std::to_string(c.channels) + " ch");
        const std::string path = WriteSineMp3("whole.mp3", 2.0, c.rate, c.channels);
        auto load = AudioClip::Load(path);
        load->Wait();
        ASSERT_TRUE(load->isDone());
        ASSERT_EQ(load->error(), "");
        ASSERT_NE(load->clip(), nullptr);
        EXPECT_EQ(load->clip()->frequency(), c.rate);
        EXPECT_EQ(load->clip()->channels(), c.channels);
        // Gapless decoding trims the encoder's delay and padding: exactly the samples that went in.
        EXPECT_EQ(load->clip()->frames(), 2 * c.rate);
        EXPECT_FLOAT_EQ(load->clip()->length(), 2.0f);
        EXPECT_EQ(load->clip()->samples().size(), static_cast<size_t>(2 * c.rate * c.channels));
    }
}

TEST(AudioClip, LoadFailsWithAnErrorForMissingForeignAndBadlyTruncatedFiles) {
    const std::string good = WriteSineMp3("source.mp3", 3.0);
    const std::string text = test::TempPath("notes.mp3");
    test::WriteFile(text, std::vector<uint8_t>(5000, 'a'));
    const std::string noise = test::TempPath("noise.mp3");
    std::mt19937 rng(7);
    std::vector<uint8_t> random(20000);
    for (auto& b : random) b = static_cast<uint8_t>(rng());
    test::WriteFile(noise, random);
    const std::string empty = test::TempPath("empty.mp3");
    test::WriteFile(empty, {});
    const std::string cut = test::TempPath("cut.mp3");
    test::WriteFile(cut, Truncated(good, 0.2));  // about 0.6 s of audio left

    struct Case {
        std::string path, errorMentions;
    };
    for (const Case& c : {Case{test::TempPath("absent.mp3"), "not found"}, Case{text, "not an MP3"},
                          Case{noise, "not an MP3"}, Case{empty, "not an MP3"}, Case{cut, "truncated"}}) {
        SCOPED_TRACE(c.path);
        auto load = AudioClip::Load(c.path);
        load->Wait();
        EXPECT_TRUE(load->isDone());
        EXPECT_EQ(load->clip(), nullptr);
        EXPECT_NE(load->error().find(c.errorMentions), std::string::npos) << load->error();
    }
}

TEST(AudioClip, TruncatedFileKeepsWhatDecodedWhenAtLeastASecondIsLeft) {
    const std::string good = WriteSineMp3("long.mp3", 4.0);
    const std::string cut = test::TempPath("half.mp3");
    test::WriteFile(cut, Truncated(good, 0.5));
    auto load = AudioClip::Load(cut);
    load->Wait();
    ASSERT_EQ(load->error(), "");
    ASSERT_NE(load->clip(), nullptr);
    EXPECT_GT(load->clip()->length(), 1.7f);
    EXPECT_LT(load->clip()->length(), 2.3f);
}

TEST(AudioClip, AHeaderThatClaimsMoreFramesThanTheFileHoldsSizesNothing) {
    if (!test::ResetPeakMemory()) GTEST_SKIP() << "this kernel cannot reset the peak memory reading";
    struct Case {
        const char* what;
        uint32_t claimedFrames;
        size_t realFrames;
        bool kept;  // at least a second decoded: kept as a cut file
    };
    for (const Case& c : {Case{"the largest claim, half a second of audio", 0xFFFFFFFFu, 20, false},
                          Case{"20 KB claiming 229k frames (1 GB of PCM)", 229000, 48, true}}) {
        SCOPED_TRACE(c.what);
        const std::string path = test::TempPath("claims.mp3");
        test::WriteFile(path, test::SilentMp3(test::kStereo44k, c.realFrames, c.claimedFrames));
        ASSERT_TRUE(test::ResetPeakMemory());
        const size_t before = test::PeakMemoryBytes();
        auto load = AudioClip::Load(path);
        load->Wait();  // on the loader's worker thread, as in the game
        EXPECT_LT(test::PeakMemoryBytes() - before, 32u << 20) << "peak memory follows the real audio";
        EXPECT_TRUE(load->isDone());
        if (c.kept) {
            ASSERT_NE(load->clip(), nullptr) << load->error();
            EXPECT_NEAR(load->clip()->length(), c.realFrames * 1152 / 44100.0, 0.05);
        } else {
            EXPECT_EQ(load->clip(), nullptr);
            EXPECT_NE(load->error().find("truncated"), std::string::npos) << load->error();
        }
    }
}

TEST(AudioClip, DecodingStopsAtTheLongestSongAndKeepsItsStart) {
    const std::string path = test::TempPath("long.mp3");
    const auto& layout = test::kMono8k;
    const size_t frames = static_cast<size_t>(21 * 60 * layout.rate / layout.samplesPerFrame);  // 21 minutes
    test::WriteFile(path, test::SilentMp3(layout, frames));
    auto load = AudioClip::Load(path);
    load->Wait();
    ASSERT_NE(load->clip(), nullptr) << load->error();
    EXPECT_EQ(load->clip()->frames(), static_cast<int64_t>(Mp3Decoder::kMaxSeconds) * layout.rate);
}

TEST(AudioClip, APathIsDecodedOnceAndSharedByEveryLoad) {
    const std::string path = WriteSineMp3("shared.mp3", 1.5);
    auto first = AudioClip::Load(path);
    auto second = AudioClip::Load(path);
    EXPECT_EQ(first, second);  // the second load joins the decode under way
    first->Wait();
    ASSERT_NE(first->clip(), nullptr);
    auto later = AudioClip::Load(path);
    EXPECT_TRUE(later->isDone());  // answered from the cache at once
    EXPECT_EQ(later->clip(), first->clip());
    const std::string respelled = std::filesystem::path(path).parent_path().string() + "/../" +
                                  std::filesystem::path(path).parent_path().filename().string() + "/" +
                                  std::filesystem::path(path).filename().string();
    EXPECT_EQ(AudioClip::Load(respelled)->clip(), first->clip());
}

TEST(AudioClip, ALoadCompletesOnlyWhenTheMainThreadPolls) {
    const std::string path = WriteSineMp3("polled.mp3", 1.5);
    auto load = AudioClip::Load(path);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(load->isDone());  // decoded by now, but not handed over without a poll
    for (int i = 0; i < 5000 && !load->isDone(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Audio::PollLoads();
    }
    EXPECT_TRUE(load->isDone());
    EXPECT_NE(load->clip(), nullptr);
}

TEST(AudioClip, AFailedLoadIsRetriedOnceTheFileExists) {
    const std::string path = test::TempPath("later.mp3");
    auto missing = AudioClip::Load(path);
    missing->Wait();
    ASSERT_NE(missing->error(), "");
    test::WriteFile(path, test::EncodeMp3(test::Sine(440, 1.5, 44100, 2), 44100, 2));
    auto retry = AudioClip::Load(path);
    EXPECT_NE(retry, missing);
    retry->Wait();
    EXPECT_EQ(retry->error(), "");
    EXPECT_NE(retry->clip(), nullptr);
}

TEST(AudioClip, FromPcmMakesAClipWithoutAFile) {
    auto clip = AudioClip::FromPcm("click", test::Sine(1000, 0.05, 44100, 1), 44100, 1);
    EXPECT_EQ(clip->name(), "click");
    EXPECT_EQ(clip->frames(), 2205);
    EXPECT_NEAR(clip->length(), 0.05f, 1e-6f);
    EXPECT_EQ(clip->memoryBytes(), 2205u * 2u);
}

}  // namespace
}  // namespace engine
