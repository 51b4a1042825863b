/*
 * Drives the theme carousel through its public calls on the shop fixture and reads back where the
 * strip rests, which theme is chosen and what was paid. Cards lie 260 units apart, so card n is
 * centred when the strip's x is -260 * n. Input only starts a movement: the tests then run frames
 * until the strip has settled, and compare positions with a small tolerance.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/ui/shop/ThemeItem.h"
#include "game/ui/shop/ThemeList.h"
#include "game/ui/shop/ThemesPage.h"
#include "tests/game/shop/ShopFixture.h"

namespace {

class ThemesPageTest : public ShopTest {
  protected:
    ThemeList* list = nullptr;

    void SetUp() override {
        // The shop fixture has to be set up first because `core` is used right after it. The songs
        // and the chosen theme are in place before the page is built, and the frame lets the list
        // start.
        ShopTest::SetUp();
        catalog.songs = FixtureCatalog::Songs(3, "OPEN");
        core->SetSelectedTheme(RemoteVariables::DefaultTheme);
        list = ThemesPage::Build(Panel());
        Frame();
    }
    float x() const { return list->stripX(); }
    // A drag of `units` strip units (negative: to the left) spread over `seconds`.
    void Drag(float units, double seconds) {
        list->StartDrag();
        const float start = x();
        // Frames are counted at 60 a second and rounded to the nearest whole one: 0.2 s gives 12
        // frames and 0.6 s gives 36.
        const int frames = static_cast<int>(seconds * 60 + 0.5);
        for (int i = 1; i <= frames; ++i) {
            list->panel->SetAnchoredPositionX(start + units * i / frames);
            Frame();
        }
        list->EndDrag();
    }
};

TEST_F(ThemesPageTest, TheDefaultThemeComesFirstAndTheOthersFollowAtTheSpacing) {
    ASSERT_EQ(list->bttn.size(), 8u);
    EXPECT_EQ(list->bttn[0]->id, RemoteVariables::DefaultTheme);
    EXPECT_EQ(list->bttnDistance(), 260);
    EXPECT_EQ(list->minButtonNum(), 0);
    EXPECT_EQ(x(), 0);
    Run(0.2);
    EXPECT_FLOAT_EQ(list->bttn[0]->transform().localScale().x, 1);
    EXPECT_NEAR(list->bttn[1]->transform().localScale().x, 2.0f / 3, 1e-3);
}

TEST_F(ThemesPageTest, AQuickShortFlickMovesOneCardAndASlowDragOfTheSameLengthSnapsBack) {
    struct Case {
        double seconds;
        float settled;
    };
    // Both drags cover 40 units, well under half the 260 spacing, so distance alone would return
    // to the first card. Only the time differs: about 200 units a second turns the page, about 67
    // does not.
    for (const Case c : {Case{0.2, -260}, Case{0.6, 0}}) {
        SCOPED_TRACE(c.seconds);
        // The quick case leaves the strip at -260, so each case goes back to the first card.
        list->SetSelectedItem(0, false);
        Frame();
        Drag(-40, c.seconds);
        EXPECT_FALSE(list->dragging());
        Run(1.5);
        EXPECT_NEAR(x(), c.settled, 0.5f);
    }
    Drag(40, 0.2);  // to the right from the second card: back to the first
    Run(1.5);
    EXPECT_NEAR(x(), 0, 0.5f);
}

TEST_F(ThemesPageTest, NextOnTheLastCardOvershootsAQuarterSpacingAndSettlesBack) {
    const int last = static_cast<int>(list->bttn.size()) - 1;
    list->SetSelectedItem(last, false);
    Frame();
    list->NextBtn();
    float farthest = 0;
    for (int i = 0; i < 120; ++i) {
        Frame();
        farthest = std::min(farthest, x());
    }
    // With eight cards the last rests at -1820 and the overshoot reaches for -1885. The position
    // is sampled once a frame, hence the wide tolerance.
    EXPECT_NEAR(farthest, -260.0f * last - 65, 8);
    EXPECT_NEAR(x(), -260.0f * last, 0.5f);
    EXPECT_EQ(list->minButtonNum(), last);

    list->PrevBtn();
    Run(1.5);
    EXPECT_NEAR(x(), -260.0f * (last - 1), 0.5f);
}

TEST_F(ThemesPageTest, BuyingAThemeWithExactlyItsPriceLeavesNothingAndChoosesIt) {
    ThemeItem* card = list->bttn[2];
    ASSERT_EQ(card->status, THEME_STATUS::LOCKED);
    // One diamond short: the shop opens naming the shortfall of 1, and the theme stays locked.
    core->SetDiamonds(RemoteVariables::ThemePrice - 1);
    card->PayDiamonds();
    Frame();
    ASSERT_NE(Shop::instance, nullptr);
    EXPECT_EQ(Shop::instance->title->text, "You need 1 more diamonds");
    EXPECT_FALSE(CoreData::IsOpenTheme(card->id));

    core->SetDiamonds(RemoteVariables::ThemePrice);
    card->PayDiamonds();
    EXPECT_EQ(balance(), 0);
    EXPECT_EQ(card->status, THEME_STATUS::OPENED);
    EXPECT_TRUE(CoreData::IsOpenTheme(card->id));
    EXPECT_EQ(CoreData::GetSelectedTheme(), card->id);
    EXPECT_EQ(CoreData::GetSelectedTheme(core->GetCurrentSong().path), card->id) << "the next run's theme";
    EXPECT_TRUE(card->selectedIcons[0]->activeSelf());
    EXPECT_FALSE(list->bttn[0]->selectedIcons[0]->activeSelf());
    EXPECT_FALSE(card->lockedIcons[0]->activeSelf());
}

TEST_F(ThemesPageTest, APageClosedMidDragShowsAgainSnappedToTheNearestCard) {
    list->StartDrag();
    // -360 is 100 units from the second card at -260 and 160 from the third at -520.
    list->panel->SetAnchoredPositionX(-360);  // between the second and third cards, nearer the second
    Frame();
    list->gameObject()->SetActive(false);  // the back key closes the page; the release never comes
    list->gameObject()->SetActive(true);
    EXPECT_FALSE(list->dragging());
    Run(1.5);
    EXPECT_NEAR(x(), -260, 0.5f);
}

TEST_F(ThemesPageTest, ATapCentresACardAndATapOnTheCentredOwnedCardHoldsTheCarouselUntilShownAgain) {
    list->MapClicked(3);
    Run(0.6);
    EXPECT_NEAR(x(), -780, 0.5f);
    list->MapClicked(3);  // locked: nothing
    EXPECT_TRUE(list->allowScroll());
    list->SetSelectedItem(0, false);
    Frame();
    // The first card is the default theme, already owned and centred, so this tap stops scrolling
    // and NextBtn below leaves the strip at 0.
    list->MapClicked(0);
    EXPECT_FALSE(list->allowScroll());
    list->NextBtn();
    Run(0.6);
    EXPECT_EQ(x(), 0);
    list->gameObject()->SetActive(false);
    list->gameObject()->SetActive(true);
    EXPECT_TRUE(list->allowScroll());
}

TEST_F(ThemesPageTest, AWatchedVideoUnlocksAndChoosesTheCentredCard) {
    CreateManager();
    list->SetSelectedItem(4, false);
    Frame();
    list->bttn[4]->PlayVideo();
    // The reward is checked only after the simulated advert has finished and a frame has passed.
    ads->Finish();
    Frame();
    EXPECT_TRUE(CoreData::IsOpenTheme(list->bttn[4]->id));
    EXPECT_EQ(CoreData::GetSelectedTheme(), list->bttn[4]->id);
}

}  // namespace
