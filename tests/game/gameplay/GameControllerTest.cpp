/*
 * Drives whole runs through the controller with queued pointer input and checks what follows: run
 * state, subscriber calls, steering, pausing, continues and the start overlay. Most tests build
 * the fixture's scene, press to start the run, then advance frames and read the controller, ball,
 * track and UI objects. Input takes effect only when a frame runs, so each step queues an event
 * and then steps the loop. One test assembles its own scene to leave the song unloaded, and the
 * last adds a button to see that UI presses stay out of the run.
 */
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/data/Configuration.h"
#include "game/gameplay/HandEffect.h"
#include "tests/game/gameplay/GameplayFixture.h"

namespace {

// Counts the moments a subscriber hears, in order.
class Listener : public GameSubscriber {
  public:
    // Several listeners may share one log, which is how the order between them becomes visible.
    // The log is held by pointer and must outlive them.
    explicit Listener(std::vector<std::string>* log, std::string name) : log_(log), name_(std::move(name)) {}
    void gameStart() override { log_->push_back(name_ + ".start"); }
    void gameContinue() override { log_->push_back(name_ + ".continue"); }
    void gameOver() override { log_->push_back(name_ + ".over"); }
    // The per-frame ticks are counted apart, so the log holds only the one-off moments and can be
    // compared whole.
    void onGame() override { ++onGames; }
    void offGame() override { ++offGames; }
    int onGames = 0, offGames = 0;

  private:
    std::vector<std::string>* log_;
    std::string name_;
};

// Builds the default scene for each test. Press, Move and Release each queue one event and run one
// frame, so a gesture's steps fall in separate frames and every call also advances the ball.
class Controller : public GameplayTest {
  protected:
    void SetUp() override {
        GameplayTest::SetUp();
        BuildScene();
    }
    void Press(float x) {
        engine::Input::QueuePointerDown({x, 300});
        Frames(1);
    }
    void Move(float x) {
        engine::Input::QueuePointerMove({x, 300});
        Frames(1);
    }
    void Release(float x) {
        engine::Input::QueuePointerUp({x, 300});
        Frames(1);
    }
    float BallX() const { return ball->transform().position().x; }
};

TEST_F(Controller, TheSceneStartReportsTheSongAndPreparesARunThatWaitsForATap) {
    ASSERT_FALSE(analytics->events.empty());
    EXPECT_EQ(analytics->events.front().name, "song_start");
    EXPECT_EQ(controller->game, GameStatus::DIE);
    EXPECT_TRUE(ui->gameui->activeSelf());
    EXPECT_EQ(controller->ballPosition, engine::Vec3(0, 0.2f, 0));
    Frames(30);
    EXPECT_EQ(ball->transform().position(), engine::Vec3(0, 0.2f, 0)) << "the ball waits on tile 0";
}

TEST_F(Controller, SubscribersHearTheMomentsInRegistrationOrder) {
    std::vector<std::string> log;
    Listener a(&log, "a"), b(&log, "b");
    controller->addSubcriber(&a);
    controller->addSubcriber(&b);
    Frames(3);
    // Before the run starts, each frame gives one offGame call.
    EXPECT_EQ(a.offGames, 3);
    Tap();
    Frames(2);
    EXPECT_EQ(a.onGames, b.onGames);
    EXPECT_GE(a.onGames, 2);
    controller->GameStop();
    EXPECT_EQ(log, (std::vector<std::string>{"a.start", "b.start", "a.over", "b.over"}));
}

TEST_F(Controller, TheFingerMovesTheTargetFromWhereTheBallWasAtTouchDown) {
    Press(270);  // starts the run
    ASSERT_EQ(controller->game, GameStatus::LIVE);
    // One screen width (540 px) of drag is FingerSpeed (30) units; 54 px is 3 units.
    Move(270 + 54);
    EXPECT_FLOAT_EQ(controller->destination, 3);
    // Per frame the ball closes (target - x) / FingerSensitivity * bpm / 100 of the gap: 0.4 of it.
    EXPECT_NEAR(BallX(), 1.2f, 1e-5f);
    // With sensitivity 3 and 120 bpm the factor is 1/3 * 1.2 = 0.4. After the first step 1.8 of
    // the 3 units remain, so this frame adds 0.72 and brings the ball to 1.92.
    Frames(1);
    EXPECT_NEAR(BallX(), 1.2f + 0.4f * 1.8f, 1e-5f);

    // A new touch-down starts from the ball's x: the same drag now aims 3 units beyond it.
    Release(270 + 54);
    // Read after the release frame, while the ball is still short of its old target of 3, so
    // steering from the ball's x and steering from the old target give different results.
    const float before = BallX();
    Press(100);
    Move(100 + 54);
    EXPECT_NEAR(controller->destination, before + 3, 1e-4f);
}

TEST_F(Controller, AtTimeScaleZeroTheBallStaysAndTheRunIsNotTicked) {
    std::vector<std::string> log;
    Listener a(&log, "a");
    controller->addSubcriber(&a);
    Press(270);
    engine::Time::SetTimeScale(0);
    // The baselines are taken after time has stopped, since the press itself already ran a frame
    // of the live run.
    const int ticks = a.onGames;
    const engine::Vec3 at = ball->transform().position();
    Move(270 + 200);
    Frames(5);
    EXPECT_EQ(a.onGames, ticks);
    EXPECT_EQ(ball->transform().position(), at);
}

TEST_F(Controller, LiftingTheFingerPausesOnlyTheTutorialAndATouchResumesIt) {
    int resumes = 0;
    // The hook only counts its calls. It captures a local variable, and the fixture resets the
    // hooks between tests.
    RunHooks::pauseResume = [&] { ++resumes; };
    // BuildScene makes no pause overlay, so the test supplies one.
    ui->pauseui = engine::GameObject::Create("Pause");
    ui->pauseui->SetActive(false);
    Press(270);
    Frames(10);  // the ball is in the air, above the tiles
    Release(270);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "a normal run never pauses";

    // Created only after the first release, so that release is checked with no tutorial setting in
    // the scene.
    auto* settings = engine::GameObject::Create("Configuration")->AddComponent<Configuration>();
    settings->isTutorial = true;
    Press(270);
    Frames(3);
    Release(270);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(ui->pauseui->activeSelf());
    EXPECT_GT(controller->pauseTime, 0);
    Press(270);
    EXPECT_EQ(resumes, 1);
}

TEST_F(Controller, AFallAfterMoreThanTenLandingsOffersOneContinue) {
    Tap();
    ASSERT_TRUE(FramesUntil([&] { return controller->game == GameStatus::DIE; }));
    // Written after the fall but before the follow-up screen appears, so 11, the smallest score
    // above ten, decides which screen is shown.
    controller->score = 11;
    ASSERT_TRUE(FramesUntil([&] { return ui->continueui->activeSelf(); }, 200));
    EXPECT_FALSE(ui->gameover->activeSelf());
    const float resumeAt = track->savedMusicTime;
    EXPECT_GT(resumeAt, 0.5f);

    ui->continueui->SetActive(false);
    // The continue overlay is a bare object here, so the test hides it and makes the call itself.
    controller->GameContinue(SONG_PLAY_COST::Diamonds);
    std::vector<std::string> revivals;
    // The count is sent as text; std::get throws if the parameter holds another type.
    for (const auto& e : analytics->events)
        if (e.name == "song_revival") revivals.push_back(std::get<std::string>(e.params.at("revival_times")));
    EXPECT_EQ(revivals, std::vector<std::string>{"1"}) << "the first continue reports 1";
    EXPECT_TRUE(ui->gameui->activeSelf());
    EXPECT_TRUE(ball->gameObject()->activeSelf());
    for (const Block& bl : track->blockList) EXPECT_EQ(bl.obj->transform().position().x, 0);

    Tap();
    EXPECT_EQ(controller->game, GameStatus::LIVE);
    // Tap runs two frames, about 0.033 s, so the music may already have moved on a little; the
    // tolerance of 0.05 s covers that.
    EXPECT_NEAR(music->GetPosition(), resumeAt, 0.05f) << "the music resumes where the last hop began";
    EXPECT_EQ(controller->score, 11) << "a continue keeps the score";

    // Out of continues: the next fall shows the results.
    ASSERT_TRUE(FramesUntil([&] { return controller->game == GameStatus::DIE; }, 1200));
    // MaxContinue is 1 in the fixture and was spent above, so a score over ten no longer brings
    // the offer.
    ASSERT_TRUE(FramesUntil([&] { return ui->gameover->activeSelf(); }, 200));
    EXPECT_FALSE(ui->continueui->activeSelf());
}

TEST_F(Controller, TheStartOverlayHintsAtTheGestureAfterATenthOfASecondAndStopsWhenTheRunStarts) {
    auto* hint = engine::GameObject::Create("Hand")->AddComponent<HandEffect>();
    for (engine::ParticleSystem** side : {&hint->left, &hint->right}) {
        auto* fx = engine::GameObject::Create("Fx")->AddComponent<engine::ParticleSystem>();
        // Keeps the particles from starting by themselves, so that isPlaying can only come from
        // the hint.
        fx->main.playOnAwake = false;
        *side = fx;
    }
    Frames(1);
    ui->gameui->GetComponent<GameUI>()->handEffect = hint;
    // The overlay was enabled before it had a hint. Switching it off and on starts it afresh with
    // the hint attached.
    ui->gameui->SetActive(false);
    ui->gameui->SetActive(true);
    // Five frames are 0.083 s, under the tenth of a second; two more make 0.117 s, just over it.
    Frames(5);
    EXPECT_FALSE(hint->left->isPlaying());
    Frames(2);
    EXPECT_TRUE(hint->left->isPlaying());
    EXPECT_TRUE(hint->right->isPlaying());
    // Clears earlier lines so that the count below covers the tap alone.
    engine::Log::ClearRecent();
    Tap();
    EXPECT_FALSE(hint->left->isEmitting());
    EXPECT_EQ(LogLinesContaining("masuk disable"), 1);
}

using NoSong = GameplayTest;

// Builds its scene by hand because BuildScene always loads a song. With the player never ready,
// the track has no tiles and a tap must leave the run unstarted.
TEST_F(NoSong, ASongThatIsNotReadyLeavesTheTrackUnbuiltAndTapsDoNothing) {
    {
        engine::BuildScope scope;
        auto* player = engine::GameObject::Create("Music");
        player->AddComponent<engine::AudioSource>();
        music = player->AddComponent<SuperpoweredSDK>();  // no clip was ever loaded
        controller = engine::GameObject::Create("GameController")->AddComponent<GameController>();
        auto* uiObject = engine::GameObject::Create("UI");
        ui = uiObject->AddComponent<UIController>();
        ui->gameui = engine::GameObject::Create("GameUI", &uiObject->transform());
        track = engine::GameObject::Create("Spawner")->AddComponent<Spawner>();
        track->song = Item("song.mp3", "Song", 120, 1, 0, "LOCK", 1);
        track->block = BuildTile(nullptr);
        track->blockBuilder = &GameplayTest::BuildTile;
    }
    Frames(2);
    EXPECT_FALSE(music->isReady);
    EXPECT_TRUE(track->blockList.empty());
    Tap();
    EXPECT_EQ(controller->game, GameStatus::DIE);
}

}  // namespace

// The same spot is pressed with the button shown, hidden and shown again, so only the button can
// explain the different outcomes. The press uses the button's own centre because the Press
// helper's fixed y of 300 could miss it.
TEST_F(Controller, APressOnAUiElementNeitherStartsNorSteersTheRun) {
    // A button in the middle of the screen, as a popup's would be.
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* button = engine::GameObject::Create("Button", &canvas->transform());
    auto* rect = button->AddComponent<engine::RectTransform>();
    rect->sizeDelta = {200, 200};
    button->AddComponent<engine::Image>();
    Frames(1);
    // Read after a frame has run with the button in place, so the press lands where it really is
    // on screen.
    const float x = rect->screenRect().center().x, y = rect->screenRect().center().y;
    const auto press = [&](float px) {
        engine::Input::QueuePointerDown({px, y});
        Frames(1);
    };
    press(x);
    EXPECT_NE(controller->game, GameStatus::LIVE) << "the tap on the button does not start the run";
    engine::Input::QueuePointerUp({x, y});
    Frames(1);

    button->SetActive(false);
    press(x);  // the same place with nothing over it starts the run
    ASSERT_EQ(controller->game, GameStatus::LIVE);
    engine::Input::QueuePointerUp({x, y});
    Frames(1);

    button->SetActive(true);
    // By now the run is live, so this part tests steering alone. If the drag counted, 100 px of
    // the 540 px width would move the target by about 5.6 units.
    const float before = controller->destination;
    press(x);
    engine::Input::QueuePointerMove({x + 100, y});
    Frames(2);
    EXPECT_FLOAT_EQ(controller->destination, before) << "a drag begun on the button does not steer";
    engine::Input::QueuePointerUp({x + 100, y});
    Frames(1);
}
