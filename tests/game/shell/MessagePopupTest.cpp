/*
 * Checks what follows when a message popup closes, and when a message is refused.
 * Util::ShowMessage passes a text and a mode number, and the mode takes effect in
 * MessagePopup::Close, through the static callbacks showHome and cancelContinue, the
 * UIController's screens or the scene fader. HomeScreen and GameScene set up the two surroundings
 * a message can appear in, and the counters record which callback ran.
 */
#include "game/ui/shell/MessagePopup.h"

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/Util.h"
#include "game/gameplay/UIController.h"
#include "tests/game/shell/ShellFixture.h"

namespace {

using engine::GameObject;

class MessagePopupTest : public ShellTest {
  protected:
    GameObject* gameover = nullptr;
    GameObject* continueui = nullptr;
    int homeShown = 0;
    int continueCancelled = 0;

    // The callbacks are static and capture this fixture, so they are cleared here; left in place
    // they would point to a destroyed test object.
    void TearDown() override {
        MessagePopup::showHome = nullptr;
        MessagePopup::cancelContinue = nullptr;
        ShellTest::TearDown();
    }
    // The game scene's screens: the results screen and the continue offer, both hidden.
    void GameScene(bool continueShowing) {
        // The same objects are kept in the fixture's own pointers, so a test can read their state
        // without going through the controller.
        auto* ui = GameObject::Create("UIController")->AddComponent<UIController>();
        ui->gameover = gameover = GameObject::Create("GameOver");
        ui->continueui = continueui = GameObject::Create("Continue");
        gameover->SetActive(false);
        continueui->SetActive(continueShowing);
        MessagePopup::cancelContinue = [this] { ++continueCancelled; };
    }
    void HomeScreen() {
        MessagePopup::showHome = [this] { ++homeShown; };
    }
};

TEST_F(MessagePopupTest, EachClosingModeLeadsWhereItShould) {
    struct Case {
        const char* what;
        int func;
        bool home;  // on the home screen, else in a game scene
        bool continueShowing;
        int homeShown;
        std::vector<std::string> scenes;
        bool gameoverShown;
        int continueCancelled;
    };
    const Case cases[] = {
        {"0 on the home screen: nothing more", 0, true, false, 0, {}, false, 0},
        {"1 on the home screen: the home tab", 1, true, false, 1, {}, false, 0},
        {"1 in a run's scene: the scene changes to Home", 1, false, false, 0, {"Home"}, false, 0},
        {"2 in a run's scene: the results screen", 2, false, false, 0, {}, true, 0},
        {"0 over the continue offer: the offer is cancelled", 0, false, true, 0, {}, false, 1},
        {"2 over the continue offer: results and the offer cancelled", 2, false, true, 0, {}, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one test body, so the fixture is torn down and set up by hand. The
        // framework's own SetUp and TearDown still pair up around the whole loop.
        TearDown();  // a fresh scene for every case
        SetUp();
        // These members survive the TearDown above. A stale gameover would make a home screen case
        // read an object of the previous scene.
        gameover = continueui = nullptr;
        homeShown = continueCancelled = 0;
        if (c.home)
            HomeScreen();
        else
            GameScene(c.continueShowing);
        Util::ShowMessage("Something happened", c.func);
        ASSERT_NE(MessagePopup::instance, nullptr);
        EXPECT_EQ(MessagePopup::instance->func(), c.func);
        Run(0.4);
        MessagePopup::instance->Close();
        // No frame has run since Close, so the mode's effect must come at once and not wait for
        // the slide to end.
        EXPECT_EQ(homeShown, c.homeShown);
        EXPECT_EQ(fader.scenes, c.scenes);
        if (gameover) {
            EXPECT_EQ(gameover->activeSelf(), c.gameoverShown);
        }
        EXPECT_EQ(continueCancelled, c.continueCancelled);
        EXPECT_EQ(Configuration::instance->current_popup, LOCATION_NAME::POPUP_CLOSE);  // never recorded
        Run(0.4);
        EXPECT_EQ(Open("MessagePopup"), nullptr);
    }
}

TEST_F(MessagePopupTest, ASecondMessageWhileOneIsOpenIsDropped) {
    Util::ShowMessage("First", 0);
    Util::ShowMessage("Second", 1);
    Frame();
    int popups = 0;
    // Each comparison adds 0 or 1, which counts the clones directly under the screen; a lookup by
    // name would not reveal a second one.
    for (engine::Transform* child : screen->children())
        popups += child->gameObject()->name == "MessagePopup(Clone)";
    EXPECT_EQ(popups, 1);
    ASSERT_NE(MessagePopup::instance, nullptr);
    EXPECT_EQ(MessagePopup::instance->message->text, "First");
    EXPECT_EQ(MessagePopup::instance->func(), 0);

    // Once the first has gone, the next message shows.
    MessagePopup::instance->Close();
    Run(0.4);
    Util::ShowMessage("Third", 0);
    ASSERT_NE(MessagePopup::instance, nullptr);
    EXPECT_EQ(MessagePopup::instance->message->text, "Third");
}

TEST_F(MessagePopupTest, WithoutAnyScreenTheMessageIsDropped) {
    engine::Destroy(screen->gameObject());
    Frame();
    Util::ShowMessage("Nobody sees this", 1);
    EXPECT_EQ(MessagePopup::instance, nullptr);
}

TEST_F(MessagePopupTest, ItsOkButtonClosesIt) {
    Util::ShowMessage("Hello", 1);
    // The callback is set after the message has opened, which works because it is looked up at
    // closing time.
    HomeScreen();
    Run(0.4);
    auto* ok = MessagePopup::instance->gameObject()->transform().Find("Window/OkBtn");
    ASSERT_NE(ok, nullptr);
    ok->gameObject()->GetComponent<engine::Button>()->Press();
    EXPECT_TRUE(MessagePopup::instance->closing());
    EXPECT_EQ(homeShown, 1);
}

}  // namespace
