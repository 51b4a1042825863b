// The results screen on a real run: booking, stars and their bonuses, counters, analytics, the
// no-ads doubling, the next-song choice and panel, replay.
#include <filesystem>
#include <memory>

#include "engine/services/SimulatedAdvertNetwork.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/data/AchievementAnnouncer.h"
#include "game/data/AchievementObj.h"
#include "game/data/StoredNumber.h"
#include "game/services/AdRewardReceivers.h"
#include "game/services/AdsManager.h"
#include "game/ui/rewards/AchievementPopUp.h"
#include "game/ui/rewards/RewardPrefabs.h"
#include "tests/game/ingame/InGameFixture.h"

namespace {

// Opens the results directly with a chosen score, so most tests need no played run or fall.
class Results : public InGameTest {
  protected:
    // Shows the results for a run of this score with these collected diamonds.
    void Finish(int score, int diamonds = 0) {
        // Score and diamonds have to be set before the screen is activated, because opening it
        // books the result at once.
        controller->score = score;
        controller->diamond = diamonds;
        results->gameObject()->SetActive(true);
    }
    // A failed ASSERT in a helper leaves only the helper. The test itself goes on, so its later
    // checks may fail as well.
    void WaitForStars() {
        ASSERT_TRUE(FramesUntil([&] { return !results->starsRunning(); }, 300));
    }
    int StarsShown() const {
        // Each flag counts as 0 or 1, so the sum is the number of stars on screen.
        return results->star1->activeSelf() + results->star2->activeSelf() + results->star3->activeSelf();
    }
};

}  // namespace

TEST_F(Results, AFirstThreeStarRunPaysThreeBonusesAndTheSameAgainPaysNone) {
    store->SetDiamonds(0);
    Finish(Beats());
    EXPECT_EQ(results->stars(), 3);
    EXPECT_EQ(StarsShown(), 0) << "the stars land after half a second";
    // Half a second is 30 frames, so 31 reach the first star's start and 10 more catch it in its
    // drop, while its scale is still above 1.
    Frames(31 + 10);
    EXPECT_EQ(StarsShown(), 1);
    EXPECT_GT(results->star1->transform().localScale().x, 1.0f) << "still dropping in";
    WaitForStars();
    EXPECT_EQ(StarsShown(), 3);
    EXPECT_EQ(results->star3->transform().localScale(), engine::Vec3(1, 1, 0));
    EXPECT_EQ(store->GetDiamonds(), 30);
    EXPECT_EQ(controller->diamond, 30);
    EXPECT_EQ(CoreData::GetBestStars("song.mp3"), 3);
    EXPECT_EQ(CoreData::GetBestScore("song.mp3"), Beats());
    // The label takes some time to count up to the booked amount, so its text is read only after
    // these frames.
    Frames(70);
    EXPECT_EQ(results->diamondText->text, "+30");
    EXPECT_EQ(results->scoreText->text, std::to_string(Beats()));

    results->Replay();
    // Five points more make this a new best, which shows that the bonuses depend on the stars
    // already earned and not on the score.
    Finish(Beats() + 5);
    WaitForStars();
    EXPECT_EQ(store->GetDiamonds(), 30) << "each star is paid once per song";
    EXPECT_FALSE(results->diamondText->gameObject()->activeSelf()) << "nothing collected, nothing shown";
}

TEST_F(Results, LeavingBeforeTheStarsLandKeepsTheWholeResult) {
    struct Case {
        bool noAds;
        int collected, booked;
    };
    // Five collected and 30 for three stars make 35, and the purchase doubles the whole sum to 70,
    // bonuses included.
    for (const Case c : {Case{false, 5, 5 + 30}, Case{true, 5, 2 * (5 + 30)}}) {
        SCOPED_TRACE(c.noAds ? "with the no-ads purchase" : "without it");
        settings->isNoAds = c.noAds;
        store->SetDiamonds(0);
        // Both bests are cleared for each case. The stored stars decide which bonuses are new, and
        // a run below the stored best score would leave the stored stars as they are.
        CoreData::SetBestStars(0, "song.mp3");
        CoreData::SetBestScore(0, "song.mp3");
        Finish(Beats(), c.collected);
        EXPECT_EQ(store->GetDiamonds(), c.booked) << "booked as the screen opens";
        Frames(45);
        // The first character is the plus sign, as in "+30", so it is cut off before the number is
        // read. The balance is already complete here, while the label may show no more than the
        // collected part.
        EXPECT_LE(std::stoi(results->diamondText->text.substr(1)), c.collected)
            << "the label waits for the stars to add their bonus";
        results->Replay();  // before the first star lands
        EXPECT_EQ(store->GetDiamonds(), c.booked);
        EXPECT_EQ(CoreData::GetBestStars("song.mp3"), 3);
    }
}

TEST_F(Results, ARunThatIsNotANewBestKeepsTheStoredBestAndStars) {
    CoreData::SetBestScore(500, "song.mp3");
    CoreData::SetBestStars(1, "song.mp3");
    Finish(Beats());  // three stars, but below the best score
    WaitForStars();
    EXPECT_EQ(CoreData::GetBestStars("song.mp3"), 1);
    EXPECT_EQ(results->bestScoreText->text, "500");
    // The balance is not set to zero in this test, so the 35 also holds what was there before:
    // three stars pay 30 in all, and star 1 is already stored.
    EXPECT_EQ(store->GetDiamonds(), 15 + 20) << "stars 2 and 3 are new for this song";
}

TEST_F(Results, WithTheNoAdsPurchaseTheDiamondsDoubleAfterTheStars) {
    // Set before the screen opens, since the doubling is part of what is booked then: 2 * (5 + 30)
    // = 70.
    settings->isNoAds = true;
    store->SetDiamonds(0);
    Finish(Beats(), 5);
    WaitForStars();
    EXPECT_EQ(controller->diamond, 2 * (5 + 30));
    EXPECT_EQ(store->GetDiamonds(), 2 * (5 + 30));
    Frames(70);
    EXPECT_EQ(results->diamondText->text, "+70");
    EXPECT_TRUE(results->diamondText->gameObject()->activeSelf());
}

TEST_F(Results, TheResultsBookTheContinuesOrTheRetriesAndReportTheRun) {
    FallWith(11);  // the offer comes first
    ASSERT_TRUE(offer->gameObject()->activeSelf());
    // The continue is called directly and not through the offer's button, so the offer has to be
    // hidden by hand before the tap.
    controller->GameContinue(SONG_PLAY_COST::Diamonds);
    offer->gameObject()->SetActive(false);
    Tap();
    // The resumed run falls a second time, and the wait is long because it has to play until then.
    ASSERT_TRUE(FramesUntil([&] { return results->gameObject()->activeSelf(); }, 1500));
    // The one continue moves into the stored count and the run's own count returns to 0, so later
    // results cannot book it again.
    EXPECT_EQ(engine::Prefs::GetInt("revive", 0), 1);
    EXPECT_EQ(controller->replayCount, 0);
    EXPECT_EQ(Count("song_result"), 1);
    ASSERT_EQ(Count("song_fail"), 1);
    EXPECT_NEAR(std::stof(Param(Last("song_fail"), "song_time")), track->savedMusicTime, 0.01f);
    EXPECT_EQ(results->rankText->text, "--") << "not logged in";
    // Opening the screen sets the receiver that a finished video for doubling the diamonds will
    // call.
    EXPECT_TRUE(AdRewardReceivers::resultsX2DiamondFinish);

    // A replay hides the screen for a fresh run; its results count one retry.
    results->Replay();
    EXPECT_FALSE(results->gameObject()->activeSelf());
    EXPECT_TRUE(ui->gameui->activeSelf());
    EXPECT_EQ(controller->score, 0);
    EXPECT_EQ(Count("song_start"), 2);
    // The continue count stays at 1 below, because this run was a replay: it adds to the retries
    // alone.
    Finish(5);
    EXPECT_EQ(results->retries(), 1);
    EXPECT_EQ(engine::Prefs::GetInt("retry", 0), 1);
    EXPECT_EQ(engine::Prefs::GetInt("revive", 0), 1);
}

// One more than INT32_MAX does not fit in an int, so each of the three counters has to end at
// StoredNumber::kCount.max instead.
TEST_F(Results, CountersStoredAtTheTopOfAnIntCountOnWithoutWrappingAround) {
    // An earlier version, a restore or a hand edit may have left any int in the store.
    for (const char* key : {"PlayCount", "revive", "retry"}) engine::Prefs::SetInt(key, INT32_MAX);
    Tap();  // the run starts: one more play
    // Set by hand in place of a fall and a paid continue; the results only read the count.
    controller->replayCount = 1;
    Finish(5);  // results after a continue: one more continue
    results->Replay();
    Finish(5);  // results of the replay: one more retry
    for (const char* key : {"PlayCount", "revive", "retry"})
        EXPECT_EQ(engine::Prefs::GetInt(key, 0), StoredNumber::kCount.max) << key;
}

TEST_F(Results, AWatchedX2VideoDoublesTheRunsDiamondsAndRemovesTheOffer) {
    store->SetDiamonds(0);
    // Three points earn no star bonus, so the seven collected diamonds are the whole amount and
    // double to 14.
    Finish(3, 7);
    WaitForStars();
    ASSERT_TRUE(results->x2Diamond->activeSelf());
    // Calls the receiver directly, as a video watched to its end would, so no advert network is
    // needed.
    AdRewardReceivers::resultsX2DiamondFinish();
    EXPECT_FALSE(results->x2Diamond->activeSelf());
    EXPECT_EQ(controller->diamond, 14);
    EXPECT_EQ(store->GetDiamonds(), 14);
}

TEST_F(Results, AVideoTheResultsStillAwaitWhenTheyCloseNeverShows) {
    const std::string folder = std::string(VELMORA_BINARY_DIR) + "/results-video-test";
    std::filesystem::create_directories(folder);
    auto network = std::make_unique<engine::SimulatedAdvertNetwork>(folder + "/consent.json");
    engine::SimulatedAdvertNetwork* ads = network.get();
    engine::Services::Install(std::move(network));
    ads->SetConsent(true);
    auto* manager = engine::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
    // With no video ready the click starts a wait, and that wait is what closing the screen has to
    // end.
    ads->SetReady(false);
    Finish(3, 7);
    WaitForStars();
    results->X2Diamond_Click();
    ASSERT_TRUE(manager->waitingForVideo());
    results->gameObject()->SetActive(false);  // the back key left the scene, or a replay began
    EXPECT_FALSE(manager->waitingForVideo());
    // A video becomes ready after the screen has closed. Four seconds of frames give a wait that
    // was left over the time to show it.
    ads->SetReady(true);
    Frames(4 * 60);
    EXPECT_FALSE(ads->isShowing()) << "no video plays for a screen that is gone";
}

TEST_F(Results, TheNextSongIsTheFirstUnlockableElseTheFewestStarsElseNone) {
    auto song = [](const std::string& id, const std::string& type, int price) {
        return Item(id, id, 120, 0, price, type, 1);
    };
    const std::vector<Item> catalogue = {song("cur.mp3", "OPEN", 0), song("a.mp3", "OPEN", 0),
                                         song("b.mp3", "LOCK", 200), song("c.mp3", "OPEN", 0),
                                         song("d.mp3", "VIDEO", 0)};
    // The current song has as few stars as any other, so it would win the comparison if it were
    // not left out.
    CoreData::SetBestStars(0, "cur.mp3");
    CoreData::SetBestStars(2, "a.mp3");
    CoreData::SetBestStars(1, "b.mp3");
    CoreData::SetBestStars(1, "c.mp3");
    CoreData::SetBestStars(0, "d.mp3");
    struct Case {
        std::vector<Item> list;
        int balance;
        std::string expected;  // "" = none
    };
    // In the third case 199 does not pay for the lock at 200, so the stars decide: a has 2, b and
    // c have 1, and b comes earlier. In the second the same lock is affordable and stands before
    // the video song.
    const Case cases[] = {
        {catalogue, 0, "d.mp3"},                                     // the video song
        {{catalogue[0], catalogue[2], catalogue[4]}, 200, "b.mp3"},  // a lock within the balance comes first
        {{catalogue[0], catalogue[1], catalogue[2], catalogue[3]},
         199,
         "b.mp3"},                                   // fewest stars, earlier on a tie
        {{catalogue[0], catalogue[1]}, 0, "a.mp3"},  // only open songs: not the current one
        {{catalogue[0]}, 1000, ""},                  // the current song alone
    };
    for (const Case& c : cases) {
        std::optional<Item> next = GameCompletedUI::ChooseNextSong(c.list, "cur.mp3", c.balance);
        EXPECT_EQ(next ? next->path : "", c.expected) << "balance " << c.balance;
    }
    // With d stored as open and a balance of 0, neither a video song nor an affordable lock is
    // left. Stars then decide between a with 2, b and c with 1 and d with 0.
    engine::Prefs::SetString("d.mp3", "OPEN");  // the stored state counts over the catalogue's
    EXPECT_EQ(GameCompletedUI::ChooseNextSong(catalogue, "cur.mp3", 0)->path, "d.mp3")
        << "nothing to unlock: the fewest stars among the other songs";
}

TEST_F(Results, TheNextSongPanelFollowsTheSongsStateAndUnlocksForDiamondsOrOpensTheShop) {
    store->SetDiamonds(150);
    Finish(3);
    ASSERT_TRUE(results->nextSong());
    EXPECT_EQ(results->nextSong()->path, "next.mp3");
    EXPECT_TRUE(results->unlockSong->activeSelf());
    EXPECT_EQ(results->unlockSongName->text, "Next");
    EXPECT_EQ(results->unlockSongPrice->text, "100");
    EXPECT_FALSE(results->unlockSongPlay->activeSelf());
    EXPECT_FALSE(results->unlockVideo->activeSelf());
    results->UnlockNextSong();
    EXPECT_EQ(store->GetDiamonds(), 50);
    // The second argument is the catalogue's type, so getting OPEN despite LOCK shows that the
    // unlock was stored.
    EXPECT_EQ(CoreData::GetSongType("next.mp3", "LOCK"), SONGTYPE::OPEN);
    EXPECT_TRUE(results->unlockSongPlay->activeSelf());
    EXPECT_EQ(results->unlockSongDesc->text, "Unlocked!");
    // The screen has to be hidden first, because Finish works by activating it and an active one
    // would not open again.
    results->gameObject()->SetActive(false);

    // A video song shows the video button; an open one the play button with its message.
    catalog.songs[1].type = "VIDEO";
    // The unlock above is stored under the song's path and would count over the new VIDEO type, so
    // it is removed.
    engine::Prefs::DeleteKey("next.mp3");
    Finish(3);
    EXPECT_TRUE(results->unlockVideo->activeSelf());
    EXPECT_FALSE(results->unlockPurchase->activeSelf());
    AdRewardReceivers::resultsUnlockedVideo();
    EXPECT_EQ(CoreData::GetSongType("next.mp3", "VIDEO"), SONGTYPE::OPEN);
    EXPECT_TRUE(results->unlockSongPlay->activeSelf());
    EXPECT_FALSE(results->unlockVideo->activeSelf());
}

TEST_F(Results, TheProgressBarHidesUnderTheResultsAndReturnsWithTheReplay) {
    // The bar is made here and has to exist before the results open, since opening them is what
    // hides it.
    ui->roadPercent = engine::GameObject::Create("RoadPercent", &ui->gameObject()->transform());
    Finish(12);
    EXPECT_FALSE(ui->roadPercent->activeSelf());
    results->Replay();
    EXPECT_TRUE(ui->roadPercent->activeSelf());
}

TEST_F(Results, OnAScreenThreeHalvesAsTallAsWideTheNextSongPanelIsHidden) {
    // 960 / 640 is exactly 1.5, the ratio at which the panel is already hidden. The size is set
    // before the screen opens.
    engine::Screen::SetSize(640, 960);
    Finish(3);
    EXPECT_FALSE(results->unlockSong->activeSelf());
}

TEST_F(Results, OnATallPhoneTheNextSongCardAndTheButtonRowStayOnScreenAndTheTextsClearTheirButton) {
    engine::Screen::SetSize(1080, 2400);  // a tall 20:9 phone
    Finish(3);
    // One frame lets the layout settle before the rectangles are measured.
    Frames(1);
    const auto rect = [](engine::GameObject* o) {
        return o->GetComponent<engine::RectTransform>()->canvasRect();
    };
    // The width is taken from the canvas and not from the 1080 pixels, so it is in the same units
    // as the rectangles compared with it.
    const float width = results->gameObject()->GetComponentInParent<engine::Canvas>()->canvasSize().x;
    engine::Transform& row = *results->transform().Find("Buttons");
    std::vector<engine::GameObject*> onScreen = {results->unlockSong};
    for (const char* button : {"Home", "Replay", "Rank", "Share"})
        onScreen.push_back(row.Find(button)->gameObject());
    for (engine::GameObject* o : onScreen) {
        SCOPED_TRACE(o->name);
        EXPECT_GE(rect(o).x, 0.0f);
        EXPECT_LE(rect(o).x + rect(o).width, width);
    }
    // Three buttons and two texts give six pairs; the right edge of a text may touch the left edge
    // of a button but not pass it.
    for (engine::GameObject* button :
         {results->unlockVideo, results->unlockPurchase, results->unlockSongPlay})
        for (const engine::Text* text : {results->unlockSongName, results->unlockSongDesc}) {
            SCOPED_TRACE(button->name + " and " + text->gameObject()->name);
            EXPECT_LE(rect(text->gameObject()).x + rect(text->gameObject()).width, rect(button).x);
        }
}

namespace {

// A results screen whose run reaches achievements: the real popups, every entry evaluated.
class ResultsWithAchievements : public Results {
  protected:
    // The prefabs and the achievement list must be in place before a result is booked, since
    // booking is what reaches the entries and opens their popups.
    void SetUp() override {
        Results::SetUp();
        RegisterRewardPrefabs();
        store->achievementList = AchievementObj::DefaultList();
        store->UpdateAchievement();
        controller->perfectCountMax = 12;  // reaches PERFECT_10 as well as the three-star new best
    }
    // The open popups in the order of the canvas's children, so the last is the one on top. A
    // popup that is closing can still be a child for some frames and is left out.
    std::vector<AchievementPopUp*> OpenPopups() const {
        std::vector<AchievementPopUp*> open;
        for (engine::Transform* child : ui->transform().children())
            if (auto* popup = child->gameObject()->GetComponent<AchievementPopUp>();
                popup && popup->gameObject()->activeSelf() && !popup->closing())
                open.push_back(popup);
        return open;
    }
    static void Back() {
        // The key is only queued here, and the frame that follows delivers it.
        engine::Input::QueueBackKey();
        Frames(1);
    }
};

}  // namespace

TEST_F(ResultsWithAchievements, ThePopupsWaitUntilTheStarsHaveLandedThenOpenInTheirOrder) {
    store->SetDiamonds(0);
    Finish(Beats());
    EXPECT_EQ(AchievementObj::GetByType(AchievementType::STARS_1)->StoredStatus(), AchievementStatus::UNLOCK)
        << "reached and booked as the screen opens";
    bool coveredStars = false;
    ASSERT_TRUE(FramesUntil([&] {
        // The flag keeps what an earlier frame saw, so a popup that opened and went away again
        // before the last star landed would still be caught.
        coveredStars |= !OpenPopups().empty();
        return !results->starsRunning();
    }, 300));
    EXPECT_FALSE(coveredStars);
    EXPECT_EQ(StarsShown(), 3);
    ASSERT_TRUE(FramesUntil([&] { return !OpenPopups().empty(); }, 60)) << "shortly after the last landing";

    std::vector<AchievementType> order;
    for (AchievementPopUp* popup : OpenPopups()) order.push_back(popup->entry()->type);
    EXPECT_EQ(order, (std::vector<AchievementType>{AchievementType::STARS_1, AchievementType::SCORE_100,
                                                   AchievementType::PERFECT_10}))
        << "as CheckTypes opens them: the last reached on top";
    // Read after the star bonuses are in, so the difference is the reward of the claimed
    // achievement alone.
    const int before = store->GetDiamonds();
    OpenPopups().back()->Claim();
    Frames(30);
    EXPECT_EQ(store->GetDiamonds(), before + AchievementObj::GetByType(AchievementType::PERFECT_10)->diamonds);
}

TEST_F(ResultsWithAchievements, TheBackKeyClosesThePopupsFrontFirstAndLeavesTheResultsAsTheyWere) {
    engine::SceneManager::Register("Home", [] { engine::GameObject::Create("HomeRoot"); });
    Finish(Beats());
    ASSERT_TRUE(FramesUntil([&] { return OpenPopups().size() == 3; }, 400));
    const int diamonds = store->GetDiamonds();
    const std::string score = results->scoreText->text;
    // The reverse of the order in which they open, as the last one opened lies in front.
    for (AchievementType front : {AchievementType::PERFECT_10, AchievementType::SCORE_100, AchievementType::STARS_1}) {
        SCOPED_TRACE(ToString(front));
        ASSERT_EQ(OpenPopups().back()->entry()->type, front);
        Back();
        // Time for the popup to close, so that the next key goes to the one behind it.
        Frames(20);
        EXPECT_TRUE(results->gameObject()->activeInHierarchy());
        EXPECT_NE(engine::SceneManager::activeSceneName(), "Home");
        EXPECT_EQ(AchievementObj::GetByType(front)->StoredStatus(), AchievementStatus::UNLOCK)
            << "closed unpaid, still claimable in the achievements tab";
    }
    EXPECT_TRUE(OpenPopups().empty());
    EXPECT_EQ(store->GetDiamonds(), diamonds);
    EXPECT_EQ(results->scoreText->text, score);
    EXPECT_EQ(StarsShown(), 3);
    Back();
    Frames(1);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "Home") << "with no popup left, the key leaves";
}

TEST_F(ResultsWithAchievements, AReplayBeforeTheStarsLandOpensThePopupsOverTheNextRun) {
    Finish(Beats());
    // Ten frames are well short of the half second before the first star, so the popups are still
    // held back when the replay starts.
    Frames(10);
    results->Replay();
    EXPECT_EQ(OpenPopups().size(), 3u);
    // The hold must end with the replay, or later achievements would wait for stars that no longer
    // land.
    EXPECT_FALSE(AchievementAnnouncer::held());
}
