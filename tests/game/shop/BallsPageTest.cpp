/*
 * Checks the shop's ball page against what is stored about ownership and selection. A test taps a
 * tile with Click, triggers the action offered for it, and compares the page's buttons, locks and
 * preview with CoreData. The tapped ball lives in the page and the selected one in the stored
 * settings, so the two can differ until a purchase, a video or a reopening brings them together.
 * Rewards and shop popups are checked after a frame has run.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "game/data/CONFIG_STRING.h"
#include "game/gameplay/Character.h"
#include "game/ui/shop/BallsPage.h"
#include "game/ui/shop/CharacterlList.h"
#include "game/ui/shop/ThreeDView.h"
#include "tests/game/shop/ShopFixture.h"

namespace {

class BallsPageTest : public ShopTest {
  protected:
    CharacterlList* page = nullptr;

    void SetUp() override {
        ShopTest::SetUp();
        page = BallsPage::Build(Panel());
        Frame();
    }
    bool Shown(engine::GameObject* button) const { return button->activeSelf(); }
    engine::Color Background(int id) const { return page->character[id]->GetComponent<engine::Image>()->color; }
    bool Locked(int id) const { return page->character[id]->transform().Find("Lock")->gameObject()->activeSelf(); }
    // Turns the same page off and on instead of building a new one, so the last tapped ball is
    // still in memory and only the page's own reopening code can replace it. Each switch gets a
    // frame to take effect.
    void Reopen() {
        page->gameObject()->SetActive(false);
        Frame();
        page->gameObject()->SetActive(true);
        Frame();
    }
};

TEST_F(BallsPageTest, EachTileShowsTheActionItsBallNeeds) {
    // Exactly one of the three buttons shows per ball: select for the owned ball 0, video for 1
    // and 3, buy for 2.
    struct Case {
        int ball;
        bool select, video, buy;
    };
    for (const Case c : {Case{3, false, true, false}, Case{2, false, false, true}, Case{1, false, true, false},
                         Case{0, true, false, false}}) {
        SCOPED_TRACE(c.ball);
        page->Click(c.ball);
        EXPECT_EQ(page->selectedid(), c.ball);
        EXPECT_EQ(ThreeDView::instance->shown(), c.ball);
        EXPECT_EQ(Shown(page->selectedBtn), c.select);
        EXPECT_EQ(Shown(page->videoBtn), c.video);
        EXPECT_EQ(Shown(page->purchaseBtn), c.buy);
    }
    EXPECT_EQ(page->priceText->text, std::to_string(RemoteVariables::CharacterPrice));
    EXPECT_TRUE(Locked(3));
    EXPECT_FALSE(Locked(0));
    auto glyph = [this](int id) {
        return page->character[id]->transform().Find("Lock/Icon")->gameObject()->GetComponent<engine::Text>()->text;
    };
    EXPECT_EQ(glyph(3), page->lockVideo) << "a video ball's lock says so";
    EXPECT_EQ(glyph(2), page->lockNormal);
}

TEST_F(BallsPageTest, BuyingABallOwnsAndSelectsItAtOnceAndAShortfallOpensTheShop) {
    // Ten short of the price, so the shop's title has to say 10: the missing amount and not the
    // price.
    core->SetDiamonds(RemoteVariables::CharacterPrice - 10);
    page->Click(2);
    page->PayDiamonds();
    Frame();
    ASSERT_NE(Shop::instance, nullptr);
    EXPECT_EQ(Shop::instance->title->text, "You need 10 more diamonds");
    EXPECT_FALSE(CoreData::IsOpenBall(2));

    // Exactly the price is enough and leaves 0. Ball 2 is still the tapped one, so the second
    // payment needs no new tap.
    core->SetDiamonds(RemoteVariables::CharacterPrice);
    page->PayDiamonds();
    EXPECT_EQ(balance(), 0);
    EXPECT_TRUE(CoreData::IsOpenBall(2));
    EXPECT_EQ(CoreData::GetSelectedBall(), 2);
    EXPECT_FALSE(Locked(2));
    EXPECT_TRUE(Shown(page->selectedBtn));
    EXPECT_FALSE(Shown(page->purchaseBtn));
}

TEST_F(BallsPageTest, AWatchedVideoUnlocksAndSelectsTheVideoBall) {
    CreateManager();
    page->Click(3);
    page->PlayVideo();
    // The ball is unlocked by the end of the video, not by the tap that starts it.
    ads->Finish();
    Frame();
    EXPECT_TRUE(CoreData::IsOpenBall(3));
    EXPECT_EQ(CoreData::GetSelectedBall(), 3);
    EXPECT_FALSE(Locked(3));
}

TEST_F(BallsPageTest, ReopeningThePageHighlightsTheStoredSelectedBallNotTheLastTapped) {
    CoreData::SetSelectedBall(0);
    // A tap on a ball that is not owned highlights it without storing it, so ball 0 remains the
    // selection to return to.
    page->Click(5);
    Reopen();
    EXPECT_EQ(page->selectedid(), 0);
    EXPECT_EQ(Background(0), page->selected);
    EXPECT_EQ(Background(5), page->normal);
    EXPECT_EQ(ThreeDView::instance->shown(), 0);

    engine::Prefs::SetInt(CONFIG_STRING::SelectedBall, 99);  // a stored number off the page
    Reopen();
    // 99 has no tile, so the page falls back to ball 0 instead of indexing past its list.
    EXPECT_EQ(page->selectedid(), 0);
}

TEST_F(BallsPageTest, ThePreviewShowsOneDisplayBallOnItsOwnLayerAndHidesWithThePage) {
    ThreeDView* view = ThreeDView::instance;
    ASSERT_EQ(view->listModelCharacter.size(), 12u);
    EXPECT_EQ(Character::b, nullptr) << "a display ball is never the run's ball";
    page->Click(7);
    // After the tap on 7 exactly one of the twelve models may be active. All of them keep the
    // preview's layer and the display flag, also while hidden.
    for (size_t i = 0; i < view->listModelCharacter.size(); ++i) {
        engine::GameObject* model = view->listModelCharacter[i];
        EXPECT_EQ(model->activeSelf(), i == 7);
        EXPECT_EQ(model->layer, ThreeDView::kLayer);
        EXPECT_TRUE(model->GetComponent<Character>()->isUi);
    }
    // Copied before time passes, so the comparison shows that the model moves by itself.
    const engine::Vec3 before = view->listModelCharacter[7]->transform().localPosition();
    Run(0.3);
    EXPECT_NE(view->listModelCharacter[7]->transform().localPosition(), before) << "it runs";
    EXPECT_TRUE(view->camera->gameObject()->activeInHierarchy());
    page->gameObject()->SetActive(false);
    EXPECT_FALSE(view->camera->gameObject()->activeInHierarchy()) << "nothing is drawn for a hidden page";
}

}  // namespace
