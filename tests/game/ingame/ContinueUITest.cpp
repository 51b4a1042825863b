// The continue offer on a real run: the price by A/B group and the diamond button, the message,
// the countdown to the results, and a diamond continue.
#include <filesystem>
#include <memory>

#include "engine/services/SimulatedAdvertNetwork.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "game/data/RemoteVariables.h"
#include "game/services/AdRewardReceivers.h"
#include "game/services/AdsManager.h"
#include "game/ui/shell/MessagePopup.h"
#include "tests/game/ingame/InGameFixture.h"

namespace {
class ContinueOffer : public InGameTest {};
}  // namespace

TEST_F(ContinueOffer, ThePriceFollowsTheRewardGroupAndTheDiamondButtonShowsOnlyWhenTheBalanceCoversIt) {
    struct Case {
        int group, balance, price;
        bool button;
    };
    // Group 2 costs 30 and group 3 costs 50; a number outside the three groups, as 0 and 7 here,
    // gets the 20 of group 1.
    const Case cases[] = {{1, 20, 20, true},  {1, 19, 20, false}, {2, 30, 30, true}, {2, 29, 30, false},
                          {3, 40, 50, false}, {3, 50, 50, true},  {0, 20, 20, true}, {7, 25, 20, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("group " + std::to_string(c.group) + ", balance " + std::to_string(c.balance));
        EXPECT_EQ(ContinueUI::PriceForGroup(c.group), c.price);
    }
    // On screen: group 3 stored for the "Reward" test.
    engine::Prefs::SetInt(std::string(CONFIG_STRING::ABTest) + "Reward", 3);
    // Group and balance are both in place before the fall, since the offer is checked just as it
    // opened.
    store->SetDiamonds(40);
    FallWith(20);
    ASSERT_TRUE(offer->gameObject()->activeSelf());
    EXPECT_EQ(offer->price(), 50);
    EXPECT_EQ(offer->priceText->text, "50");
    EXPECT_FALSE(offer->continueButtonDiamond->gameObject()->activeSelf()) << "40 does not cover 50";
    offer->Cancel();
}

TEST_F(ContinueOffer, PayingTheWholeBalanceContinuesTheRunAndReportsIt) {
    engine::Prefs::SetInt(std::string(CONFIG_STRING::ABTest) + "Reward", 3);
    // Exactly the price of group 3: a balance equal to the price still covers it, and paying
    // leaves 0.
    store->SetDiamonds(50);
    FallWith(20);
    ASSERT_TRUE(offer->continueButtonDiamond->gameObject()->activeSelf());
    // Read before the press, so that the music position after the resuming tap can be held against
    // the point of the fall.
    const float resumeAt = track->savedMusicTime;
    offer->continueButtonDiamond->Press();
    EXPECT_EQ(store->GetDiamonds(), 0);
    EXPECT_FALSE(offer->gameObject()->activeSelf());
    EXPECT_FALSE(results->gameObject()->activeSelf());
    EXPECT_EQ(controller->replayCount, 1);
    EXPECT_EQ(Param(Last("Continue"), "Type"), "Diamond");
    EXPECT_EQ(Param(Last("song_revival"), "revival_cost"), "Diamonds");
    EXPECT_TRUE(ui->gameui->activeSelf()) << "the run waits for the tap that resumes it";
    // Four seconds at 60 frames a second, in which a countdown left running would go on towards
    // the results.
    Frames(240);
    EXPECT_FALSE(results->gameObject()->activeSelf()) << "the countdown was stopped";
    // Paying only prepares the run. It is live again, with the music back at the saved time, after
    // this tap.
    Tap();
    EXPECT_EQ(controller->game, GameStatus::LIVE);
    EXPECT_NEAR(music->GetPosition(), resumeAt, 0.05f);
}

TEST_F(ContinueOffer, TheMessageShowsTheMissingPointsInLargeGreenDigitsOrCheersAtTheBest) {
    // With a best of 60, a fall at 57 leaves 60 - 57 = 3 points, the number shown between the size
    // and colour tags.
    CoreData::SetBestScore(60, "song.mp3");
    FallWith(57);
    EXPECT_EQ(offer->continueText->text, "Only <size=42><color='#00E031'> 3 </color></size> more points!");
    offer->Cancel();

    results->Replay();
    // The best is put back to 60 for the second run, so a fall at 60 leaves no points missing and
    // the cheer takes the place of the count.
    CoreData::SetBestScore(60, "song.mp3");
    FallWith(60);
    ASSERT_TRUE(offer->gameObject()->activeSelf());
    EXPECT_EQ(offer->continueText->text, "Keep going?");
}

TEST_F(ContinueOffer, DoingNothingCountsThreeTwoOneAndThenShowsTheResults) {
    FallWith(20);
    ASSERT_TRUE(offer->gameObject()->activeSelf());
    std::vector<std::string> shown;
    // A label is noted only when it differs from the last one, so the many frames showing "3" give
    // one entry. The cap of 300 frames ends the loop if the offer stays open.
    for (int i = 0; i < 300 && offer->gameObject()->activeSelf(); ++i) {
        if (shown.empty() || shown.back() != offer->countDownText->text)
            shown.push_back(offer->countDownText->text);
        Frames(1);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1", "0"}));
    EXPECT_TRUE(results->gameObject()->activeSelf());
    EXPECT_FALSE(AdRewardReceivers::continueCancel) << "the offer let go of its receivers";
}

TEST_F(ContinueOffer, TheBackKeyAndAClosedMessageBothDeclineTheOffer) {
    FallWith(20);
    ASSERT_TRUE(offer->gameObject()->activeSelf());
    EXPECT_TRUE(Configuration::HandleBackKey());
    EXPECT_TRUE(results->gameObject()->activeSelf());
    EXPECT_FALSE(offer->gameObject()->activeSelf());
    // The offer is already gone, so a second key must not close or reopen anything it left behind.
    Configuration::HandleBackKey();
    EXPECT_TRUE(results->gameObject()->activeSelf()) << "the results stay; the next key is theirs";

    // The screens are set back by hand to decline the offer a second way. Showing the offer has to
    // fill the message popup's cancel hook again, which is checked before it is called.
    results->gameObject()->SetActive(false);
    offer->gameObject()->SetActive(true);
    ASSERT_TRUE(MessagePopup::cancelContinue);
    MessagePopup::cancelContinue();
    EXPECT_TRUE(results->gameObject()->activeSelf());
}

TEST_F(ContinueOffer, AVideoAskedForAnOfferThatWasDeclinedContinuesNothing) {
    const std::string folder = std::string(VELMORA_BINARY_DIR) + "/continue-video-test";
    std::filesystem::create_directories(folder);
    auto network = std::make_unique<engine::SimulatedAdvertNetwork>(folder + "/consent.json");
    // The plain pointer is taken before the move, because Services owns the network from then on
    // and the test still has to steer it.
    engine::SimulatedAdvertNetwork* ads = network.get();
    engine::Services::Install(std::move(network));
    ads->SetConsent(true);
    engine::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
    struct Case {
        const char* name;
        bool ready;  // the video shows at once; else it is awaited for 3 s
    };
    for (const Case c :
         {Case{"declined while the video shows", true}, Case{"declined while it is awaited", false}}) {
        SCOPED_TRACE(c.name);
        // Decides what the press does: a ready video shows at once, and one that is not ready
        // leaves the offer waiting for it.
        ads->SetReady(c.ready);
        FallWith(20);
        ASSERT_TRUE(offer->gameObject()->activeSelf());
        offer->continueButton->Press();
        ASSERT_EQ(ads->isShowing(), c.ready);
        offer->Cancel();  // as a closed message declines it
        ASSERT_TRUE(results->gameObject()->activeSelf());
        // A video turns up only after the decline. A wait that was still alive would start it
        // within the next four seconds, which outlast the 3 s wait.
        ads->SetReady(true);
        Frames(4 * 60);
        // In the first case the rewarded video was on screen before the decline and stays there;
        // in the second nothing may have started.
        EXPECT_EQ(ads->showingKind() == engine::AdKind::Rewarded, c.ready)
            << "no video starts for an offer that is gone";
        // Finishing the video delivers its reward after the offer was declined, and the checks
        // below show that this late reward continues no run.
        if (ads->isShowing()) ads->Finish();
        Frames(2);
        EXPECT_EQ(controller->replayCount, 0);
        EXPECT_EQ(Count("song_revival"), 0);
        EXPECT_FALSE(ui->gameui->activeSelf()) << "the fallen run was not brought back";
        EXPECT_TRUE(results->gameObject()->activeSelf());
        // Closes the results and gives the next case a fresh run to fall in.
        results->Replay();
    }
}

TEST_F(ContinueOffer, ADeclinedOfferLeavesTheInterstitialToTheResultsOnceTheyHaveBeenSeenForAMoment) {
    const std::string folder = std::string(VELMORA_BINARY_DIR) + "/continue-interstitial-test";
    std::filesystem::create_directories(folder);
    auto network = std::make_unique<engine::SimulatedAdvertNetwork>(folder + "/consent.json");
    engine::SimulatedAdvertNetwork* ads = network.get();
    engine::Services::Install(std::move(network));
    ads->SetConsent(true);
    ads->SetReady(true);
    engine::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
    engine::Prefs::SetInt(CONFIG_STRING::TutorialAd, 1);  // adverts allowed
    // AdsTime is static and outlives the test, so its value is kept here and put back at the end.
    const float adsTime = RemoteVariables::AdsTime;
    RemoteVariables::AdsTime = 0;  // and due
    FallWith(20);
    ASSERT_TRUE(offer->gameObject()->activeSelf());
    offer->Cancel();
    ASSERT_TRUE(results->gameObject()->activeSelf());
    EXPECT_FALSE(ads->isShowing()) << "the results show first";
    // The delay is in seconds and the frames run at 60 a second. This stops 10 frames short of it,
    // and the 20 frames that follow end 10 past it, so the advert must start in between.
    Frames(static_cast<int>(results->interstitialDelay * 60) - 10);
    EXPECT_FALSE(ads->isShowing());
    Frames(20);
    EXPECT_TRUE(ads->isShowing());
    EXPECT_EQ(ads->showingKind(), engine::AdKind::Interstitial);
    ads->Finish();
    RemoteVariables::AdsTime = adsTime;
}
