// The back key in a game scene: home from a run that waits for its tap, is live or is over; the
// continue offer declined; nothing while the ball falls.
#include <string>
#include <vector>

#include "game/data/ISceneFader.h"
#include "tests/game/ingame/InGameFixture.h"

namespace {

// FadeTo only notes the requested scene name and changes no scene, so the game scene stays up and
// a test can press the key again after Home was asked for.
class RecordingFader : public ISceneFader {
  public:
    std::vector<std::string> scenes;
    void FadeTo(const std::string& sceneName, const std::string& /*songID*/) override {
        scenes.push_back(sceneName);
    }
    bool IsAnimating() const override { return false; }
};

class BackKey : public InGameTest {
  protected:
    void TearDown() override {
        // The static current fader points at a member of this fixture, so it is cleared before the
        // fixture is destroyed; the next test would otherwise find a dangling pointer.
        ISceneFader::SetCurrent(nullptr);
        InGameTest::TearDown();
    }
    static void Back() {
        engine::Input::QueueBackKey();
        Frames(1);
    }
    RecordingFader fader;
};

}  // namespace

TEST_F(BackKey, AWaitingALiveAndAFinishedRunGoHomeTheOfferIsDeclinedAndAFallIgnoresIt) {
    ISceneFader::SetCurrent(&fader);
    Back();
    EXPECT_EQ(fader.scenes, std::vector<std::string>{"Home"}) << "before the first tap";
    Tap();
    ASSERT_EQ(controller->game, GameStatus::LIVE);
    Back();
    EXPECT_EQ(fader.scenes.size(), 2u) << "during the run";

    // No tap follows the first one, so the run ends by itself.
    ASSERT_TRUE(FramesUntil([&] { return controller->game == GameStatus::DIE; }));
    // Set after the fall, while the controller has not yet chosen between the offer and the
    // results.
    controller->score = 20;
    Back();
    EXPECT_EQ(fader.scenes.size(), 2u) << "the ball is falling and no screen shows yet";
    ASSERT_TRUE(FramesUntil([&] { return offer->gameObject()->activeSelf(); }, 300));
    Back();
    EXPECT_FALSE(offer->gameObject()->activeSelf()) << "the offer is declined";
    EXPECT_TRUE(results->gameObject()->activeSelf());
    EXPECT_EQ(fader.scenes.size(), 2u);
    Back();
    // Of five presses three asked for Home; the one during the fall and the one that declined the
    // offer added none.
    EXPECT_EQ(fader.scenes, (std::vector<std::string>{"Home", "Home", "Home"})) << "from the results";
}

TEST_F(BackKey, WithoutAFaderTheHomeSceneOpensAtOnce) {
    // With no current fader the key has to load the scene itself, so the name must be registered
    // with something to build.
    engine::SceneManager::Register("Home", [] { engine::GameObject::Create("HomeRoot"); });
    Tap();
    Back();
    Frames(1);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "Home");
    EXPECT_EQ(GameController::controller, nullptr) << "the game scene is gone";
}

TEST_F(BackKey, OnTheTutorialsResultsTheKeyFinishesTheTutorialAsTheHomeButtonDoes) {
    ISceneFader::SetCurrent(&fader);
    FallWith(20);
    ASSERT_TRUE(FramesUntil([&] { return results->gameObject()->activeSelf(); }, 600));
    settings->isTutorial = true;  // the tutorial run pauses when the finger lifts: made one once over
    Back();
    EXPECT_EQ(fader.scenes, std::vector<std::string>{"Home"});
    EXPECT_FALSE(settings->isTutorial) << "the runs after it are no tutorial runs";
    EXPECT_EQ(Count("tutorial_finish"), 1);
}
