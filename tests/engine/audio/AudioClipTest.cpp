/*
 * Checks how MP3 files become 16-bit PCM clips, through AudioClip::Load and through
 * Mp3Decoder::Decode directly. Apart from the clip made from PCM and the absent file, the inputs
 * are written to temporary paths first, as encoded tones, silent frames, cut copies or bytes that
 * are no MP3. Load hands back a shared load object whose outcome is read after Wait() or after
 * polling on the test's thread. Decode returns its result at once, and is used where progress,
 * stopping, the truncated flag or exact samples matter. A failure shows as a null clip with an
 * error text.
 */
#include <gtest/gtest.h>
#include <mpg123.h>

#include <algorithm>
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
    // The cut is made by bytes and rounds down, so it can fall in the middle of a frame.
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
        // A frame holds one sample for each channel: 2 s at 48000 Hz in stereo is 96000 frames but
        // 192000 samples.
        EXPECT_EQ(load->clip()->samples().size(), static_cast<size_t>(2 * c.rate * c.channels));
    }
}

TEST(AudioClip, DecodingReportsItsProgressBetweenBlocksAndStopsWhenTheCallbackSaysSo) {
    const std::string path = WriteSineMp3("blocks.mp3", 20.0);  // 3.5 MB of PCM: a few blocks
    std::vector<double> shares;
    const Mp3DecodeResult whole = Mp3Decoder::Decode(path, [&](double share) {
        shares.push_back(share);
        return true;
    });
    ASSERT_NE(whole.clip, nullptr) << whole.error;
    EXPECT_EQ(whole.clip->frames(), 20 * 44100);
    // Beyond the 0.0 at the start and the 1.0 at the end, at least two reports must come from in
    // between, so a decoder that only reports its ends fails.
    ASSERT_GE(shares.size(), 4u);
    EXPECT_TRUE(std::is_sorted(shares.begin(), shares.end()));
    EXPECT_EQ(shares.front(), 0.0);
    EXPECT_EQ(shares.back(), 1.0);

    int calls = 0;
    // The first call returns true (1 < 2) and the second returns false, so decoding must end there
    // without a third call.
    const Mp3DecodeResult stopped = Mp3Decoder::Decode(path, [&](double) { return ++calls < 2; });
    EXPECT_TRUE(stopped.stopped);
    EXPECT_EQ(stopped.clip, nullptr);
    // A stop also fills in the error text, so only the stopped flag tells it from a real failure.
    EXPECT_FALSE(stopped.error.empty());
    EXPECT_EQ(calls, 2) << "no block is decoded after the stop";
}

TEST(AudioClip, LoadFailsWithAnErrorForMissingForeignAndBadlyTruncatedFiles) {
    const std::string good = WriteSineMp3("source.mp3", 3.0);
    const std::string text = test::TempPath("notes.mp3");
    test::WriteFile(text, std::vector<uint8_t>(5000, 'a'));
    const std::string noise = test::TempPath("noise.mp3");
    // The fixed seed gives the same noise on every run, so the outcome cannot change from one run
    // to the next.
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
    // Each case names a piece of the error text, so a file that fails for the wrong reason fails
    // the test too.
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
    // Half the bytes of 4 s should hold about 2 s; the 0.3 s on either side allows for a cut that
    // does not match the audio exactly.
    EXPECT_GT(load->clip()->length(), 1.7f);
    EXPECT_LT(load->clip()->length(), 2.3f);
}

// A long file is decoded in stretches side by side: the samples must be those of one plain pass of
// libmpg123, for a whole file and for one cut short (which goes back to the one pass).
std::vector<int16_t> OnePass(const std::string& path) {
    mpg123_handle* mh = mpg123_new(nullptr, nullptr);
    // Gapless trimming has to be on here as well, or the encoder's padding would make this
    // reference longer than the decoder's result.
    mpg123_param(mh, MPG123_ADD_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0.0);
    // Clearing every format and then allowing just one makes libmpg123 deliver 44100 Hz 16-bit
    // stereo, so the samples can be compared one to one.
    mpg123_format_none(mh);
    mpg123_format(mh, 44100, MPG123_STEREO, MPG123_ENC_SIGNED_16);
    std::vector<int16_t> out;
    if (mpg123_open(mh, path.c_str()) == MPG123_OK) {
        std::vector<int16_t> buffer(1 << 15);
        int err = MPG123_OK;
        do {
            size_t got = 0;
            // libmpg123 counts in bytes and the buffer in 16-bit samples: 32768 samples are
            // offered as 65536 bytes, and got is halved again on the way out.
            err = mpg123_read(mh, reinterpret_cast<unsigned char*>(buffer.data()), buffer.size() * 2, &got);
            out.insert(out.end(), buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(got / 2));
        } while (err == MPG123_OK || err == MPG123_NEW_FORMAT);
    }
    mpg123_close(mh);
    mpg123_delete(mh);
    return out;
}

TEST(AudioClip, ALongFileDecodesToTheSamplesOfOnePass) {
    const int rate = 44100;
    const double seconds = 70;  // three stretches
    std::vector<int16_t> pcm = test::Sine(220, seconds, rate, 2, 0.3);
    const std::vector<int16_t> high = test::Sine(1760, seconds, rate, 2, 0.1);
    std::mt19937 rng(3);
    // Samples are interleaved, so i / 2 is the frame number. The high tone sounds for the first
    // 2000 of every 11025 frames, four times a second, and the noise for the first 1500 of every
    // 22050, twice a second. The noise is drawn separately for each channel, between -4000 and
    // 3999.
    for (size_t i = 0; i < pcm.size(); ++i)  // a beat of noise bursts keeps the bit reservoir busy
        pcm[i] = static_cast<int16_t>(pcm[i] + high[i] * ((i / 2) % 11025 < 2000 ? 1 : 0) +
                                      ((i / 2) % 22050 < 1500 ? static_cast<int>(rng() % 8000) - 4000 : 0));
    const std::string whole = test::TempPath("long.mp3");
    test::WriteFile(whole, test::EncodeMp3(pcm, rate, 2));
    const std::string cut = test::TempPath("long-cut.mp3");
    // About 42 of the 70 seconds are left, far more than the second needed to keep a cut file.
    test::WriteFile(cut, Truncated(whole, 0.6));

    for (const std::string& path : {whole, cut}) {
        SCOPED_TRACE(path);
        const Mp3DecodeResult result = Mp3Decoder::Decode(path);
        ASSERT_NE(result.clip, nullptr) << result.error;
        const std::vector<int16_t> reference = OnePass(path);
        // Checking the length first tells missing or extra audio apart from samples that merely
        // differ.
        ASSERT_EQ(result.clip->samples().size(), reference.size());
        EXPECT_TRUE(result.clip->samples() == reference) << "the samples differ from one pass";
        EXPECT_EQ(result.truncated, path == cut);
    }
    // Comparing with one pass would not show a loss common to both, so the length is also held
    // against the input: 70 * 44100 = 3087000 frames.
    EXPECT_EQ(Mp3Decoder::Decode(whole).clip->frames(), static_cast<int64_t>(seconds * rate));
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
        // The peak is reset again after the file is written, so that making the input, or the case
        // before, does not hide what the load itself uses.
        ASSERT_TRUE(test::ResetPeakMemory());
        const size_t before = test::PeakMemoryBytes();
        auto load = AudioClip::Load(path);
        load->Wait();  // on the loader's worker thread, as in the game
        // The limit is 32 MiB. The second claim would need 229000 * 1152 * 4 bytes, over 1 GB,
        // while its 48 real frames decode to about 221 KB.
        EXPECT_LT(test::PeakMemoryBytes() - before, 32u << 20) << "peak memory follows the real audio";
        EXPECT_TRUE(load->isDone());
        if (c.kept) {
            ASSERT_NE(load->clip(), nullptr) << load->error();
            // 48 frames of 1152 samples last about 1.25 s, which passes the one-second mark; the
            // 20 frames of the other case last about 0.52 s and do not. The tolerance is a little
            // under two frames.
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
    // The file has to run longer than kMaxSeconds, or the limit would never be reached.
    const size_t frames = static_cast<size_t>(21 * 60 * layout.rate / layout.samplesPerFrame);  // 21 minutes
    test::WriteFile(path, test::SilentMp3(layout, frames));
    auto load = AudioClip::Load(path);
    load->Wait();
    ASSERT_NE(load->clip(), nullptr) << load->error();
    // The limit is exact to the sample, not rounded to a whole MP3 frame or decoding block.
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
    // The same file by a detour: for /tmp/x/shared.mp3 this gives /tmp/x/../x/shared.mp3. The clip
    // is read without a Wait(), so the load must recognise the path and answer from the cache.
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
    // Polls for at least 5 s before giving up, so a slow machine has time to finish and a load
    // that never completes fails the test instead of hanging it.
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
    // The failed load is still held by missing, so its address cannot be reused and a different
    // pointer really means a new load.
    EXPECT_NE(retry, missing);
    retry->Wait();
    EXPECT_EQ(retry->error(), "");
    EXPECT_NE(retry->clip(), nullptr);
}

TEST(AudioClip, FromPcmMakesAClipWithoutAFile) {
    auto clip = AudioClip::FromPcm("click", test::Sine(1000, 0.05, 44100, 1), 44100, 1);
    EXPECT_EQ(clip->name(), "click");
    // 0.05 s at 44100 Hz is 2205 frames; with one channel of 2-byte samples that makes the 4410
    // bytes checked below.
    EXPECT_EQ(clip->frames(), 2205);
    EXPECT_NEAR(clip->length(), 0.05f, 1e-6f);
    EXPECT_EQ(clip->memoryBytes(), 2205u * 2u);
}

}  // namespace
}  // namespace engine
