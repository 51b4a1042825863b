/*
 * Checks the free gifts popup: which rows it lists, the hourly gift with its half-hour wait, and
 * the rewards for watched videos. A row's button starts a video on the simulated advert network,
 * the test finishes it, and the popup then credits the row that was tapped. Rows are reached by
 * position, so the balls already owned decide which row is which. The hourly gift is timed by the
 * test's clock, which the tests move by hand.
 */
#include "game/ui/rewards/FreeVideo.h"

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "game/data/CONFIG_STRING.h"
#include "game/ui/rewards/FreeVideoItem.h"
#include "tests/game/rewards/RewardsFixture.h"

using engine::DateTime;

namespace {

class FreeVideoTest : public RewardsTest {
  protected:
    void SetUp() override {
        RewardsTest::SetUp();
        CreateManager();
        catalog.songs = FixtureCatalog::Songs(4, "OPEN");
        // Turns songs 1 and 3 into video songs; songs 0 and 2 keep the OPEN type and so stay off
        // the list.
        catalog.songs[1].type = "VIDEO";
        catalog.songs[3].type = "VIDEO";
    }
    FreeVideo* OpenPopup() { return Show<FreeVideo>("FreeVideo"); }
    // Looks the popup up again on each call and uses the result unchecked, so the popup must be
    // open.
    static FreeVideoItem* Hourly() { return Component<FreeVideo>("FreeVideo")->transform().Find("Window/Hourly")->gameObject()->GetComponent<FreeVideoItem>(); }
    static FreeVideoItem* Row(FreeVideo* popup, size_t i) { return popup->rows().at(i)->GetComponent<FreeVideoItem>(); }
    static std::vector<std::string> Titles(FreeVideo* popup) {
        std::vector<std::string> titles;
        for (auto& row : popup->rows()) titles.push_back(row->GetComponent<FreeVideoItem>()->title->text);
        return titles;
    }
};

TEST_F(FreeVideoTest, TheListOffersTheBonusTheVideoBallsNotOwnedAndTheVideoSongs) {
    // With ball 1 owned, ball 3 moves up to row 1 and the two songs to rows 2 and 3. In the tests
    // that leave ball 1 locked, the songs are in rows 3 and 4.
    CoreData::SetOpenBall(1, false);
    FreeVideo* popup = OpenPopup();
    EXPECT_EQ(Titles(popup), (std::vector<std::string>{"20 Diamonds", "Ball 3", "Song 1", "Song 3"}));
    EXPECT_EQ(Row(popup, 1)->idInt(), 3);
    EXPECT_EQ(Row(popup, 3)->idString(), "song3.mp3");
    EXPECT_EQ(popup->container->sizeDelta.y, 4 * FreeVideo::kRowStep + 240);
    EXPECT_EQ(config->current_popup, LOCATION_NAME::FREE_GIFT);
}

TEST_F(FreeVideoTest, TheHourlyGiftIsFreeAtFirstAndThenEveryHalfHour) {
    OpenPopup();
    Frame();
    EXPECT_EQ(Hourly()->text->text, "Free") << "never taken counts as a day ago";
    int before = Diamonds();
    Hourly()->Button_Click();  // 10:00:00
    Run(1);
    EXPECT_EQ(Diamonds(), before + 5);
    EXPECT_EQ(analytics->Last("currency_income")->Param("item_source"), "HOURLY_GIFT");
    struct Step {
        DateTime at;
        const char* caption;
        int pays;
    };
    // The gift was taken at 10:00:00. At 10:20:30 there are 9:30 left. At exactly 10:30:00 the
    // label already says Free but a tap pays nothing; one second later it pays 5, so the wait must
    // be exceeded, not just reached.
    for (const Step& s : {Step{{2026, 12, 29, 10, 20, 30}, "09 : 30", 0}, Step{{2026, 12, 29, 10, 30, 0}, "Free", 0},
                          Step{{2026, 12, 29, 10, 30, 1}, "Free", 5}}) {
        now = s.at;
        Frame();
        EXPECT_EQ(Hourly()->text->text, s.caption) << s.at.ToString();
        auto* gift = Hourly()->transform().Find("Image")->gameObject()->GetComponent<engine::Image>();
        // The picture must have the inactive colour exactly when the caption is a countdown.
        EXPECT_EQ(gift->color == Hourly()->giftColorInactive, std::string(s.caption) != "Free");
        before = Diamonds();
        Hourly()->Button_Click();
        Run(1);
        EXPECT_EQ(Diamonds(), before + s.pays) << s.at.ToString();
    }
}

TEST_F(FreeVideoTest, SettingTheClockBackOrTappingTwiceTakesNoSecondHourlyGift) {
    OpenPopup();
    int before = Diamonds();
    Hourly()->Button_Click();
    Hourly()->Button_Click();  // the same frame
    Run(1);
    EXPECT_EQ(Diamonds(), before + 5);
    now = DateTime(2026, 12, 29, 9, 0, 0);  // an hour back
    Frame();
    // The next gift is due at 10:30, which is 90 minutes after 9:00; the minutes are not split
    // into hours.
    EXPECT_EQ(Hourly()->text->text, "90 : 00") << "waits for the clock to pass the last gift by half an hour";
    Hourly()->Button_Click();
    // Had the refused tap at 9:00 been stored as a gift, 10:29 would be 89 minutes later and would
    // pay.
    now = DateTime(2026, 12, 29, 10, 29, 0);  // forward again, still within the half hour
    Hourly()->Button_Click();
    Run(1);
    EXPECT_EQ(Diamonds(), before + 5);
}

TEST_F(FreeVideoTest, TheDiamondVideoAtFortyPaysFortyAndStartsAgainAtTheTunable) {
    RemoteVariables::DiamondsVideoBonus = 10;
    // The running bonus is set apart from the tunable, so the payout of 40 and the restart at 10
    // can be told apart. Forty is the top: the next value is 10, not 45.
    config->diamondsVideoBonus = 40;
    FreeVideo* popup = OpenPopup();
    EXPECT_EQ(popup->diamondBonusText->text, "40 Diamonds");
    int before = Diamonds();
    Row(popup, 0)->Button_Click();
    ASSERT_EQ(ads->showingKind(), engine::AdKind::Rewarded);
    ads->Finish();
    Run(1.2);
    EXPECT_EQ(Diamonds(), before + 40);
    EXPECT_EQ(config->diamondsVideoBonus, 10);
    EXPECT_EQ(popup->diamondBonusText->text, "10 Diamonds");
    EXPECT_EQ(analytics->Last("FreeVideo_Click_Normal")->Param("Type"), "DIAMOND");
}

TEST_F(FreeVideoTest, EachDiamondVideoPaysFiveMoreThanTheLast) {
    RemoteVariables::DiamondsVideoBonus = 20;
    FreeVideo* popup = OpenPopup();
    int before = Diamonds();
    for (int video = 0; video < 3; ++video) {
        Row(popup, 0)->Button_Click();
        ads->Finish();
        Run(1.2);
    }
    // The bonus grows after each payout, giving 20, 25 and 30, and the label already shows the
    // next one, 35.
    EXPECT_EQ(Diamonds(), before + 20 + 25 + 30);
    EXPECT_EQ(popup->diamondBonusText->text, "35 Diamonds");
}

TEST_F(FreeVideoTest, ABallVideoUnlocksTheBallAndTheRowThenPlaysWithIt) {
    FreeVideo* popup = OpenPopup();
    FreeVideoItem* ball = Row(popup, 1);
    ASSERT_EQ(ball->idInt(), 1);
    ball->Button_Click();
    ads->Finish();
    Frame();
    EXPECT_TRUE(CoreData::IsOpenBall(1));
    EXPECT_TRUE(ball->playShown());
    // Only the tapped row changes to play; the neighbouring ball row stays locked.
    EXPECT_FALSE(Row(popup, 2)->playShown());
    ball->Button_Click();
    EXPECT_EQ(CoreData::GetSelectedBall(), 1);
}

TEST_F(FreeVideoTest, ASongVideoOpensTheSong) {
    FreeVideo* popup = OpenPopup();
    FreeVideoItem* song = Row(popup, 3);
    song->Button_Click();
    ads->Finish();
    Frame();
    EXPECT_EQ(CoreData::GetSongType("song1.mp3", "VIDEO"), SONGTYPE::OPEN);
    EXPECT_TRUE(song->playShown());
}

TEST_F(FreeVideoTest, ARewardForARowNoLongerListedOrAfterClosingIsDropped) {
    FreeVideo* popup = OpenPopup();
    // Five rows are listed here, so index 9 points past the end, and the reward must be dropped
    // without touching a row.
    popup->currentIndex = 9;
    popup->CompletedVideoAds();
    for (auto& row : popup->rows()) EXPECT_FALSE(row->GetComponent<FreeVideoItem>()->playShown());
    Row(popup, 1)->Button_Click();
    // The popup closes while the video is still showing, so the reward comes back to a closing
    // popup. Its rows can still be read one frame later; after a second the instance is gone.
    popup->Close();
    EXPECT_EQ(config->showFreeGifts, Configuration::FreeGifts::CLOSE);
    ads->Finish();
    Frame();
    EXPECT_FALSE(Row(popup, 1)->playShown());
    Run(1);
    EXPECT_EQ(FreeVideo::instance, nullptr);
}

}  // namespace
