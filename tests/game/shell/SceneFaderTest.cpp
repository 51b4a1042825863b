/*
 * Runs a real scene fader through whole transitions, with songs copied from a local folder, a null
 * audio device and frames stepped by the test. A test calls FadeTo, which only starts the work,
 * and then steps frames through FramesUntil until something visible changes. That is usually
 * `arrivals`, filled by the scene-loaded callback that SetUp registers. The other evidence is the
 * image's alpha, the stored current song, the fader's flags and the popup's text. SetUp creates
 * the long-lived components and loads the catalogue before it builds the fader, and registers both
 * scenes before it loads Home.
 */
#include "game/ui/shell/SceneFader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/SuperpoweredSDK.h"
#include "game/content/LocalizationManager.h"
#include "game/content/RemoteFilesData.h"
#include "game/data/CONFIG_STRING.h"
#include "game/data/CoreData.h"
#include "game/data/Util.h"
#include "game/gameplay/UIController.h"
#include "game/ui/shell/MessagePopup.h"
#include "game/ui/shell/SceneFaderLayout.h"
#include "game/ui/shell/Tips.h"
#include "tests/engine/audio/Mp3Fixture.h"
#include "tests/game/AppFolders.h"
#include "tests/game/shell/ShellFixture.h"

namespace {

namespace fs = std::filesystem;
using engine::GameObject;
using Status = RemoteFilesData::FILE_DATA_STATUS;

// The long-lived components the fader works with, a content server folder (file://) holding two
// songs and a broken one, a home scene and a game scene "Theme1" with its results screen.
class SceneFaderTest : public GameTest {
  protected:
    // Root of the test's files: `server` holds what can be downloaded, `data` what is already on
    // the device. TearDown deletes the whole tree.
    fs::path folder;
    SceneFader* fader = nullptr;
    RemoteFilesData* files = nullptr;
    SuperpoweredSDK* music = nullptr;
    // Null until "Theme1" first loads, then replaced at each later load of it, so it is meaningful
    // only while that scene is showing.
    GameObject* gameover = nullptr;
    // Names of the loaded scenes in order. The Home that SetUp loads is wiped from it, so a test's
    // first entry comes from its own transition.
    std::vector<std::string> arrivals;

    void SetUp() override {
        GameTest::SetUp();
        engine::Log::SetStderr(false);
        ASSERT_TRUE(engine::Audio::Init(engine::AudioDeviceKind::Null));
        engine::FrameLoop::AddHook(engine::FramePhase::Input, "audio-loads",
                                   [] { engine::Audio::PollLoads(); });
        folder = AppFolders("velmora-fader");
        WriteSong(folder / "server" / "Blue Hour.mp3");
        WriteSong(folder / "server" / "Amber.mp3");
        // Plain text under an .mp3 name: it downloads like the other songs and fails only when the
        // player tries to decode it.
        std::ofstream(folder / "server" / "Broken.mp3") << "not an mp3 at all";

        GameObject::Create("Configuration")->AddComponent<Configuration>();
        GameObject::Create("CoreData")->AddComponent<CoreData>();
        GameObject* player = GameObject::Create("Music");
        player->AddComponent<engine::AudioSource>();
        music = player->AddComponent<SuperpoweredSDK>();
        ApplyDefaultTunables();
        files = GameObject::Create("RemoteFilesData")->AddComponent<RemoteFilesData>();
        // The versions matter to the tests: a copy of Blue Hour recorded at version 1 is current,
        // while Amber recorded at 1 is behind the catalogue's 2 and makes the fader try a
        // download.
        ASSERT_TRUE(files->LoadCatalogueText(R"([
            {"path": "Blue Hour.mp3", "name": "Blue Hour", "bmp": 120, "type": "OPEN", "version": 1},
            {"path": "Amber.mp3", "name": "Amber", "bmp": 100, "type": "OPEN", "version": 2},
            {"path": "Broken.mp3", "name": "Broken", "bmp": 100, "type": "OPEN", "version": 1}])"));
        fader = SceneFaderLayout::Build();
        RegisterPopupPrefabs();
        engine::SceneManager::Register("Home", [] { Screen("HomeScreen"); });
        // The builder runs at every load of the scene, so the controller and the fixture both
        // point at the results object of the newest one.
        engine::SceneManager::Register("Theme1", [this] {
            Screen("GameScreen");
            auto* ui = GameObject::Create("UIController")->AddComponent<UIController>();
            ui->gameover = gameover = GameObject::Create("GameOver");
        });
        engine::SceneManager::OnSceneLoaded([this](const std::string& name) { arrivals.push_back(name); });
        // The callback above records this load too, which is why the list is cleared straight
        // after it.
        engine::SceneManager::LoadSceneNow("Home");
        arrivals.clear();
        Frame();
    }
    // The two callbacks are dropped first because they can hold pointers to scene objects or
    // references to a test's local variables, which must not be called once those are gone. The
    // folder goes last, after audio has shut down.
    void TearDown() override {
        Util::popupParent = nullptr;
        ISceneFader::runNotStarted = nullptr;
        GameTest::TearDown();
        engine::Audio::Shutdown();
        engine::Log::SetStderr(true);
        fs::remove_all(folder);
    }

    // A scene's screen canvas, where its popups open.
    static void Screen(const std::string& name) {
        GameObject* root = GameObject::Create(name);
        root->AddComponent<engine::RectTransform>();
        root->AddComponent<engine::Canvas>();
        engine::Transform* t = &root->transform();
        // Each new screen replaces the previous parent, so popups open on the scene built last.
        // The captured pointer is a plain one and is valid only as long as that screen exists.
        Util::popupParent = [t] { return t; };
    }
    // Writes a one-second 440 Hz tone as an MP3, so a song decodes quickly and ends almost at
    // once.
    static void WriteSong(const fs::path& path) {
        engine::test::WriteFile(path.string(),
                                engine::test::EncodeMp3(engine::test::Sine(440, 1.0, 44100, 1), 44100, 1));
    }
    // A song already downloaded, at the catalogue's version.
    void OnDevice(const std::string& song, int version) {
        // Copying the file alone is not enough: the recorded version is what the catalogue's is
        // compared with. Passing a version lower than the catalogue's gives an outdated copy.
        fs::copy_file(folder / "server" / song, folder / "data" / song, fs::copy_options::overwrite_existing);
        CoreData::SetSongVersion(song, version);
    }
    // Frames with a little real time between them (decoders and transfers run on their own threads),
    // for at most 10 s of real time: the fader's waits end only when both clocks have passed them.
    bool FramesUntil(const std::function<bool()>& done) {
        // The condition is tested before each frame and once more for the return value, so a
        // predicate that collects samples or latches a flag has to tolerate the extra call. The
        // first 21 frames run without a pause; later ones sleep 2 ms each to give the other
        // threads time. A timeout returns false, which the callers assert on.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (int i = 0; !done() && std::chrono::steady_clock::now() < deadline; ++i) {
            Frame();
            if (i > 20) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }
    // The opacity is split over two factors, the colour's alpha and the rendered alpha, so reading
    // one alone can mislead: a colour alpha of 1 with a rendered alpha of 0.7 shows as 0.7.
    float ImageAlpha() const { return fader->img->color.a * fader->img->renderedAlpha; }
    // Gives a fixed text when no popup is open, so a comparison fails readably instead of
    // dereferencing null.
    static std::string Message() {
        return MessagePopup::instance && MessagePopup::instance->message
                   ? MessagePopup::instance->message->text
                   : "<none>";
    }
};

TEST(SceneFaderPercent, TheWholePercentRoundsHalvesToTheEvenNeighbour) {
    // The eighths are exact in binary, so they are true halves: 12.5 goes down to 12 and 62.5 to
    // 62, while 37.5 goes up to 38 and 87.5 to 88. Rounding halves upwards would give 13% and 63%.
    struct Case {
        float fill;
        const char* shown;
    } cases[] = {{0, "0%"},       {0.125f, "12%"}, {0.375f, "38%"}, {0.625f, "62%"},
                 {0.875f, "88%"}, {0.5f, "50%"},   {0.994f, "99%"}, {1, "100%"}};
    for (const Case& c : cases) EXPECT_EQ(SceneFader::PercentText(c.fill), c.shown) << c.fill;
}

TEST_F(SceneFaderTest, GoingHomeFadesOutLoadsSwitchesAndFadesInWithoutTheCatalogueOrThePlayer) {
    // Stored beforehand so that the check at the end can show that neither request touched it, the
    // accepted one with an empty song or the dropped one with "Blue Hour.mp3".
    CoreData::SetCurrentSong("Amber.mp3");
    fader->FadeTo("Home", "");
    EXPECT_TRUE(fader->isAnimated);
    EXPECT_TRUE(fader->canvas->activeSelf());
    fader->FadeTo("Theme1", "Blue Hour.mp3");  // ignored: a transition is under way
    // The peak is sampled before every frame until the scene arrives; the exact 1 expected below
    // proves that the screen was fully covered by then.
    float highest = 0;
    ASSERT_TRUE(FramesUntil([&] {
        highest = std::max(highest, ImageAlpha());
        return !arrivals.empty();
    }));
    EXPECT_EQ(arrivals, std::vector<std::string>{"Home"});
    EXPECT_FLOAT_EQ(highest, 1) << "black before the switch";
    // The transition counts as over once the scene has arrived, although the canvas stays on for
    // the fade-in that follows.
    EXPECT_FALSE(fader->isAnimated);
    ASSERT_TRUE(FramesUntil([&] { return !fader->canvas->activeSelf(); }));
    EXPECT_FLOAT_EQ(ImageAlpha(), 0);
    // Gives a request that had been queued instead of dropped time to produce a second arrival.
    Frame(30);
    EXPECT_EQ(arrivals, std::vector<std::string>{"Home"}) << "the second request was dropped";
    EXPECT_EQ(engine::Prefs::GetString(CONFIG_STRING::CurrentSong, ""), "Amber.mp3");
    EXPECT_EQ(files->currentFileStatus, Status::NONE) << "the song files were never looked at";
    EXPECT_EQ(music->_path, "");
}

TEST_F(SceneFaderTest, ACachedSongFadesOutFirstThenWaitsOnThePlayerAndOpensItsScene) {
    // The recorded version equals the catalogue's, so the copy is used as it is and no loading bar
    // appears.
    OnDevice("Blue Hour.mp3", 1);
    fader->FadeTo("Theme1", "Blue Hour.mp3");
    // The song is stored inside FadeTo itself, before any frame has run and before the player has
    // loaded it.
    EXPECT_EQ(engine::Prefs::GetString(CONFIG_STRING::CurrentSong, ""), "Blue Hour.mp3");
    ASSERT_TRUE(FramesUntil([&] { return ImageAlpha() == 1; })) << "faded out";
    EXPECT_TRUE(arrivals.empty()) << "black before the switch";
    EXPECT_FALSE(fader->loadingBar->activeSelf()) << "no download";
    // By the time the scene arrives the player must be ready with the local file, and still
    // silent: starting the music is left to the scene.
    ASSERT_TRUE(FramesUntil([&] { return !arrivals.empty(); }));
    EXPECT_EQ(arrivals, std::vector<std::string>{"Theme1"});
    EXPECT_TRUE(music->isReady);
    EXPECT_EQ(music->_path, RemoteFilesData::LocalPath("Blue Hour.mp3"));
    EXPECT_FALSE(music->IsPlaying()) << "loaded without playing";
}

TEST_F(SceneFaderTest, ADownloadAtHomeShowsTheTipsAndTheBarRisingToAHundredWithoutAFadeOut) {
    // Amber is not on the device, so this request has to download it first.
    fader->FadeTo("Theme1", "Amber.mp3");
    Frame();
    EXPECT_TRUE(fader->loadingBar->activeSelf());
    EXPECT_FLOAT_EQ(fader->loadingBar->GetComponent<engine::Image>()->color.a, 1)
        << "the bar's card hides the home screen's buttons under it";
    ASSERT_NE(Tips::instance, nullptr);
    EXPECT_FALSE(Tips::instance->closeBtn->activeSelf()) << "the download's tips cannot be closed";
    // One sample per predicate call, the final one after the arrival included, so the last entry
    // should be the full bar.
    std::vector<float> fills;
    ASSERT_TRUE(FramesUntil([&] {
        fills.push_back(fader->loadingProgress->fillAmount);
        // Checked only until the arrival, because the fade-in that follows may show the image
        // again.
        if (arrivals.empty()) {
            EXPECT_FLOAT_EQ(ImageAlpha(), 0) << "no fade-out while downloading";
        }
        return !arrivals.empty();
    }));
    EXPECT_TRUE(std::is_sorted(fills.begin(), fills.end())) << "the bar never moves back";
    EXPECT_FLOAT_EQ(fills.back(), 1);
    EXPECT_EQ(fader->percent->text, "100%");
    EXPECT_EQ(arrivals, std::vector<std::string>{"Theme1"});
    // The finished download records the catalogue's version, so the next request for this song
    // finds a current copy.
    EXPECT_EQ(CoreData::GetSongVersion("Amber.mp3"), 2);
    EXPECT_EQ(Configuration::instance->current_location, LOCATION_NAME::DOWNLOAD_SONG);
}

TEST_F(SceneFaderTest, ADownloadFromAGameSceneHidesTheResultsUnderASeventyPercentVeil) {
    // A first run with a song already on the device brings the test into a game scene, whose
    // builder sets `gameover`.
    OnDevice("Blue Hour.mp3", 1);
    fader->FadeTo("Theme1", "Blue Hour.mp3");
    ASSERT_TRUE(FramesUntil([&] { return !arrivals.empty(); }));
    // Both conditions are needed: the flag clears at the arrival, and the canvas goes off only
    // when the fade-in is done. Asking earlier would mix that fade-in with the veil under test.
    ASSERT_TRUE(FramesUntil([&] { return !fader->isAnimated && !fader->canvas->activeSelf(); }));
    // Shows the results as after a run, so that the check below sees the fader hide them.
    gameover->SetActive(true);
    fader->FadeTo("Theme1", "Amber.mp3");
    Frame();
    EXPECT_FALSE(gameover->activeSelf());
    EXPECT_EQ(Tips::instance, nullptr);
    // The colour stays opaque and the veil's 70 percent comes from the rendered alpha alone: 1 ×
    // 0.7 = 0.7.
    EXPECT_FLOAT_EQ(fader->img->color.a, 1);
    EXPECT_FLOAT_EQ(fader->img->renderedAlpha, 0.7f);
    EXPECT_TRUE(fader->loadingBar->activeSelf());
}

TEST_F(SceneFaderTest, AFailedDownloadPlaysTheOlderCopyWhenThereIsOneAndElseReportsIt) {
    // With the file gone from the server the download must fail, while the catalogue still lists
    // the song.
    fs::remove(folder / "server" / "Amber.mp3");
    OnDevice("Blue Hour.mp3", 1);
    // Blue Hour's file serves as the old Amber copy; only the name and the recorded version count
    // here.
    fs::copy_file(folder / "data" / "Blue Hour.mp3", folder / "data" / "Amber.mp3");
    CoreData::SetSongVersion("Amber.mp3", 1);  // older than the catalogue's 2
    fader->FadeTo("Theme1", "Amber.mp3");
    // Also stops when the transition gives up, so a wrong outcome fails at the next check instead
    // of running into the timeout.
    ASSERT_TRUE(FramesUntil([&] { return !arrivals.empty() || !fader->isAnimated; }));
    EXPECT_EQ(arrivals, std::vector<std::string>{"Theme1"}) << "the older copy plays";
    // The version stays at 1 after the fallback; recording 2 would make the old copy pass for the
    // new one and stop later download attempts.
    EXPECT_EQ(CoreData::GetSongVersion("Amber.mp3"), 1);
    ASSERT_TRUE(FramesUntil([&] { return !fader->isAnimated && !fader->canvas->activeSelf(); }));

    // Back to Home without the fader, with the list emptied, so that the second half starts as a
    // fresh test does.
    engine::SceneManager::LoadSceneNow("Home");
    arrivals.clear();
    Frame(30);
    // Neither the server nor the device has the song now, so there is nothing to fall back on.
    fs::remove(folder / "data" / "Amber.mp3");
    fader->FadeTo("Theme1", "Amber.mp3");
    ASSERT_TRUE(FramesUntil([&] { return !fader->isAnimated; }));
    EXPECT_TRUE(arrivals.empty()) << "the home scene stays";
    EXPECT_FALSE(fader->canvas->activeSelf());
    EXPECT_EQ(Message(), LocalizationManager::Get("DOWNLOAD_FAILED"));
    // The tips close over some frames, so they are checked only after these have passed.
    Frame(40);
    EXPECT_EQ(Tips::instance, nullptr) << "the download's tips close with the failure";
    // Closing the message is what asks for Home; until then the failed transition has left the
    // scene alone.
    MessagePopup::instance->Close();
    ASSERT_TRUE(FramesUntil([&] { return !arrivals.empty(); }));
    EXPECT_EQ(arrivals, std::vector<std::string>{"Home"}) << "closing the message goes home";
}

// Each failure also leaves the current song as it was and tells the screen that asked for the run.
TEST_F(SceneFaderTest, SongsThatCannotBeFoundOrLoadedFailWithTheirMessages) {
    // A valid earlier choice, which each of the four failures below has to leave stored.
    CoreData::SetCurrentSong("Blue Hour.mp3");
    int told = 0;
    ISceneFader::runNotStarted = [&] { ++told; };
    // Takes the running total of failures, so a callback that is missed or fired twice shows up at
    // the step where it happens.
    const auto unchanged = [&](int failures) {
        EXPECT_EQ(engine::Prefs::GetString(CONFIG_STRING::CurrentSong, ""), "Blue Hour.mp3");
        EXPECT_EQ(told, failures);
    };
    // The catalogue lookup happens inside FadeTo, so the failure is complete when the call returns
    // and no frame is needed before the checks.
    fader->FadeTo("Theme1", "Not Listed.mp3");
    EXPECT_FALSE(fader->isAnimated) << "a song missing from the catalogue fails at once";
    EXPECT_EQ(Message(), LocalizationManager::Get("DOWNLOAD_FAILED"));
    unchanged(1);
    // Hides the message without the trip home that Close brings about; the later checks that
    // nothing has arrived depend on this. The frames let the popup finish hiding before the next
    // failure opens its own.
    MessagePopup::instance->StartHidePopup();
    Frame(40);

    // An imported song whose file does not decode.
    Item own("/music/Mine.mp3", "Mine", 100, 0, 0, "OPEN", 0);
    fs::create_directories(folder / "music");
    std::ofstream(folder / "music" / "Mine.mp3") << "garbage";
    own.path = (folder / "music" / "Mine.mp3").string();
    files->AddSongLocal(own);
    fader->FadeTo("Theme1", own.path);
    ASSERT_TRUE(FramesUntil([&] { return !fader->isAnimated; }));
    EXPECT_EQ(Message(), LocalizationManager::Get("CANT_LOAD_SONG") + ": " + own.path);
    unchanged(2);
    EXPECT_TRUE(fs::exists(own.path)) << "the player's own file is never deleted";
    MessagePopup::instance->StartHidePopup();
    Frame(40);

    // An own song imported by an older version that plays for a second: two beats, no run.
    Item brief("", "Brief", 120, 0.5, 0, "OPEN", 0);
    brief.path = (folder / "music" / "Brief.mp3").string();
    WriteSong(brief.path);
    files->AddSongLocal(brief);
    fader->FadeTo("Theme1", brief.path);
    ASSERT_TRUE(FramesUntil([&] { return !fader->isAnimated; }));
    EXPECT_TRUE(arrivals.empty());
    // This message names just the file, where the one for an undecodable imported song gives the
    // whole path.
    EXPECT_EQ(Message(), LocalizationManager::Get("SONG_TOO_SHORT") + "\n<color='#00E031'>Brief.mp3</color>");
    unchanged(3);
    EXPECT_TRUE(fs::exists(brief.path));
    MessagePopup::instance->StartHidePopup();
    Frame(40);

    // A downloaded catalogue song the player cannot decode: the player is told the file cannot be
    // read, and its file goes, so the next attempt downloads it again.
    fader->FadeTo("Theme1", "Broken.mp3");
    ASSERT_TRUE(FramesUntil([&] { return !fader->isAnimated; }));
    EXPECT_TRUE(arrivals.empty());
    EXPECT_EQ(Message(), LocalizationManager::Get("CANT_READ_SONG"));
    // Deletion is for downloaded songs only: both imported files above survive their failures.
    EXPECT_FALSE(fs::exists(folder / "data" / "Broken.mp3"));
    unchanged(4);

    // No failed transition leaves its scene's load behind to hold up the next one.
    MessagePopup::instance->StartHidePopup();
    Frame(40);
    fader->FadeTo("Home", "");
    EXPECT_TRUE(FramesUntil([&] { return !arrivals.empty(); }));
    // Exactly one entry: a load left over from one of the four failures would have put "Theme1" in
    // the list or kept Home from arriving.
    EXPECT_EQ(arrivals, std::vector<std::string>{"Home"});
}

TEST_F(SceneFaderTest, AFailureWhereNoScreenShowsPopupsIsToldOnTheHomeScreen) {
    Util::popupParent = nullptr;  // the start-up screen
    fader->FadeTo("Theme1", "Not Listed.mp3");
    // With no parent to open on, the message is held back, not lost: the fader goes to Home first
    // and opens it there.
    EXPECT_EQ(MessagePopup::instance, nullptr);
    ASSERT_TRUE(FramesUntil([&] { return MessagePopup::instance != nullptr; }));
    EXPECT_EQ(arrivals, std::vector<std::string>{"Home"});
    EXPECT_EQ(Message(), LocalizationManager::Get("DOWNLOAD_FAILED"));
    // Home's builder installs itself as the popup parent when it loads, which is what lets the
    // waiting message appear.
    EXPECT_EQ(MessagePopup::instance->transform().parent()->gameObject()->name, "HomeScreen");
}

TEST_F(SceneFaderTest, ATransitionAskedForDuringAFadeInKeepsItsVeilUntilItsSceneArrives) {
    OnDevice("Blue Hour.mp3", 1);
    fader->FadeTo("Home", "");
    ASSERT_TRUE(FramesUntil([&] { return !arrivals.empty(); }));
    // A few frames into the fade-in, early enough for the canvas to be still on; the next
    // assertion guards that precondition.
    Frame(3);
    ASSERT_TRUE(fader->canvas->activeSelf()) << "still fading in";
    fader->FadeTo("Theme1", "Blue Hour.mp3");
    // Latches to false at the first frame with the canvas off, so even a gap of one frame is
    // caught.
    bool veiled = true;
    ASSERT_TRUE(FramesUntil([&] {
        veiled = veiled && fader->canvas->activeSelf();
        // Two arrivals, because Home from the first transition is already in the list.
        return arrivals.size() == 2;
    }));
    EXPECT_TRUE(veiled) << "the earlier fade-in switched the canvas off";
    EXPECT_EQ(arrivals.back(), "Theme1");
}

// The scene load started behind the fade-out is dropped with the failure: loads activate in order,
// so a held one left behind would keep the game black on the way home.
TEST_F(SceneFaderTest, AFailureAfterTheFadeOutStillLetsClosingTheMessageGoHome) {
    // Recorded at the catalogue's version, the broken file is taken as current. No download runs,
    // so the fade-out comes first and the decoding error only after it.
    OnDevice("Broken.mp3", 1);
    fader->FadeTo("Theme1", "Broken.mp3");
    ASSERT_TRUE(FramesUntil([&] { return !fader->isAnimated; }));
    EXPECT_TRUE(arrivals.empty());
    EXPECT_EQ(Message(), LocalizationManager::Get("CANT_READ_SONG"));
    MessagePopup::instance->Close();
    ASSERT_TRUE(FramesUntil([&] { return !arrivals.empty(); }));
    EXPECT_EQ(arrivals, std::vector<std::string>{"Home"});
}

TEST_F(SceneFaderTest, AnArrivalWithoutFadeInShowsNothingOnceAndTheNextFadesIn) {
    // The flag holds for one arrival: the fader skips that fade-in and sets it back to true
    // itself.
    fader->allowFadeIn = false;
    // Loaded through the scene manager and not through FadeTo, so the fader has to react to
    // arrivals it did not ask for.
    engine::SceneManager::LoadScene("Home");
    Frame(2);
    EXPECT_TRUE(fader->allowFadeIn);
    EXPECT_FALSE(fader->canvas->activeSelf());

    // Only remembered here; the text opens as a popup once the next fade-in has ended.
    fader->SetError("The server is tired");
    fader->FadeTo("Home", "");
    bool sawFadeIn = false;
    ASSERT_TRUE(FramesUntil([&] {
        // The first arrival came from the direct load above, so only from the second one on does a
        // visible image count as the fade-in.
        sawFadeIn = sawFadeIn || (arrivals.size() == 2 && fader->canvas->activeSelf() && ImageAlpha() > 0);
        return arrivals.size() == 2 && !fader->canvas->activeSelf();
    }));
    EXPECT_TRUE(sawFadeIn);
    EXPECT_EQ(Message(), "The server is tired") << "the remembered error shows after the fade-in";
}

TEST_F(SceneFaderTest, TheOverlayBlocksTapsAndTheBackKeyWaitsForTheTransition) {
    fader->ShowOverlay();
    EXPECT_TRUE(fader->canvas->activeSelf());
    EXPECT_TRUE(fader->overlay->activeSelf());
    // While shown, the fader is registered as the current blocking overlay, which other code can
    // look up.
    EXPECT_EQ(IBlockingOverlay::current(), fader);
    fader->HideOverlay();
    EXPECT_FALSE(fader->canvas->activeSelf());
    EXPECT_FALSE(fader->overlay->activeSelf());

    int closed = 0;
    // The step returns true from its first call on, so a false from HandleBackKey means that the
    // key never reached it.
    int step = Configuration::AddBackStep(BackStep::ExitPopup, [&] { return ++closed > 0; });
    fader->FadeTo("Home", "");
    EXPECT_FALSE(Configuration::HandleBackKey());
    EXPECT_EQ(closed, 0);
    // The key works again once the transition is over; the wait does not require the fade-in to
    // have ended.
    ASSERT_TRUE(FramesUntil([&] { return !fader->isAnimated; }));
    EXPECT_TRUE(Configuration::HandleBackKey());
    EXPECT_EQ(closed, 1);
    // The step refers to the local `closed`, so it must not outlive this test.
    Configuration::RemoveBackStep(step);
}

}  // namespace
