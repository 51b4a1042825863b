/*
 * Checks the behaviour popups share through PopupUI: opening and closing animations, the recorded
 * current popup, the back key order, and a few details of Tips and Credit. Time advances only
 * through Run and Frame, so positions and alphas can be read in the middle of a 0.3 s animation.
 * Catalogue popups come from Util::ShowPopUp or Util::ShowMessage, while RegisterAndOpenTestPopup
 * builds a bare one for combinations of animation, closing and window. A popup stays findable by
 * Open until its closing animation is over.
 */
#include "game/ui/shell/PopupUI.h"

#include <gtest/gtest.h>

#include "engine/core/Prefabs.h"
#include "engine/platform/Application.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/Util.h"
#include "game/ui/shell/Credit.h"
#include "game/ui/shell/ExitPopUp.h"
#include "game/ui/shell/MessagePopup.h"
#include "game/ui/shell/RateUs.h"
#include "game/ui/shell/Tips.h"
#include "tests/game/shell/ShellFixture.h"

namespace {

using engine::GameObject;

// Needs a popup with a "Window" child, since the result of Find is not checked. The height is
// relative to the popup's root, so 0 is the resting place.
float WindowY(GameObject* popup) { return popup->transform().Find("Window")->localPosition().y; }

// A bare popup: a backdrop and, when asked, a "Window" child.
struct TestPopupSpec {
    PopUpAnimate animate;
    // When false, closing only deactivates the popup and the same object can be shown again.
    bool destroyOnClose;
    // When false, the root itself has to slide, as there is no child to move.
    bool withWindow;
};

GameObject* RegisterAndOpenTestPopup(const TestPopupSpec& plan) {
    // The plan is captured by copy because the registered builder outlives this call, and with it
    // the caller's temporary.
    engine::Prefabs::Register("TestPopup", [plan](engine::Transform* parent) {
        GameObject* root = GameObject::Create("TestPopup(Clone)", parent);
        root->AddComponent<engine::RectTransform>()->Stretch();
        GameObject* backdrop = GameObject::Create("Backdrop", &root->transform());
        backdrop->AddComponent<engine::RectTransform>()->Stretch();
        auto* popup = root->AddComponent<PopupUI>();
        popup->bg = backdrop->AddComponent<engine::Image>();
        // Neither 0 nor 1, so a test can tell a fade that starts from the present alpha from one
        // that resets it, and from a backdrop left untouched.
        popup->bg->SetAlpha(0.5f);
        popup->animate = plan.animate;
        popup->destroyOnClose = plan.destroyOnClose;
        if (plan.withWindow)
            GameObject::Create("Window", &root->transform())->AddComponent<engine::RectTransform>();
        return root;
    });
    return Util::ShowPopUp("TestPopup");
}

class PopupUITest : public ShellTest {};

TEST_F(PopupUITest, SlideDownOpensFromAboveWithAnExponentialEaseOutWhileTheBackdropFadesIn) {
    Util::ShowMessage("Hello", 0);
    GameObject* popup = Open("MessagePopup");
    ASSERT_NE(popup, nullptr);
    auto* ui = popup->GetComponent<MessagePopup>();
    EXPECT_FLOAT_EQ(WindowY(popup), 820);
    EXPECT_FLOAT_EQ(ui->bg->GetAlpha(), 0);
    EXPECT_TRUE(ui->opening());

    Run(0.15);  // half way: ease-out has covered almost all of the way, the linear-looking fade half
    EXPECT_GT(WindowY(popup), 0);
    // With the usual exponential curve, 2^-5 of the way is left at half time: 820 / 32 is about
    // 26, well inside the limit of 82.
    EXPECT_LT(WindowY(popup), 820 * 0.1f);
    EXPECT_NEAR(ui->bg->GetAlpha(), 0.5f, 0.1f);

    Run(0.15);
    EXPECT_FLOAT_EQ(WindowY(popup), 0);
    EXPECT_FLOAT_EQ(ui->bg->GetAlpha(), 1);
    // The end values are reached first; opening() turns false one frame later.
    Frame();
    EXPECT_FALSE(ui->opening());
}

TEST_F(PopupUITest, SlideDownClosesUpwardsWithAnExponentialEaseInThenDestroysThePopup) {
    Util::ShowMessage("Hello", 0);
    GameObject* popup = Open("MessagePopup");
    Run(0.5);
    auto* ui = popup->GetComponent<MessagePopup>();
    ui->Close();
    EXPECT_TRUE(ui->closing());

    Run(0.15);  // ease-in: it has hardly left yet
    ASSERT_EQ(Open("MessagePopup"), popup);
    EXPECT_GT(WindowY(popup), 0);
    EXPECT_LT(WindowY(popup), 820 * 0.1f);
    EXPECT_LT(ui->bg->GetAlpha(), 1);

    // This makes 0.25 s since Close, and the next run makes 0.35 s, so the two checks lie on
    // either side of the 0.3 s end.
    Run(0.1);
    EXPECT_NE(Open("MessagePopup"), nullptr);  // still there before its 0.3 s are over
    Run(0.1);
    EXPECT_EQ(Open("MessagePopup"), nullptr);
    EXPECT_EQ(MessagePopup::instance, nullptr);
}

TEST_F(PopupUITest, FadeInShowsTheWindowAtOnceAndClosingHidesItBeforeTheBackdropHasFaded) {
    GameObject* popup = RegisterAndOpenTestPopup({PopUpAnimate::FADEIN, true, true});
    auto* ui = popup->GetComponent<PopupUI>();
    EXPECT_FLOAT_EQ(WindowY(popup), 0);
    EXPECT_FLOAT_EQ(ui->bg->GetAlpha(), 0.5f);  // faded from where it was
    Run(0.15);
    // Half way from 0.5 to 1 is 0.75. The closing fade further down runs from 1 to 0 and so passes
    // 0.5 at its half.
    EXPECT_NEAR(ui->bg->GetAlpha(), 0.75f, 0.1f);
    EXPECT_TRUE(ui->opening());
    Run(0.2);
    EXPECT_FLOAT_EQ(ui->bg->GetAlpha(), 1);
    EXPECT_FALSE(ui->opening());  // 0.3 s and one more frame

    ui->Close();
    // Read before any frame runs: the window disappears inside Close itself, while the backdrop
    // still has its full alpha.
    EXPECT_FALSE(popup->transform().Find("Window")->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(ui->bg->GetAlpha(), 1);
    Run(0.15);
    EXPECT_NEAR(ui->bg->GetAlpha(), 0.5f, 0.1f);
    Run(0.2);
    EXPECT_EQ(Open("TestPopup"), nullptr);
}

TEST_F(PopupUITest, AKeptPopupIsOnlyDeactivatedAndOpensAgainWhenReactivated) {
    GameObject* popup = RegisterAndOpenTestPopup({PopUpAnimate::FADEIN, false, true});
    Run(0.5);
    popup->GetComponent<PopupUI>()->Close();
    Run(0.35);
    // Asserted first, because the pointer may only be used further if the popup was kept.
    ASSERT_FALSE(popup->destroying());
    EXPECT_FALSE(popup->activeSelf());

    popup->SetActive(true);
    // Closing with FADEIN had hidden the window, so opening again must show it, or only the
    // backdrop would come back.
    EXPECT_TRUE(popup->transform().Find("Window")->gameObject()->activeSelf());
    EXPECT_TRUE(popup->GetComponent<PopupUI>()->opening());
}

TEST_F(PopupUITest, WithoutAWindowTheWholePopupSlidesAndTheBackdropIsLeftAlone) {
    GameObject* popup = RegisterAndOpenTestPopup({PopUpAnimate::SLIDEDOWN, true, false});
    auto* ui = popup->GetComponent<PopupUI>();
    EXPECT_FLOAT_EQ(popup->transform().localPosition().y, 820);
    Run(0.35);
    EXPECT_FLOAT_EQ(popup->transform().localPosition().y, 0);
    EXPECT_FLOAT_EQ(ui->bg->GetAlpha(), 0.5f);

    ui->Close();
    Run(0.28);
    // At 0.28 of 0.3 s an exponential ease-in has covered about 2^-0.67, or 0.63, of the way: some
    // 516 of 820.
    EXPECT_GT(popup->transform().localPosition().y, 400);
    EXPECT_FLOAT_EQ(ui->bg->GetAlpha(), 0.5f);
    Run(0.05);
    EXPECT_EQ(Open("TestPopup"), nullptr);
}

TEST_F(PopupUITest, CloseRecordsThatNoPopupIsShownAndASecondCloseIsIgnored) {
    GameObject* popup = Util::ShowPopUp("Tips");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Configuration::instance->current_popup, LOCATION_NAME::TIPS);
    auto* tips = popup->GetComponent<Tips>();
    tips->Close();
    EXPECT_EQ(Configuration::instance->current_popup, LOCATION_NAME::POPUP_CLOSE);
    Run(0.2);
    tips->Close();  // must not restart the slide
    // 0.35 s have now passed since the first Close. A slide restarted by the second one would be
    // only 0.15 s old, and the popup would still be there.
    Run(0.15);
    EXPECT_EQ(Open("Tips"), nullptr);
    EXPECT_EQ(Tips::instance, nullptr);
}

TEST_F(PopupUITest, EveryCatalogueNameBuildsItsPopupOnTheScreen) {
    // The popups are left open and pile up, so each one must also build while others are showing.
    for (const char* name : {"MessagePopup", "ExitPopUp", "Credit", "Tips", "RateUs", "LeaderBoard"}) {
        SCOPED_TRACE(name);
        GameObject* popup = Util::ShowPopUp(name);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->transform().parent(), screen);
        EXPECT_NE(popup->GetComponent<PopupUI>(), nullptr);
        EXPECT_NE(popup->transform().Find("Window"), nullptr);
    }
}

TEST_F(PopupUITest, BackKeyClosesTheFirstOpenPopupInTheBackKeyOrder) {
    Util::ShowPopUp("Credit");
    Util::ShowPopUp("RateUs");  // not one the back key closes
    Util::ShowPopUp("ExitPopUp");
    Util::ShowMessage("Hello", 0);  // a message comes over any popup
    Run(0.5);

    // No time passes between the two presses. A popup that is already closing must not swallow the
    // second one.
    Back();
    EXPECT_TRUE(MessagePopup::instance->closing());
    EXPECT_FALSE(ExitPopUp::instance->closing());
    Back();  // the message is on its way out: the exit popup is next
    EXPECT_TRUE(ExitPopUp::instance->closing());
    Run(0.4);
    EXPECT_EQ(Open("ExitPopUp"), nullptr);
    EXPECT_EQ(Open("MessagePopup"), nullptr);
    ASSERT_NE(Credit::instance, nullptr);

    Back();
    EXPECT_TRUE(Credit::instance->closing());
    Run(0.4);
    EXPECT_EQ(Open("Credit"), nullptr);
    Back();
    EXPECT_NE(Open("RateUs"), nullptr);
    // With only RateUs left the key finds nothing to close, and false reports that it was not
    // used.
    EXPECT_FALSE(Configuration::HandleBackKey());
}

TEST_F(PopupUITest, BackKeyIsIgnoredWhileASceneTransitionAnimates) {
    Util::ShowPopUp("ExitPopUp");
    Run(0.5);
    // Back has to leave the popup alone here, or it would start to close in the middle of the
    // scene change.
    fader.animating = true;
    Back();
    EXPECT_FALSE(ExitPopUp::instance->closing());
}

TEST_F(PopupUITest, TipsStyleTwoHidesTheCloseButtonAndStyleOneShowsIt) {
    auto* tips = Util::ShowPopUp("Tips")->GetComponent<Tips>();
    tips->SetStyle(2);
    EXPECT_FALSE(tips->closeBtn->activeSelf());
    EXPECT_FALSE(tips->title1->activeSelf());
    EXPECT_TRUE(tips->title2->activeSelf());
    tips->SetStyle(1);
    EXPECT_TRUE(tips->closeBtn->activeSelf());
    EXPECT_TRUE(tips->title1->activeSelf());
    EXPECT_FALSE(tips->title2->activeSelf());
}

TEST_F(PopupUITest, CreditShowsTheVersionAndATouchAnywhereClosesIt) {
    auto* credit = Util::ShowPopUp("Credit")->GetComponent<Credit>();
    Frame();
    EXPECT_EQ(credit->versionText->text, "V" + engine::Application::version());
    EXPECT_EQ(Configuration::instance->current_popup, LOCATION_NAME::CREDIT);
    // The touch is only queued; the popup sees it in the next frame. The point lies near a corner,
    // since no particular button has to be hit.
    engine::Input::QueuePointerDown({10, 10});
    Frame();
    EXPECT_TRUE(credit->closing());
}

}  // namespace
