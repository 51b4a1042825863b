/*
 * Checks which day the daily gift offers, what a claim pays and what the popup shows afterwards.
 * The state that matters is a stored pair, the number of the last claimed day and the time of that
 * claim, which is compared with the test's clock. Most tests write that pair, open the popup,
 * claim and then read back the diamonds, the store and the tiles. The pair must be stored before
 * the popup opens, since the popup works out its day on opening.
 */
#include "game/ui/rewards/DailyGift.h"

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "game/data/CONFIG_STRING.h"
#include "tests/game/rewards/RewardsFixture.h"

using engine::DateTime;
using engine::Prefs;

namespace {

class DailyGiftTest : public RewardsTest {
  protected:
    void SetUp() override {
        RewardsTest::SetUp();
        Configuration::SetIntroOff();
    }
    // The number counts from zero, so 2 means that day three was the last one claimed.
    static void StoreClaim(int number, const DateTime& at) { Configuration::SetDailyGift(number, at.ToString()); }
    static int StoredNumber() { return Configuration::GetDailyGiftNumber(); }
    DailyGift* OpenGift() { return Show<DailyGift>("DailyGift"); }
    // Reads the claimed days from the visible check marks, not from the store, so it tests what
    // the player sees.
    static std::vector<int> ClaimedTiles(DailyGift* gift) {
        std::vector<int> claimed;
        for (int day = 0; day < DailyGift::kDays; ++day)
            if (Shown(&gift->days[day]->transform(), "Check")) claimed.push_back(day);
        return claimed;
    }
    void OpenAllBalls() {
        // Ball 0 is left out: the day five tests expect it never to be won, even though they do
        // not open it.
        for (int ball = 1; ball < static_cast<int>(core->ballGradient.size()); ++ball) CoreData::SetOpenBall(ball, false);
    }
};

TEST_F(DailyGiftTest, TheDayOnOfferFollowsTheLastClaim) {
    struct Case {
        const char* what;
        std::optional<int> number;
        std::optional<DateTime> last;
        DateTime now;
        int day;
        int storedAfter;
    };
    const DateTime mon{2026, 12, 28, 21, 0, 0};
    // Days are compared by calendar date, not by hours passed: a claim on Monday at 21:00 makes
    // Tuesday 00:00:01 the next day, so stored 1 offers 2. A gap of two dates, a finished round
    // (4) or a number out of range starts again at 0 and stores -2. A date equal to or before the
    // last claim offers -1, meaning nothing, and leaves the number alone.
    const Case cases[] = {
        {"first launch", std::nullopt, std::nullopt, {2026, 12, 30, 9, 0, 0}, 0, -1},
        {"day two claimed yesterday", 1, mon, {2026, 12, 29, 0, 0, 1}, 2, 1},
        {"day three on Monday, opened Wednesday", 2, mon, {2026, 12, 30, 8, 0, 0}, 0, -2},
        {"day five claimed yesterday", 4, mon, {2026, 12, 29, 7, 0, 0}, 0, -2},
        {"claimed earlier today", 1, mon, {2026, 12, 28, 23, 59, 59}, -1, 1},
        {"clock set back a day before the last claim", 1, mon, {2026, 12, 27, 22, 0, 0}, -1, 1},
        {"clock set back an hour on the day of the claim", 1, mon, {2026, 12, 28, 20, 0, 0}, -1, 1},
        {"a stored day out of range", 77, mon, {2026, 12, 29, 7, 0, 0}, 0, -2},
        {"a stored day below the reset mark", -50, mon, {2026, 12, 29, 7, 0, 0}, 0, -50},
    };
    for (const Case& c : cases) {
        // Wiping the settings each round keeps the optional fields truly absent, which the first
        // launch case needs: it reads back -1 as the number.
        Prefs::DeleteAll();
        if (c.number) Prefs::SetInt(CONFIG_STRING::DailyGiftNumber, *c.number);
        if (c.last) Prefs::SetString(CONFIG_STRING::DailyGiftDate, c.last->ToString());
        now = c.now;
        EXPECT_EQ(DailyGift::GetActiveDay(), c.day) << c.what;
        EXPECT_EQ(StoredNumber(), c.storedAfter) << c.what;
        // The first call may have stored the reset mark, so the second one proves that the mark
        // still gives the same day.
        EXPECT_EQ(DailyGift::GetActiveDay(), c.day) << c.what << ": asked again the same day";
    }
}

TEST_F(DailyGiftTest, DayOneOnFirstLaunchPaysTheTileAndCloses) {
    DailyGift* gift = OpenGift();
    ASSERT_NE(gift, nullptr);
    EXPECT_EQ(gift->activeDay(), 0);
    EXPECT_TRUE(gift->claimBtn->activeInHierarchy());
    EXPECT_TRUE(ClaimedTiles(gift).empty());
    EXPECT_EQ(gift->diamonEffect->transform().parent(), &gift->days[0]->transform());
    EXPECT_FALSE(Shown(&gift->transform(), "Window/Countdown"));
    int before = Diamonds();
    Press(&gift->transform(), "Window/Buttons/Claim");
    Run(1);
    EXPECT_EQ(Diamonds(), before + 10);
    // The claim stores the zero-based day, with the time of the claim beside it, which the next
    // day's offer is worked out from.
    EXPECT_EQ(StoredNumber(), 0);
    EXPECT_EQ(Configuration::GetDailyGiftDate(), now.ToString());
    EXPECT_EQ(Open("DailyGift"), nullptr) << "days one to four close at once";
    // The event is looked up twice so that a missing one gives an empty string and a failed check
    // instead of a null access.
    EXPECT_EQ(analytics->Last("currency_income") ? analytics->Last("currency_income")->Param("item_source") : "",
              "DAILY_GIFT");
}

TEST_F(DailyGiftTest, AfterAMissedDayTheTilesShowNothingClaimed) {
    StoreClaim(2, {2026, 12, 27, 12, 0, 0});  // day three, two days ago
    DailyGift* gift = OpenGift();
    EXPECT_EQ(gift->activeDay(), 0);
    EXPECT_TRUE(ClaimedTiles(gift).empty());
}

TEST_F(DailyGiftTest, TheNextDayShowsTheDaysBeforeAsClaimed) {
    // The claim is dated the day before the test's clock, so stored 2 leads to day index 3, with
    // tiles 0 to 2 checked.
    StoreClaim(2, {2026, 12, 28, 12, 0, 0});
    DailyGift* gift = OpenGift();
    EXPECT_EQ(gift->activeDay(), 3);
    EXPECT_EQ(ClaimedTiles(gift), (std::vector<int>{0, 1, 2}));
    int before = Diamonds();
    gift->Claim();
    Run(1);
    EXPECT_EQ(Diamonds(), before + 50);
}

TEST_F(DailyGiftTest, DayFiveGivesABallNotOwnedAndStaysOpenToShowIt) {
    // Opens balls 1 to 10 except 4 and 9. Ball 11 lies beyond the loop, so three balls are left to
    // win: 4, 9 and 11.
    for (int ball = 1; ball < 11; ++ball)
        if (ball != 4 && ball != 9) CoreData::SetOpenBall(ball, false);
    StoreClaim(3, now.AddDays(-1));
    DailyGift* gift = OpenGift();
    ASSERT_EQ(gift->activeDay(), 4);
    int before = Diamonds();
    gift->Claim();
    Run(1);
    ASSERT_TRUE(gift->wonBall() == 4 || gift->wonBall() == 9 || gift->wonBall() == 11) << gift->wonBall();
    EXPECT_TRUE(CoreData::IsOpenBall(gift->wonBall()));
    EXPECT_EQ(Diamonds(), before);
    EXPECT_EQ(Open("DailyGift"), gift->gameObject());
    EXPECT_FALSE(gift->claimBtn->activeSelf());
    EXPECT_TRUE(Shown(&gift->transform(), "Window/Buttons/Close"));
    // The won ball's preview takes the place of the tile's picture, and Close takes the place of
    // Claim, as the popup no longer closes by itself.
    EXPECT_TRUE(Shown(&gift->transform(), "Window/Day5/BallPreview"));
    EXPECT_FALSE(Shown(&gift->transform(), "Window/Day5/Image"));
    EXPECT_EQ(StoredNumber(), 4);
    EXPECT_TRUE(Shown(&gift->transform(), "Window/Countdown")) << "nothing more today";
    EXPECT_EQ(DailyGift::GetActiveDay(), -1);
}

TEST_F(DailyGiftTest, DayFiveWithEveryBallOwnedPays150Diamonds) {
    OpenAllBalls();
    StoreClaim(3, now.AddDays(-1));
    DailyGift* gift = OpenGift();
    int before = Diamonds();
    gift->Claim();
    Run(1);
    EXPECT_EQ(Diamonds(), before + DailyGift::kAllBallsDiamonds);
    // With no ball left the prize turns into diamonds, and -1 marks that no ball was won.
    EXPECT_EQ(gift->wonBall(), -1);
}

TEST_F(DailyGiftTest, WhileNothingCanBeClaimedItCountsDownToMidnight) {
    now = DateTime(2026, 12, 29, 22, 58, 30);
    StoreClaim(1, DateTime(2026, 12, 29, 8, 0, 0));
    DailyGift* gift = OpenGift();
    EXPECT_EQ(gift->activeDay(), -1);
    EXPECT_FALSE(gift->claimBtn->activeSelf());
    EXPECT_EQ(ClaimedTiles(gift), (std::vector<int>{0, 1}));
    // From 22:58:30 to midnight is 1:01:30; the label is expected to read one second less.
    EXPECT_EQ(gift->countDownText->text, "01 : 01 : 29");
    EXPECT_TRUE(Shown(&gift->transform(), "Window/Countdown"));
}

TEST_F(DailyGiftTest, MovingTheClockForwardAndBackClaimsNoDayTwice) {
    int before = Diamonds();
    OpenGift()->Claim();  // day one, Dec 29
    Run(1);
    now = now.AddDays(1);  // forward: Dec 30 is a new day
    OpenGift()->Claim();   // day two
    Run(1);
    EXPECT_EQ(Diamonds(), before + 10 + 20);
    // The last claim was on Dec 30 at 10:00. The three times are the day before it at two hours,
    // and the same day an hour earlier.
    for (DateTime back : {DateTime(2026, 12, 29, 10, 0, 0), DateTime(2026, 12, 29, 23, 0, 0),
                          DateTime(2026, 12, 30, 9, 0, 0)}) {
        now = back;
        DailyGift* gift = OpenGift();
        EXPECT_EQ(gift->activeDay(), -1) << back.ToString();
        // Claim is called directly, past the hidden button, so the refusal must come from Claim
        // itself.
        gift->Claim();
        gift->Close();
        Run(1);
    }
    EXPECT_EQ(Diamonds(), before + 10 + 20);
    now = DateTime(2026, 12, 31, 9, 0, 0);  // the clock has passed the last claim: day three
    // Day index 2 also shows that the refused claims left the stored number at 1; a reset would
    // have offered 0.
    EXPECT_EQ(DailyGift::GetActiveDay(), 2);
}

TEST_F(DailyGiftTest, ADoubleClaimPaysOnce) {
    int before = Diamonds();
    DailyGift* gift = OpenGift();
    gift->Claim();
    gift->Claim();  // the same frame
    Frame(3);
    gift->Claim();  // during the closing sequence
    Press(&gift->transform(), "Window/Buttons/Claim");
    Run(1);
    EXPECT_EQ(Diamonds(), before + 10);
}

TEST_F(DailyGiftTest, TwoPopupsOpenAtOncePayTheDayOnce) {
    // Both are opened directly because OpenGift looks the popup up by name, which cannot tell two
    // of the same name apart.
    DailyGift* first = Util::ShowPopUp("DailyGift")->GetComponent<DailyGift>();
    DailyGift* second = Util::ShowPopUp("DailyGift")->GetComponent<DailyGift>();
    Frame(30);
    ASSERT_EQ(first->activeDay(), 0);
    ASSERT_EQ(second->activeDay(), 0);
    int before = Diamonds();
    first->Claim();
    // The second popup still holds day 0 from its opening, so it has to look at the store again
    // before paying.
    second->Claim();
    Run(1);
    EXPECT_EQ(Diamonds(), before + 10);
    EXPECT_EQ(second->activeDay(), -1) << "the second popup shows the day as taken";
}

}  // namespace
