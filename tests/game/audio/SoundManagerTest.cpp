/*
 * Checks SoundManager by listening to it: each clip is a sine of its own pitch, and the strongest
 * band of the spectrum tells which clip was played. The clip files are encoded once for the whole
 * suite, and each test builds a manager on that folder, on a partly broken one or on the bundled
 * content. Clips load in the background, so a test runs frames until clipsReady before it plays or
 * measures anything. Other tests count the one-shots in progress to cover overlap, the sound
 * switch and the single instance.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/audio/SoundManager.h"
#include "game/data/Configuration.h"
#include "tests/game/audio/GameAudioFixture.h"

namespace {

// The position in this list sets the pitch of a clip, so moving an entry changes its test file and
// the band expected for it together.
const std::vector<std::string> kClipNames = {"click",      "select", "gameCompleted", "die", "star",
                                             "checkPoint", "coins",  "impactExtend",  "buy", "diamond"};

// Each clip of the test folder is a sine of its own pitch, so what played can be heard in the spectrum.
double PitchOf(const std::string& name) {
    // Gives 400 Hz for "click" (index 0), 1600 Hz for "coins" (6) and 2200 Hz for "diamond" (9). A
    // name that is not in the list would get 2400 Hz, one step past the last clip.
    const auto at = std::find(kClipNames.begin(), kClipNames.end(), name) - kClipNames.begin();
    return 400.0 + 200.0 * static_cast<double>(at);
}

class SoundManagerTest : public GameAudioTest {
  protected:
    // Runs once before the first test, since encoding ten files for each one would be slow. The
    // folder is shared, so a test that needs broken files makes a folder of its own.
    static void SetUpTestSuite() {
        sfxFolder_ = engine::test::TempPath("Sfx");
        std::filesystem::create_directories(sfxFolder_);
        for (const std::string& name : kClipNames)
            engine::test::WriteFile(
                sfxFolder_ + "/" + name + ".mp3",
                engine::test::EncodeMp3(engine::test::Sine(PitchOf(name), 0.5, kRate, 1), kRate, 1));
    }

    // The scope closes as the function returns, so the manager has gone through Awake with the
    // given folder by the time the caller has it.
    SoundManager* MakeManager(const std::string& folder, const std::string& objectName = "Sounds") {
        auto* object = engine::GameObject::Create(objectName);
        engine::BuildScope scope;  // fields are set before Awake, as a scene builder does
        auto* manager = object->AddComponent<SoundManager>();
        manager->sfxFolder = folder;
        return manager;
    }
    SoundManager* ReadyManager() {
        SoundManager* manager = MakeManager(sfxFolder_);
        EXPECT_TRUE(FramesUntil([&] { return manager->clipsReady(); }));
        return manager;
    }
    // The strongest band of what the manager's source sounds right now.
    static int PeakBand(SoundManager* manager) {
        const auto bands = manager->source()->GetSpectrumData(kBands);
        return static_cast<int>(std::max_element(bands.begin(), bands.end()) - bands.begin());
    }
    // A band is 22050 / 1024, about 21.5 Hz wide, so 1600 Hz falls in band 74 and 2200 Hz in band
    // 102. Neighbouring clips are 200 Hz or about 9 bands apart, which is why a tolerance of 1
    // cannot confuse two of them.
    static int BandOf(double hz) { return static_cast<int>(hz / (kRate / 2.0) * kBands); }
    // Plays one effect alone and returns its peak band.
    static int HeardBand(SoundManager* manager, void (SoundManager::*play)()) {
        // An earlier effect still sounding would mix into the spectrum, so the source has to fall
        // silent first.
        EXPECT_TRUE(FramesUntil([&] { return manager->source()->oneShotsPlaying() == 0; }));
        (manager->*play)();
        // Four frames are 2940 samples, and the half-second clip is still playing when it is
        // measured.
        Frames(4);  // more than one spectrum block of this sound alone
        return PeakBand(manager);
    }

    static constexpr int kBands = 1024;
    static inline std::string sfxFolder_;
};

TEST_F(SoundManagerTest, EachEffectPlaysItsClipFromTheSfxFolderAndCollectSharesTheCoinsClip) {
    SoundManager* manager = ReadyManager();
    for (const std::string& name : kClipNames) {
        ASSERT_TRUE(manager->Clip(name)) << name;
        EXPECT_NEAR(manager->Clip(name)->length(), 0.5f, 0.01f) << name << " is the file, not a stand-in";
    }

    const int coins = HeardBand(manager, &SoundManager::PlayCoins);
    EXPECT_NEAR(coins, BandOf(PitchOf("coins")), 1);
    EXPECT_EQ(HeardBand(manager, &SoundManager::PlayCollect), coins);
    EXPECT_NEAR(HeardBand(manager, &SoundManager::PlayDiamond), BandOf(PitchOf("diamond")), 1);
    EXPECT_NEAR(HeardBand(manager, &SoundManager::PlayGameButton), BandOf(PitchOf("click")), 1);
}

// No frame runs between the calls, so all three must be counted together, including two of the
// same clip.
TEST_F(SoundManagerTest, OverlappingEffectsPlayAtOnce) {
    SoundManager* manager = ReadyManager();
    manager->PlayStar();
    manager->PlayStar();
    manager->PlayBuy();
    EXPECT_EQ(manager->source()->oneShotsPlaying(), 3);
}

TEST_F(SoundManagerTest, WithSoundOffNoEffectPlaysAndTheSwitchIsReadAtEveryCall) {
    auto* settings = engine::GameObject::Create("Configuration")->AddComponent<Configuration>();
    SoundManager* manager = ReadyManager();
    // Eleven methods for ten clips, because PlayCollect and PlayCoins share one. PlaySingleSound
    // takes a name and is tried separately below.
    void (SoundManager::*const all[])() = {
        &SoundManager::PlayGameButton, &SoundManager::PlaySelect, &SoundManager::PlayGameCompleted,
        &SoundManager::PlayDie,        &SoundManager::PlayStar,   &SoundManager::PlayCheckPoint,
        &SoundManager::PlayCollect,    &SoundManager::PlayCoins,  &SoundManager::PlayImpactExtend,
        &SoundManager::PlayBuy,        &SoundManager::PlayDiamond};

    settings->soundIsOn = false;
    for (auto play : all) (manager->*play)();
    manager->PlaySingleSound("click");
    Frames(1);
    EXPECT_EQ(manager->source()->oneShotsPlaying(), 0);

    // The same manager plays again as soon as the setting changes, so the value cannot have been
    // kept from its start.
    settings->soundIsOn = true;
    manager->PlaySelect();
    EXPECT_EQ(manager->source()->oneShotsPlaying(), 1);
}

TEST_F(SoundManagerTest, ASecondSoundManagerRemovesItselfAndTheFirstKeepsPlaying) {
    SoundManager* first = ReadyManager();
    EXPECT_EQ(SoundManager::instance, first);
    EXPECT_TRUE(first->gameObject()->persistent());

    // The Ref becomes empty when its object is destroyed, so the second object can be checked
    // after it has removed itself.
    engine::Ref<engine::GameObject> second = MakeManager(sfxFolder_, "Sounds (later scene)")->gameObject();
    Frames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(SoundManager::instance, first);
    first->PlayCheckPoint();
    EXPECT_EQ(first->source()->oneShotsPlaying(), 1);
}

// The folder holds one good clip, one that is not audio and eight missing. The missing ones share
// a single log line, written before any frame has run, and the undecodable one gets its own when
// loading ends.
TEST_F(SoundManagerTest, MissingOrUndecodableClipsGetSoftStandInsAndAreLoggedOnce) {
    const std::string folder = engine::test::TempPath("PartialSfx");
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(sfxFolder_ + "/click.mp3", folder + "/click.mp3");
    std::ofstream(folder + "/die.mp3") << "not audio at all";

    SoundManager* manager = MakeManager(folder);
    EXPECT_EQ(LogLinesContaining("SoundManager: no sound file for"), 1);
    ASSERT_TRUE(FramesUntil([&] { return manager->clipsReady(); }));
    EXPECT_EQ(LogLinesContaining("SoundManager: could not decode \"" + folder + "/die.mp3"), 1);

    EXPECT_NEAR(manager->Clip("click")->length(), 0.5f, 0.01f);
    for (const std::string& name : kClipNames) {
        auto clip = manager->Clip(name);
        ASSERT_TRUE(clip) << name;
        if (name == "click") continue;
        EXPECT_LT(clip->length(), 0.3f) << name;
        int peak = 0;
        for (int16_t s : clip->samples()) peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_GT(peak, 1000) << name << " is audible";
        EXPECT_LT(peak, 16000) << name << " is soft";
    }
    manager->PlayDie();
    manager->PlayDiamond();
    EXPECT_EQ(manager->source()->oneShotsPlaying(), 2);
}

TEST_F(SoundManagerTest, AClipNameReplacedInTheSceneIsTheOnePlayed) {
    auto* object = engine::GameObject::Create("Sounds");
    SoundManager* manager = nullptr;
    {
        // The field has to change inside the scope, before Awake. PlayCoins must then sound in
        // band 102, the pitch of "diamond", and not in band 74.
        engine::BuildScope scope;
        manager = object->AddComponent<SoundManager>();
        manager->sfxFolder = sfxFolder_;
        manager->coins = "diamond";
    }
    ASSERT_TRUE(FramesUntil([&] { return manager->clipsReady(); }));
    EXPECT_NEAR(HeardBand(manager, &SoundManager::PlayCoins), BandOf(PitchOf("diamond")), 1);
}

TEST_F(SoundManagerTest, TheBundledContentHasAllTenClipsAndEachSoundsDifferent) {
    const std::string folder = SoundManager::DefaultSfxFolder();
    for (const std::string& name : kClipNames)
        if (folder.empty() || !std::filesystem::exists(folder + "/" + name + ".mp3"))
            GTEST_SKIP() << "no generated content in this build (" << folder << ")";

    // An empty folder name makes the manager use its default folder, which the clip names below
    // confirm.
    SoundManager* manager = MakeManager("");
    ASSERT_TRUE(FramesUntil([&] { return manager->clipsReady(); }));
    EXPECT_EQ(LogLinesContaining("SoundManager:"), 0);
    for (size_t i = 0; i < kClipNames.size(); ++i) {
        auto clip = manager->Clip(kClipNames[i]);
        ASSERT_TRUE(clip) << kClipNames[i];
        EXPECT_EQ(clip->name(), folder + "/" + kClipNames[i] + ".mp3");
        EXPECT_GT(clip->length(), 0.03f) << kClipNames[i];
        EXPECT_LT(clip->length(), 4.0f) << kClipNames[i] << " is a short effect";
        // Comparing each clip with those before it covers all 45 pairs and never compares a clip
        // with itself.
        for (size_t j = 0; j < i; ++j)
            EXPECT_NE(clip->samples(), manager->Clip(kClipNames[j])->samples())
                << kClipNames[i] << " and " << kClipNames[j];
    }
}

}  // namespace
