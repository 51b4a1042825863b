/*
 * Runs the start-up scene's loading component against a temporary content folder and records which
 * scenes it opens. A test first decides whether a built-in catalogue exists and whether the intro
 * was already seen, then calls StartUp and moves game time on with Run or Frame. Downloads and
 * decoding need real time as well, which StartUp and FramesUntil give by sleeping between frames.
 * The arrivals list, filled by a scene-loaded callback, shows where the player ended up and how
 * many scenes were opened on the way.
 */
#include "game/content/LoadingScript.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"
#include "game/audio/SuperpoweredSDK.h"
#include "game/content/RemoteFilesData.h"
#include "game/data/CONFIG_STRING.h"
#include "game/data/Configuration.h"
#include "game/data/CoreData.h"
#include "game/ui/shell/SceneFader.h"
#include "game/ui/shell/SceneFaderLayout.h"
#include "tests/engine/audio/Mp3Fixture.h"
#include "tests/game/AppFolders.h"
#include "tests/game/GameFixture.h"

namespace {

namespace fs = std::filesystem;
using engine::GameObject;

// The one song's path has to equal the file name SetUp writes to the server folder, or the
// tutorial run would find nothing to fetch.
constexpr const char* kCatalogue =
    R"([{"path": "Blue Hour.mp3", "name": "Blue Hour", "bmp": 120, "type": "OPEN", "version": 1}])";

// The start-up scene's long-lived components and its LoadingScript, with an empty content server
// folder (so the catalogue comes from the built-in one, when there is one) and a song the tutorial
// run can fetch. Every scene arrival is recorded.
class LoadingScriptTest : public GameTest {
  protected:
    fs::path folder;
    SceneFader* fader = nullptr;
    LoadingScript* loading = nullptr;
    std::vector<std::string> arrivals;

    void SetUp() override {
        GameTest::SetUp();
        engine::Log::SetStderr(false);
        ASSERT_TRUE(engine::Audio::Init(engine::AudioDeviceKind::Null));
        // Polls for finished audio loads in each frame's input phase, so the frames run by
        // FramesUntil also bring the decoded song in.
        engine::FrameLoop::AddHook(engine::FramePhase::Input, "audio-loads",
                                   [] { engine::Audio::PollLoads(); });
        folder = AppFolders("velmora-loading");
        fs::create_directories(folder / "builtin" / "Sound");
        engine::test::WriteFile((folder / "server" / "Blue Hour.mp3").string(),
                                engine::test::EncodeMp3(engine::test::Sine(440, 1.0, 44100, 1), 44100, 1));
        engine::SceneManager::Register("Home", [] { GameObject::Create("HomeScreen"); });
        // All eight themes get a scene, because the test learns which one was picked for the song
        // only by asking CoreData afterwards.
        for (int theme = 0; theme < 8; ++theme)
            engine::SceneManager::Register("Theme" + std::to_string(theme),
                                           [] { GameObject::Create("Run"); });
        engine::SceneManager::OnSceneLoaded([this](const std::string& name) { arrivals.push_back(name); });
    }
    void TearDown() override {
        // The game's objects go first, while audio still runs; the folder goes last, when nothing
        // in the scene can use its files.
        GameTest::TearDown();
        engine::Audio::Shutdown();
        engine::Log::SetStderr(true);
        fs::remove_all(folder);
    }

    // The temporary stream closes at the end of the statement, so the catalogue is complete on
    // disk when the call returns.
    void BuiltInCatalogue() { std::ofstream(folder / "builtin" / "Sound" / "songconfig.json") << kCatalogue; }

    // What the start-up scene builds, then one frame with real time for the catalogue's first
    // download attempt (the server folder has none) to end.
    void StartUp() {
        GameObject::Create("Configuration")->AddComponent<Configuration>();
        GameObject::Create("CoreData")->AddComponent<CoreData>();
        GameObject* player = GameObject::Create("Music");
        player->AddComponent<engine::AudioSource>();
        player->AddComponent<SuperpoweredSDK>();
        ApplyDefaultTunables();
        GameObject::Create("RemoteFilesData")->AddComponent<RemoteFilesData>();
        fader = SceneFaderLayout::Build();
        loading = GameObject::Create("LoadingScript")->AddComponent<LoadingScript>();
        // Set before the first frame; the 2 seconds are what the tests' Run times are measured
        // against.
        loading->loadingTime = 2;
        Frame();
        // Game time stands still during this sleep, so it uses up none of the 2 seconds of
        // loadingTime.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        Frame();
    }
    // Frames with real time between them for the song's download and decoding (at most 10 s).
    bool FramesUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Asked once more after the loop, so a condition met by the last frame before the deadline
        // still counts.
        return done();
    }
};

TEST_F(LoadingScriptTest, TheFirstStartOpensTheTutorialRunOfTheCurrentSongAndTurnsTheIntroOff) {
    BuiltInCatalogue();
    StartUp();
    EXPECT_TRUE(Configuration::instance->isTutorial);
    EXPECT_FALSE(Configuration::instance->showFacebookLogin);
    EXPECT_EQ(Configuration::instance->current_location, LOCATION_NAME::LOADING_GAME);
    // 1.9 s is just short of the 2 s of loadingTime; the 0.2 s that follow take the total to 2.1
    // s, just past it.
    Run(1.9);
    EXPECT_FALSE(Configuration::instance->gameloaded) << "the start-up screen stays its minimum time";
    Run(0.2);
    EXPECT_TRUE(Configuration::instance->gameloaded);
    EXPECT_TRUE(fader->isAnimated) << "the tutorial run is on its way";
    // The fallback is 1, so reading 0 shows that the value was really stored.
    EXPECT_EQ(engine::Prefs::GetInt("intro", 1), 0);
    ASSERT_TRUE(FramesUntil([&] { return !arrivals.empty(); }));
    const int theme = CoreData::GetSelectedTheme("Blue Hour.mp3");
    EXPECT_EQ(arrivals, std::vector<std::string>{"Theme" + std::to_string(theme)}) << "no home scene first";
    EXPECT_TRUE(Configuration::instance->isTutorial);
    EXPECT_EQ(engine::Prefs::GetString(CONFIG_STRING::CurrentSong, ""), "Blue Hour.mp3");
    EXPECT_EQ(engine::Prefs::GetInt("SetupNotification", 0), 1);
    for (const std::string& name : {std::string("loading"), std::string("First_Open_Game"),
                                    std::string("firstopen"), "StartTheme_" + std::to_string(theme)})
        EXPECT_EQ(analytics->Count(name), 1) << name;
}

TEST_F(LoadingScriptTest, ALaterStartShowsHomeWithoutAFadeInAndTheNextArrivalFadesIn) {
    BuiltInCatalogue();
    // Has to be stored before StartUp, since it is what makes this a later start.
    engine::Prefs::SetInt("intro", 0);
    StartUp();
    bool veiled = false;
    for (int i = 0; i < 3 * 60 && arrivals.empty(); ++i) {
        Frame();
        // Remembers a canvas seen active after any single frame, so a short flash of the fade is
        // caught too.
        veiled = veiled || fader->canvas->activeSelf();
    }
    EXPECT_EQ(arrivals, std::vector<std::string>{"Home"});
    Frame(30);
    EXPECT_FALSE(veiled || fader->canvas->activeSelf()) << "no fade at all on the way in";
    EXPECT_TRUE(fader->allowFadeIn) << "only that arrival skipped the fade-in";
    EXPECT_EQ(analytics->Count("First_Open_Game"), 0);

    fader->FadeTo("Home", "");
    bool fadedIn = false;
    ASSERT_TRUE(FramesUntil([&] {
        // Remembers that the veil was visible after the second arrival; the wait ends once the
        // canvas is off again, when that could no longer be seen.
        fadedIn = fadedIn || (arrivals.size() == 2 && fader->canvas->activeSelf() && fader->img->color.a > 0);
        return arrivals.size() == 2 && !fader->canvas->activeSelf();
    }));
    EXPECT_TRUE(fadedIn);
}

TEST_F(LoadingScriptTest, AnEmptySongListKeepsTheScreenAndIsAskedForAgainEveryFiveSeconds) {
    engine::Prefs::SetInt("intro", 0);
    StartUp();
    // Counting from the start, the checks fall at 4.8 s and 5.1 s, around the retry at 5 s, then
    // at 6.9 s and 7.2 s, around the end of the 2 s display time that starts again with the retry.
    Run(3);
    EXPECT_TRUE(RemoteFilesData::instance->songList().empty());
    BuiltInCatalogue();  // appears meanwhile; only the retry reads it
    Run(1.8);
    EXPECT_TRUE(RemoteFilesData::instance->songList().empty()) << "no retry before 5 s";
    EXPECT_FALSE(Configuration::instance->gameloaded);
    Run(0.3);
    EXPECT_EQ(RemoteFilesData::instance->songList().size(), 1u) << "the retry at 5 s";
    Run(1.8);
    EXPECT_TRUE(arrivals.empty()) << "the minimum display time counts again from the retry";
    Run(0.3);
    EXPECT_EQ(arrivals, std::vector<std::string>{"Home"});
}

}  // namespace
