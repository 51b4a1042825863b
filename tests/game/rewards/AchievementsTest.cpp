/*
 * Checks how achievements are evaluated, shown and paid, through the tab's rows, the popups and
 * the daily share quests. A test usually sets prefs or best scores, has the entries evaluated by
 * UpdateAchievement or CheckTypes, then claims from a row or popup and compares the diamond
 * balance with one read before. Share quests go through the address opener, which only records
 * while launching is off, and pay once the app has been paused and resumed. Tests move the
 * fixture's clock forward and back to check the daily wait. The tab has to be built before its
 * rows or their badges are read.
 */
#include "game/ui/rewards/Achievements.h"

#include <gtest/gtest.h>

#include "engine/net/UrlEscape.h"
#include "engine/platform/Application.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/Image.h"
#include "game/data/AchievementObj.h"
#include "game/data/CONFIG_STRING.h"
#include "game/ui/rewards/AchievementItem.h"
#include "game/ui/rewards/AchievementPopUp.h"
#include "game/ui/rewards/AchievementsLayout.h"
#include "game/ui/rewards/Challenge.h"
#include "tests/game/rewards/RewardsFixture.h"

using engine::DateTime;
using engine::Prefs;
using T = AchievementType;

namespace {

// The tab pointer stays null until a test builds the tab, by ShowTab or by hand; Row depends on
// it, and Status on the colours of the current Achievements instance.
class AchievementsTest : public RewardsTest {
  protected:
    Achievements* tab = nullptr;

    void SetUp() override {
        RewardsTest::SetUp();
        catalog.songs = FixtureCatalog::Songs(12, "LOCK");
        engine::UrlOpener::SetLaunching(false);
        // Empties the opener's record, so a test sees only the addresses it caused itself.
        engine::UrlOpener::TakeOpened();
    }
    void TearDown() override {
        // The launching switch is static and would otherwise stay off for tests that follow.
        engine::UrlOpener::SetLaunching(true);
        RewardsTest::TearDown();
    }
    // The tab built on the test screen and shown, every entry evaluated as after the catalogue loaded.
    void ShowTab() {
        // Evaluation comes before the build: rows built from entries never evaluated show no
        // badge.
        core->UpdateAchievement();
        tab = AchievementsLayout::Build(screen)->GetComponent<Achievements>();
        Frame();
    }
    AchievementItem* Row(T type) {
        for (auto& row : tab->rows()) {
            auto* item = row->GetComponent<AchievementItem>();
            if (item->obj && item->obj->type == type) return item;
        }
        return nullptr;
    }
    // Without a badge the done icon decides between "done" and "hidden"; otherwise the badge's
    // colour decides. Claim and lock are matched against the tab's two icon fills, and a colour
    // that fits neither counts as "quest".
    static std::string Status(AchievementItem* row) {
        if (!row->statusShown()) return row->doneIcon->activeSelf() ? "done" : "hidden";
        return row->statusIcon->color == Achievements::instance->unlockIcon.fill ? "claim"
               : row->statusIcon->color == Achievements::instance->lockIcon.fill ? "lock"
                                                                                 : "quest";
    }
    // Opens songs by writing their state to the prefs: 5 marks song0.mp3 to song4.mp3.
    static void OpenSongs(int n) {
        for (int i = 0; i < n; ++i) Prefs::SetString("song" + std::to_string(i) + ".mp3", "OPEN");
    }
    // Plays leaving for the browser and coming back, with a frame after each step; a share that
    // waits for the return is paid by this.
    static void ReturnToTheApp() {
        engine::World::BroadcastApplicationPause(true);
        Frame();
        engine::World::BroadcastApplicationPause(false);
        Frame();
    }
    // Keeps the children's order, so the last popup is the one drawn on top. Only direct children
    // of the screen are looked at.
    std::vector<AchievementPopUp*> AchievementPopups() const {
        std::vector<AchievementPopUp*> popups;
        for (engine::Transform* child : screen->children())
            if (auto* popup = child->gameObject()->GetComponent<AchievementPopUp>()) popups.push_back(popup);
        return popups;
    }
};

TEST_F(AchievementsTest, RowsShowTheirProgressAndStatus) {
    // 25 is beyond the goal of 10, yet the row reads 10/10: progress is capped at the goal.
    Prefs::SetInt(CONFIG_STRING::PerfectCount, 25);
    // One best score serves two goals: 100 is reached, and 250 shows 120/250.
    CoreData::SetBestScore(120, "song2.mp3");
    CoreData::SetOpenBall(3, false);
    ShowTab();
    AchievementObj::GetByType(T::SCORE_100)->SetStatus(AchievementStatus::RECEIVED);
    tab->gameObject()->SetActive(false);
    tab->gameObject()->SetActive(true);  // filled again when shown
    Frame();
    ASSERT_EQ(tab->rows().size(), core->achievementList.size());
    struct Case {
        T type;
        std::string progress;  // "" when the bar is hidden
        std::string status;
    };
    for (const Case& c : {Case{T::PERFECT_10, "10/10", "claim"}, Case{T::UNLOCK_BALL_5, "2/5", "lock"},
                          Case{T::SCORE_250, "120/250", "lock"}, Case{T::SCORE_100, "", "done"},
                          Case{T::UNLOCK_SONG_5, "0/5", "lock"}}) {
        AchievementItem* row = Row(c.type);
        bool bar = row->progressText->gameObject()->activeSelf();
        EXPECT_EQ(bar ? row->progressText->text : "", c.progress) << ToString(c.type);
        EXPECT_EQ(Status(row), c.status) << ToString(c.type);
    }
    EXPECT_FALSE(Row(T::PERFECT_10)->progressIcon->gameObject()->activeSelf()) << "a reached goal shows no bar";
    EXPECT_FLOAT_EQ(Row(T::UNLOCK_BALL_5)->progressIcon->fillAmount, 0.4f);
    EXPECT_EQ(Row(T::UNLOCK_SONG_5)->subText->text, "New challenge!") << "the challenge row names no reward";
    EXPECT_FALSE(Row(T::UNLOCK_SONG_5)->diamondText->transform().parent()->gameObject()->activeSelf());
    EXPECT_EQ(Row(T::SCORE_250)->diamondText->text, "20");
    EXPECT_EQ(Row(T::SCORE_250)->titleText->text, "SCORE_250");
    // Rows hang downward from 0 in equal steps, so the last of n lies n - 1 steps down.
    auto& last = tab->rows().back();
    EXPECT_FLOAT_EQ(last->GetComponent<engine::RectTransform>()->anchoredPosition().y,
                    -Achievements::kRowStep * static_cast<float>(tab->rows().size() - 1));
}

TEST_F(AchievementsTest, ARowNeverEvaluatedShowsNoBadge) {
    tab = AchievementsLayout::Build(screen)->GetComponent<Achievements>();
    Frame();
    EXPECT_EQ(Status(Row(T::SCORE_100)), "hidden");
    EXPECT_EQ(Status(Row(T::STARS_10)), "hidden");
}

TEST_F(AchievementsTest, AReachedRowPaysItsRewardOnce) {
    Prefs::SetInt(CONFIG_STRING::PerfectCount, 25);
    ShowTab();
    AchievementItem* row = Row(T::PERFECT_10);
    int before = Diamonds();
    row->Claim();
    // No frame passes between the claims, so the first call itself has to close the entry; if it
    // stayed open until a later frame, 40 could be paid.
    row->Claim();
    Row(T::SCORE_250)->Claim();  // not reached
    Run(1);
    EXPECT_EQ(Diamonds(), before + 20);
    EXPECT_EQ(row->obj->StoredStatus(), AchievementStatus::RECEIVED);
    EXPECT_EQ(Status(row), "done");
    EXPECT_EQ(analytics->Last("currency_income")->Param("item_source"), "ACHIEVEMENT");
}

TEST_F(AchievementsTest, TheTwitterQuestOpensTheEscapedPostAndPaysOnTheReturn) {
    ShowTab();
    EXPECT_TRUE(AchievementItem::IsTwitterAvailable()) << "never shared counts as a day ago";
    AchievementItem* row = Row(T::TWITTER_SHARE);
    EXPECT_EQ(Status(row), "quest");
    EXPECT_EQ(row->subText->text, "Daily quest");
    row->Claim();
    std::vector<std::string> opened = engine::UrlOpener::TakeOpened();
    ASSERT_EQ(opened.size(), 1u);
    const std::string& url = opened[0];
    // rfind with position 0 tries only the start, so a result of 0 means that the address begins
    // with this text.
    EXPECT_EQ(url.rfind("https://twitter.com/intent/tweet?url=https%3A%2F%2Fplay.google.com%2Fstore%2Fapps%2Fdetails%3Fid%3D", 0), 0u) << url;
    EXPECT_NE(url.find("&text=What%20an%20awesome%20trending%20music%20game%21%20%0AVery"), std::string::npos) << url;
    EXPECT_NE(url.find("%F0%9F%91%89Velmora%F0%9F%91%88%20%0A%23Velmora%20%23Playing"), std::string::npos) << url;
    // Searched from the question mark on: a raw # there would end the query and cut off the rest
    // of the post.
    EXPECT_EQ(url.find_first_of(" #\n", url.find('?')), std::string::npos) << "every query value escaped";
    EXPECT_EQ(analytics->Count("Twitter_Share"), 1);

    int before = Diamonds();
    ReturnToTheApp();
    ReturnToTheApp();  // a second return pays nothing
    Run(1);
    EXPECT_EQ(Diamonds(), before + 10);
    EXPECT_EQ(analytics->Count("currency_income"), 0) << "the share quest reports no income";
    EXPECT_FALSE(AchievementItem::IsTwitterAvailable());

    struct Step {
        DateTime at;
        std::string text;
        std::string status;
    };
    // The share was made at 10:00:00, so the wait ends at that time a day later: one second after
    // the share 23:59:59 are left, one second before the end 00:00:01, and at the exact moment the
    // quest is open again.
    for (const Step& s : {Step{{2026, 12, 29, 10, 0, 1}, "23 : 59 : 59", "hidden"},
                          Step{{2026, 12, 30, 9, 59, 59}, "00 : 00 : 01", "hidden"},
                          Step{{2026, 12, 30, 10, 0, 0}, "Daily quest", "quest"}}) {
        now = s.at;
        Frame();
        EXPECT_EQ(row->subText->text, s.text) << s.at.ToString();
        EXPECT_EQ(Status(row), s.status) << s.at.ToString();
    }
}

TEST_F(AchievementsTest, SettingTheClockBackTakesNoSecondShareReward) {
    ShowTab();
    AchievementItem* row = Row(T::TWITTER_SHARE);
    int before = Diamonds();
    row->Claim();
    ReturnToTheApp();
    // Now 22 hours before the share; with the 24 hours of the wait that makes the 46 shown.
    now = DateTime(2026, 12, 28, 12, 0, 0);  // a day back
    Frame();
    EXPECT_FALSE(AchievementItem::IsTwitterAvailable());
    EXPECT_EQ(Status(row), "hidden");
    EXPECT_EQ(row->subText->text, "46 : 00 : 00") << "the day counts from the last share, once the clock passes it";
    row->Claim();
    row->TwitterShare();  // even opened, the return pays nothing while the day is not over
    ReturnToTheApp();
    row->CompletedShare();
    // 23 hours after the first share. Had the share made under the earlier clock replaced the
    // stored time, 45 hours would have passed and the quest would be open.
    now = DateTime(2026, 12, 30, 9, 0, 0);
    Frame();
    EXPECT_FALSE(AchievementItem::IsTwitterAvailable());
    Run(1);
    EXPECT_EQ(Diamonds(), before + 10);
}

TEST_F(AchievementsTest, TheFacebookQuestOpensItsSharePageAndPaysOnTheReturnOnceADay) {
    ShowTab();
    AchievementItem* row = Row(T::FB_SHARE);
    EXPECT_EQ(Status(row), "quest");
    int before = Diamonds();
    row->Claim();
    EXPECT_EQ(engine::UrlOpener::TakeOpened(),
              std::vector<std::string>{"https://www.facebook.com/sharer/sharer.php?u=https%3A%2F%2Fplay.google.com%2F"
                                       "store%2Fapps%2Fdetails%3Fid%3D" +
                                       engine::UrlEscape::Escape(engine::Application::identifier())});
    EXPECT_EQ(analytics->Count("Facebook_Share"), 1);
    Run(1);
    EXPECT_EQ(Diamonds(), before) << "nothing before the player returns";
    ReturnToTheApp();
    ReturnToTheApp();
    Run(1);
    EXPECT_EQ(Diamonds(), before + 10);
    EXPECT_FALSE(AchievementItem::IsFacebookShareAvailable());
    EXPECT_TRUE(AchievementItem::IsTwitterAvailable()) << "each quest keeps its own day";
    EXPECT_EQ(Status(row), "hidden");
    EXPECT_EQ(row->subText->text, "24 : 00 : 00");

    now = now.AddDays(-1);  // the clock set back, then the quest forced open again
    row->FacebookShare();
    ReturnToTheApp();
    row->CompletedShare();
    // One day back and two forward: exactly a day after the real share, when the quest opens
    // again.
    now = now.AddDays(2);
    Frame();
    EXPECT_EQ(Status(row), "quest") << "a day after the share";
    Run(1);
    EXPECT_EQ(Diamonds(), before + 10);
}

TEST_F(AchievementsTest, AShareQuestWhosePageCannotOpenSaysSoAndPaysNothingOnTheReturn) {
    ShowTab();
    // Copied into a string, since setenv may invalidate the pointer from getenv; an unset variable
    // becomes empty text.
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", "/nonexistent", 1);  // no browser launcher
    engine::UrlOpener::SetLaunching(true);
    int before = Diamonds();
    for (T type : {T::TWITTER_SHARE, T::FB_SHARE}) {
        AchievementItem* row = Row(type);
        row->Claim();
        EXPECT_FALSE(row->waitingForReturn()) << ToString(type);
        ASSERT_NE(Open("MessagePopup"), nullptr) << ToString(type);
        EXPECT_EQ(TextOf(&Open("MessagePopup")->transform(), "Window/Message"), "The share page could not be opened.");
        // Removed, with a frame to let it go, so the second quest is checked against its own
        // message and not the first one's.
        engine::Destroy(Open("MessagePopup"));
        Frame();
        ReturnToTheApp();
    }
    engine::UrlOpener::SetLaunching(false);
    setenv("PATH", path.c_str(), 1);
    Run(1);
    EXPECT_EQ(Diamonds(), before);
    EXPECT_TRUE(AchievementItem::IsTwitterAvailable());
    EXPECT_TRUE(AchievementItem::IsFacebookShareAvailable());
}

TEST_F(AchievementsTest, TwoScoresReachedOpenTwoPopupsTheLowerOnTop) {
    core->UpdateAchievement();
    // 300 passes 100 and 250 but not 500 or 1000, so four checked types give two popups.
    CoreData::SetBestScore(300, "song4.mp3");
    AchievementObj::CheckTypes({T::SCORE_100, T::SCORE_250, T::SCORE_500, T::SCORE_1000});
    Frame(30);
    std::vector<AchievementPopUp*> popups = AchievementPopups();
    ASSERT_EQ(popups.size(), 2u);
    EXPECT_EQ(popups.back()->entry()->type, T::SCORE_100) << "the last child is drawn on top";
    EXPECT_EQ(popups.front()->entry()->type, T::SCORE_250);
    EXPECT_GT(popups.front()->bg->color.a, 0.0f);
    EXPECT_EQ(popups.back()->bg->color.a, 0.0f) << "a stack dims the screen once";
    EXPECT_EQ(popups.back()->achievementName->text, "SCORE_100");
    EXPECT_EQ(popups.back()->diamondText->text, "10");
    EXPECT_EQ(config->current_popup, LOCATION_NAME::ACHIEVEMENT_POPUP);
}

TEST_F(AchievementsTest, APopupPaysOnceHoweverOftenItIsTapped) {
    ShowTab();
    CoreData::SetBestScore(150, "song4.mp3");
    AchievementObj::CheckTypes({T::SCORE_100});
    Frame(30);
    AchievementPopUp* popup = AchievementPopups().at(0);
    int before = Diamonds();
    // Four claims reach one entry: the button, the method in the same frame, the button while the
    // popup closes, and the tab's row. Only one may pay.
    Press(&popup->transform(), "Window/Claim");
    popup->Claim();  // the same frame
    Frame(5);
    Press(&popup->transform(), "Window/Claim");  // during the closing sequence
    Row(T::SCORE_100)->Claim();                 // and from the tab's row
    Run(1);
    EXPECT_EQ(Diamonds(), before + 10);
    EXPECT_TRUE(AchievementPopups().empty());
}

TEST_F(AchievementsTest, TheNewChallengeOpensItsPopupInsteadOfPaying) {
    ShowTab();
    OpenSongs(5);
    int before = Diamonds();
    // Five of the twelve songs are open, so only the goal of 5 is reached and the other two types
    // add no popup.
    AchievementObj::CheckTypes({T::UNLOCK_SONG_5, T::UNLOCK_SONG_10, T::UNLOCK_SONG_ALL});
    Frame(30);
    ASSERT_NE(Challenge::instance, nullptr);
    EXPECT_NE(Challenge::instance->desc->text.find(">5<"), std::string::npos) << Challenge::instance->desc->text;
    EXPECT_TRUE(AchievementPopups().empty());
    Row(T::UNLOCK_SONG_5)->Claim();
    Run(1);
    EXPECT_EQ(Diamonds(), before);
}

TEST_F(AchievementsTest, WithAnotherChallengeValueTheSongEntryPaysItsDiamonds) {
    // With 7 the goal of 5 no longer stands for the new challenge, so the same five songs lead to
    // an ordinary popup with a reward of 20.
    RemoteVariables::Unlock_NewChallenge = 7;
    ShowTab();
    OpenSongs(5);
    AchievementObj::CheckTypes({T::UNLOCK_SONG_5});
    Frame(30);
    EXPECT_EQ(Challenge::instance, nullptr);
    ASSERT_EQ(AchievementPopups().size(), 1u);
    int before = Diamonds();
    AchievementPopups()[0]->Claim();
    Run(1);
    EXPECT_EQ(Diamonds(), before + 20);
}

}  // namespace
