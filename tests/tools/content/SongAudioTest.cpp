// Decodes every generated song, preview and sound effect with the game's own clip
// loader (gapless) and checks timing, length and loudness.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <map>
#include <thread>

#include "tests/tools/content/ContentTestSupport.h"
#include "tools/content/lib/Analysis.h"
#include "tools/content/lib/ContentBuilder.h"

namespace {

using namespace content_test;
namespace fs = std::filesystem;

// Decodes the songs, previews and sound effects and measures the samples themselves: kick onsets,
// length, loudness, key and peaks. The fixture takes path, tempo and start time from the
// catalogue, decodes each song once and keeps the results in songs_, which its four tests share.
// Two of them also look up the song's plan in content::CatalogueSongs() for the expected length or
// sections. The preview and effect tests stand apart and decode their own files. A failed decode
// leaves no samples and a text in error.
struct CatalogueSong {
    std::string path;
    double bmp, startTime;
    Decoded audio;
};

// Decoded once for the whole suite.
class ContentSongAudio : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        nlohmann::json list = nlohmann::json::parse(ReadFile(ContentDir() / "songconfig.json"));
        // The braces fill the members in declaration order, so reordering CatalogueSong's fields
        // breaks this line. The audio stays empty until the next loop.
        for (const auto& o : list) songs_.push_back({o["path"], o["bmp"], o["startTime"], {}});
        for (auto& s : songs_) s.audio = DecodeMp3(ContentDir() / s.path);
    }
    static void TearDownTestSuite() { songs_.clear(); }
    // Static because the framework makes a new fixture object for each test. Tests should only
    // read it, or they would affect those that run later.
    static std::vector<CatalogueSong> songs_;
};
std::vector<CatalogueSong> ContentSongAudio::songs_;

TEST_F(ContentSongAudio, EveryKickLandsWithinTwoMillisecondsOfTheCatalogueBeatGrid) {
    ASSERT_GE(songs_.size(), 16u);
    double worst = 0;
    for (const CatalogueSong& s : songs_) {
        ASSERT_EQ(s.audio.error, "") << s.path;
        ASSERT_EQ(s.audio.rate, 44100) << s.path;
        // At a tempo of 120 a beat lasts 60 / 120 = 0.5 s, so beat 3 of a song starting at 0.4 s
        // is expected at 1.9 s.
        const double beat = 60.0 / s.bmp;
        double maxErr = 0, sumErr = 0;
        int beats = 0, missing = 0;
        // Every beat that starts at least half a beat before the end carries a kick.
        for (int k = 0; s.startTime + k * beat <= s.audio.Seconds() - beat / 2; ++k, ++beats) {
            // Worked out from k each time instead of adding up beats, so rounding errors do not
            // build up over a song.
            double expected = s.startTime + k * beat;
            double onset = FindKickOnset(s.audio, expected);
            // NAN means that no clear rise was found around the beat. It is reported and the loop
            // goes on, so one run lists every missing kick.
            if (std::isnan(onset)) {
                ++missing;
                ADD_FAILURE() << s.path << ": no kick onset near beat " << k << " (" << expected << " s)";
                continue;
            }
            double err = std::fabs(onset - expected);
            maxErr = std::max(maxErr, err);
            sumErr += err;
        }
        std::printf("%-30s %4d beats  max onset error %.2f ms  mean %.2f ms\n", s.path.c_str(), beats,
                    maxErr * 1000, beats ? sumErr / beats * 1000 : 0);
        EXPECT_EQ(missing, 0) << s.path;
        EXPECT_LE(maxErr, 0.002) << s.path;
        // Guards against a song so short that the loop checks hardly anything and still passes.
        EXPECT_GT(beats, 100) << s.path;
        worst = std::max(worst, maxErr);
    }
    std::printf("worst onset error over all songs: %.2f ms\n", worst * 1000);
}

TEST_F(ContentSongAudio, DecodedSongsHaveExactlyTheirSynthesisedLengthAndFitTheLengthRange) {
    // Gapless decoding must strip the encoder delay and padding to the sample.
    std::map<std::string, content::SongSpec> plans;
    for (const auto& plan : content::CatalogueSongs()) plans[plan.path] = plan;
    for (const CatalogueSong& s : songs_) {
        // Needed before plans[s.path], which would otherwise create a default plan for an unknown
        // path and compare against its length.
        ASSERT_TRUE(plans.count(s.path)) << s.path;
        EXPECT_EQ(static_cast<int64_t>(s.audio.l.size()),
                  content::SecondsToSample(content::SongSeconds(plans[s.path])))
            << s.path;
        EXPECT_GE(s.audio.Seconds(), 60.0) << s.path;
        EXPECT_LE(s.audio.Seconds(), 180.0) << s.path;
        EXPECT_EQ(s.audio.channels, 2) << s.path;
    }
}

TEST_F(ContentSongAudio, SongsAreWithinTwoDecibelsOfEachOther) {
    // RmsDb cannot return less than -120, its floor for silence, so -200 is replaced by the first
    // song; levels are normally below 0, which does the same for lo.
    double lo = 0, hi = -200;
    for (const CatalogueSong& s : songs_) {
        double db = RmsDb(s.audio);
        std::printf("%-30s %6.2f dBFS RMS\n", s.path.c_str(), db);
        lo = std::min(lo, db);
        hi = std::max(hi, db);
    }
    EXPECT_LE(hi - lo, 2.0);
    EXPECT_GT(lo, -24.0);  // and not near silence
}

TEST_F(ContentSongAudio, EachSongStaysInItsKeyAndIsFullestInItsDrops) {
    // Ear-free musicality: the pitched energy sits on the key's scale, and the arrangement builds:
    // the drops carry more mid-range (chords, lead) than the intro.
    std::map<std::string, content::SongSpec> plans;
    for (const auto& plan : content::CatalogueSongs()) plans[plan.path] = plan;
    for (const CatalogueSong& s : songs_) {
        const content::SongSpec& plan = plans[s.path];
        content::Stereo pcm;
        pcm.l = s.audio.l;
        pcm.r = s.audio.r;
        const double beat = 60.0 / plan.bmp;
        std::vector<content::SectionSpan> sections = content::SongSections(plan);
        ASSERT_EQ(sections.front().name, "intro");
        content::AudioStats intro{}, drop{};
        for (const auto& sec : sections) {
            // Measuring starts one beat into the section, leaving its first beat out of the
            // figures.
            auto st = content::Analyse(pcm, sec.start + beat, sec.end, plan.tonic, plan.minor);
            if (sec.name == "intro") intro = st;
            // Only the first drop is kept: once filled, its level is above -100 dB and later drops
            // are passed over. This relies on a fresh AudioStats starting below that level.
            if (sec.name == "drop" && drop.rmsDb < -100) drop = st;
        }
        EXPECT_GT(drop.inKey, 0.72) << s.path;
        EXPECT_GT(drop.midShare, intro.midShare) << s.path;
        EXPECT_GT(drop.rmsDb, intro.rmsDb) << s.path;
    }
}

TEST(ContentPreviews, EveryCatalogueSongHasATwentySecondPreview) {
    nlohmann::json list = nlohmann::json::parse(ReadFile(ContentDir() / "songconfig.json"));
    for (const auto& o : list) {
        std::string path = o["path"];
        Decoded p = DecodeMp3(ContentDir() / "Preview" / path);
        ASSERT_EQ(p.error, "") << path;
        // Previews get a tolerance of 10 ms, unlike the songs, whose length must match to the
        // sample.
        EXPECT_NEAR(p.Seconds(), content::kPreviewSeconds, 0.01) << path;
        EXPECT_GT(RmsDb(p), -22.0) << path;  // an excerpt of the music, not of the intro's quiet start
    }
}

TEST(ContentSoundEffects, TheTenClipsAreShortDistinctAndAudible) {
    const char* names[] = {"click",      "select", "gameCompleted", "die", "star",
                           "checkPoint", "coins",  "impactExtend",  "buy", "diamond"};
    // Maps a clip's whole file contents to its name, so a later clip with the same bytes is found
    // and the failure can name the earlier one.
    std::map<std::string, std::string> seen;
    for (const char* name : names) {
        fs::path file = ContentDir() / "Sfx" / (std::string(name) + ".mp3");
        ASSERT_TRUE(fs::exists(file)) << file;
        Decoded d = DecodeMp3(file);
        ASSERT_EQ(d.error, "") << name;
        EXPECT_GT(d.Seconds(), 0.05) << name;
        EXPECT_LT(d.Seconds(), 2.5) << name;
        float peak = 0;
        for (size_t i = 0; i < d.l.size(); ++i) peak = std::max({peak, std::fabs(d.l[i]), std::fabs(d.r[i])});
        EXPECT_GT(peak, 0.4f) << name;
        // Samples are 16-bit values divided by 32768, so a sample of -32768 gives exactly 1.0 and
        // fails, while 32767 gives about 0.99997 and passes.
        EXPECT_LT(peak, 1.0f) << name;
        std::string bytes = ReadFile(file);
        EXPECT_EQ(seen.count(bytes), 0u) << name << " sounds exactly like " << seen[bytes];
        seen[bytes] = name;
    }
}

}  // namespace
