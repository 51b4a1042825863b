/*
 * Drives AdsManager against a simulated advert network and a simulated clock, covering
 * interstitial timing, rewarded videos, the remove-ads purchase and the consent question. A
 * typical test builds the manager, lets Run advance game time, asks for an advert, then ends it by
 * hand through the network and runs a frame so the manager can react. Results are read from the
 * network, the recorded messages and overlay, the analytics events and the AdRewardReceivers
 * callbacks. World objects last until Rebuild, while the network, receivers, recorded messages and
 * stored flags outlive it, so tests that loop over cases reset those they depend on themselves.
 */
#include "game/services/AdsManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "game/data/CONFIG_STRING.h"
#include "game/data/Configuration.h"
#include "game/services/GdprDialog.h"
#include "tests/game/ads/AdsFixture.h"

namespace {

// Searches the recent log by substring. Tests call ClearRecent just before the step under test, so
// that a match can only come from that step.
bool LogMentions(const std::string& part) {
    auto lines = engine::Log::Recent();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

/* ---- interstitials ---- */

TEST_F(AdsTest, AnInterstitialWaitsForMoreThanAdsTimeSinceTheLastAdvert) {
    // AdsTime is 60 here, set by the fixture. The two cases sit one second either side of it, so a
    // request at 59 s is refused and one at 61 s shows.
    struct Case {
        double secondsAfterStart;
        bool shown;
    };
    for (const Case c : {Case{59, false}, Case{61, true}}) {
        SCOPED_TRACE(c.secondsAfterStart);
        // Game time goes back to 0 with a new world, so the seconds of the previous case do not
        // count towards this one.
        Rebuild();
        analytics->events.clear();
        AdsManager* manager = CreateManager();
        Run(c.secondsAfterStart);
        manager->RequestInterstitialVideo();
        EXPECT_EQ(ads->isShowing(), c.shown);
        EXPECT_EQ(analytics->Count("fad_impression"), c.shown ? 1 : 0);
        // Only the case that shows an advert demands anything here: once one has been shown,
        // firstInterstitial must be false. At 59 s the condition holds whatever the flag says.
        EXPECT_FALSE(manager->firstInterstitial() && c.shown);
        if (!c.shown) continue;

        // The advert pauses the game; once it closes the next one waits another full interval.
        EXPECT_EQ(engine::Time::timeScale(), 0.0f);
        // The test has to close the advert itself, and the frame after it gives the manager its
        // turn to restore the time scale. The 59 s and 2 s that follow are counted from this
        // closing, so the second advert comes about 61 s after the first one ended.
        ads->Finish();
        Frame();
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        Run(59);
        manager->RequestInterstitialVideo();
        EXPECT_FALSE(ads->isShowing());
        Run(2);
        manager->RequestInterstitialVideo();
        EXPECT_TRUE(ads->isShowing());
        EXPECT_EQ(manager->lastInterstitialType(), VIDEOREWARD::SKIPABLE_ENDGAME);
    }
}

// A request made after the interval has passed uses up that interval even if no advert is ready.
// The player then waits another AdsTime instead of getting the advert at the next request.
TEST_F(AdsTest, AnInterstitialThatIsNotReadySpendsTheChance) {
    AdsManager* manager = CreateManager();
    ads->SetReady(false);
    Run(61);
    manager->RequestInterstitialVideo();
    EXPECT_FALSE(ads->isShowing());
    // The network is ready again for the second request, so only the restarted interval can hold
    // it back. One failed and one successful load are expected in the analytics.
    ads->SetReady(true);
    Frame();
    manager->RequestInterstitialVideo();
    EXPECT_FALSE(ads->isShowing());  // the interval restarted with the failed request
    EXPECT_EQ(analytics->Count("VideoNoneSkipable_LoadFailed"), 1);
    EXPECT_EQ(analytics->Count("VideoNoneSkipable_Loaded"), 1);
}

// 61 s would be enough for an advert, but pausing and resuming restarts the count. No time passes
// between the two broadcasts, so it is the resume itself that matters and not the length of the
// absence.
TEST_F(AdsTest, ReturningFromTheBackgroundRestartsTheInterval) {
    AdsManager* manager = CreateManager();
    Run(61);
    engine::World::BroadcastApplicationPause(true);
    engine::World::BroadcastApplicationPause(false);
    manager->RequestInterstitialVideo();
    EXPECT_FALSE(ads->isShowing());
}

// Either mark of the purchase is enough by itself to stop interstitials: the setting in
// Configuration or the encrypted flag. Rewarded videos are the player's own choice and still pay
// their diamonds.
TEST_F(AdsTest, WithAdsRemovedNoInterstitialShowsButRewardedVideosStillPay) {
    struct Case {
        const char* how;
        bool configurationFlag;
        bool encryptedFlag;
    };
    for (const Case c :
         {Case{"no-ads setting", true, false}, Case{"encrypted RemoveAds flag", false, true}}) {
        SCOPED_TRACE(c.how);
        // This flag is kept outside the world, so it can be set before Rebuild. The Configuration
        // fields must be set after it, because Rebuild replaces that object, and before
        // CreateManager, whose frame runs Start.
        AdsManager::SetRemoveAds(c.encryptedFlag);
        EXPECT_EQ(AdsManager::IsRemoveAds(), c.encryptedFlag);
        Rebuild();
        config->isNoAds = c.configurationFlag;
        config->diamondsVideoBonus = 20;
        int before = core->GetDiamonds();
        AdsManager* manager = CreateManager();
        // 121 s is more than twice the interval, so a missing interstitial cannot be put down to
        // timing.
        Run(121);
        manager->RequestInterstitialVideo();
        EXPECT_FALSE(ads->isShowing());

        manager->ShowRewardAds(VIDEOREWARD::GETDIAMOND, nullptr, true);
        ASSERT_EQ(ads->showingKind(), engine::AdKind::Rewarded);
        ads->Finish();
        Frame();
        EXPECT_EQ(core->GetDiamonds(), before + 20);
        // Takes the purchase back so that it does not carry over into the next case.
        AdsManager::SetRemoveAds(false);
    }
}

// The purchase is written to both the encrypted store and the progress store, and a starting
// manager copies it from whichever still has it to the other. The test damages one store, then the
// other, and checks both repairs.
TEST_F(AdsTest, TheRemoveAdsPurchaseOutlivesTheLossOfEitherStore) {
    // SetUp leaves the encrypted store closed. Opening it on the test's folder gives it a real
    // file that can be damaged and read again.
    ASSERT_TRUE(engine::EncryptedPrefs::Open(folder));
    config->AddNoAds();
    EXPECT_TRUE(AdsManager::IsRemoveAds());
    EXPECT_EQ(engine::Prefs::GetInt(CONFIG_STRING::NoAds), 1);

    // The encrypted file is damaged: the progress store still knows of the purchase.
    engine::EncryptedPrefs::Close();
    std::ofstream(engine::EncryptedPrefs::StorePath(folder), std::ios::trunc) << "scribbled over";
    // Opening a damaged file still succeeds, but the store comes up without the flag. The repair
    // therefore has to come from the manager's start and not from Open.
    ASSERT_TRUE(engine::EncryptedPrefs::Open(folder));
    EXPECT_FALSE(AdsManager::IsRemoveAds());
    engine::Log::ClearRecent();
    Rebuild();
    CreateManager();
    EXPECT_TRUE(AdsManager::IsRemoveAds());
    EXPECT_TRUE(LogMentions("missing from the encrypted store, which was damaged"));
    // Closing and reopening reads the flag back from disk, which shows that the repair was saved
    // and not just held in memory.
    engine::EncryptedPrefs::Close();
    ASSERT_TRUE(engine::EncryptedPrefs::Open(folder));
    EXPECT_TRUE(AdsManager::IsRemoveAds());

    // The progress store lost it (restored from an older copy): the encrypted store brings it back.
    engine::Prefs::DeleteKey(CONFIG_STRING::NoAds);
    engine::Log::ClearRecent();
    // The new Configuration reads the progress store, where the key is now gone, so isNoAds starts
    // out false. Creating the manager must set both the field and the stored value again.
    Rebuild();
    EXPECT_FALSE(config->isNoAds);
    CreateManager();
    EXPECT_TRUE(config->isNoAds);
    EXPECT_EQ(engine::Prefs::GetInt(CONFIG_STRING::NoAds), 1);
    EXPECT_TRUE(LogMentions("missing from the progress store"));
    AdsManager::SetRemoveAds(false);
}

/* ---- rewarded videos ---- */

TEST_F(AdsTest, AVideoThatIsNotReadyWaitsThreeSecondsBehindTheOverlayThenRetriesOnce) {
    // With its last argument true, ShowRewardAds covers the screen for 3 s and then tries once
    // more. A video that becomes ready earlier does not cut the wait short: ready at 1.5 s, it is
    // still hidden at 2.9 s and shows by 3.1 s.
    struct Case {
        const char* name;
        double readyAfter;  // < 0: never ready
        bool videoShown;
    };
    for (const Case c : {Case{"ready during the wait", 1.5, true}, Case{"still none", -1, false}}) {
        SCOPED_TRACE(c.name);
        Rebuild();
        RecordedMessage::shown.clear();
        // Assigning a new value resets the counters in place. The object keeps its address, so the
        // pointer given to IBlockingOverlay::SetCurrent in SetUp remains valid.
        overlay = RecordedOverlay();
        // The first case ends with its video still open. A new network starts the next one without
        // it, and must be in place before the manager is created.
        InstallNetwork();
        AdsManager* manager = CreateManager();
        ads->SetReady(false);
        Frame();
        manager->ShowRewardAds(VIDEOREWARD::UNLOCKBALL, nullptr, true);
        EXPECT_TRUE(overlay.visible);
        EXPECT_TRUE(manager->waitingForVideo());
        if (c.readyAfter >= 0) {
            Run(c.readyAfter);
            ads->SetReady(true);
        }
        // Brings the total to 2.9 s in both cases: 1.5 + 1.4 when the video becomes ready, 0 + 2.9
        // when it never does, since the negative marker is clamped to 0.
        Run(2.9 - std::max(0.0, c.readyAfter));
        EXPECT_TRUE(overlay.visible) << "still inside the 3 s wait";
        EXPECT_FALSE(ads->isShowing());
        Run(0.2);
        EXPECT_FALSE(overlay.visible);
        // A count of one shows that the retry does not raise the overlay a second time.
        EXPECT_EQ(overlay.shows, 1);
        EXPECT_EQ(ads->isShowing(), c.videoShown);
        std::vector<std::string> expected;
        if (!c.videoShown) expected = {"REWARD_VIDEO_UNAVAILABLE"};
        EXPECT_EQ(messages(), expected);
    }
}

// With the last argument false there is no overlay and no retry. The message must be there when
// ShowRewardAds returns, as no frame runs before the check.
TEST_F(AdsTest, AVideoThatIsNotReadyWithoutWaitingSaysSoAtOnce) {
    AdsManager* manager = CreateManager();
    ads->SetReady(false);
    Frame();
    manager->ShowRewardAds(VIDEOREWARD::GETDIAMOND, nullptr, false);
    EXPECT_EQ(messages(), std::vector<std::string>{"REWARD_VIDEO_UNAVAILABLE"});
    EXPECT_EQ(overlay.shows, 0);
    EXPECT_FALSE(manager->waitingForVideo());
}

// Each way a rewarded video can end has its own result. Finishing pays once without a message,
// skipping shows a message and calls continueCancel, and failing shows the network's reason
// without that call. Time scale and home music come back in all three.
TEST_F(AdsTest, AWatchedVideoPaysOnceAndAnUnwatchedOneNever) {
    struct Case {
        const char* ending;
        int rewards;
        std::vector<std::string> messages;
        int continueCancels;
    };
    const Case cases[] = {
        {"finish", 1, {}, 0},
        {"skip", 0, {"Rewared video was skipped!"}, 1},
        {"fail", 0, {"VideoError: no fill today"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ending);
        RecordedMessage::shown.clear();
        analytics->events.clear();
        int rewards = 0, cancels = 0, musicStops = 0, musicResumes = 0;
        AdRewardReceivers::ballListUnlock = [&] { ++rewards; };
        AdRewardReceivers::continueCancel = [&] { ++cancels; };
        AdRewardReceivers::homeMusicStop = [&] { ++musicStops; };
        AdRewardReceivers::homeMusicResume = [&] { ++musicResumes; };
        Rebuild();
        // With 30 s before the video and 1 s after it, a request comes at 31 s. That is past the
        // interval of 30 unless the paid video restarted it, in which case only about 1 s has gone
        // by.
        RemoteVariables::AdsTime = 30;
        AdsManager* manager = CreateManager();
        Run(30);
        manager->ShowRewardAds(VIDEOREWARD::UNLOCKBALL, nullptr, true);
        ASSERT_TRUE(ads->isShowing());
        EXPECT_EQ(engine::Time::timeScale(), 0.0f);
        EXPECT_EQ(musicStops, 1);
        std::string ending = c.ending;
        if (ending == "finish") ads->Finish();
        if (ending == "skip") ads->Skip();
        if (ending == "fail") ads->Fail("no fill today");
        Run(1);
        EXPECT_EQ(rewards, c.rewards);
        EXPECT_EQ(messages(), c.messages);
        EXPECT_EQ(cancels, c.continueCancels);
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        EXPECT_EQ(musicResumes, 1);
        EXPECT_EQ(analytics->Count("rad_finish"), c.rewards);
        // A paid video restarts the interstitial interval; an unpaid one does not.
        manager->RequestInterstitialVideo();
        EXPECT_EQ(ads->isShowing(), c.rewards == 0) << "interstitial after 31 s with AdsTime 30";
        // The cases share one network, so an interstitial left open here would still be showing
        // when the next case asks for its video.
        if (ads->isShowing()) ads->Finish();
        Frame();
        // The callbacks hold references to this iteration's counters and must be removed before
        // those go out of scope.
        AdRewardReceivers::Clear();
    }
}

// Only the shop's callback is set, the others being empty since SetUp. Paying must therefore raise
// the shop's bonus once and cope with screens that are not there.
TEST_F(AdsTest, ADiamondVideoFromTheShopPaysTheBonusAndGrowsOnlyTheOpenScreensBonus) {
    config->diamondsVideoBonus = 25;
    int shopGrows = 0;
    AdRewardReceivers::shopIncreaseBonus = [&] { ++shopGrows; };
    AdsManager* manager = CreateManager();
    int before = core->GetDiamonds();
    manager->ShowRewardAds(VIDEOREWARD::GETDIAMOND, nullptr, true);
    ads->Finish();
    Run(1);
    EXPECT_EQ(core->GetDiamonds(), before + 25);
    EXPECT_EQ(shopGrows, 1);
    const SentEvent* income = analytics->Last("currency_income");
    ASSERT_NE(income, nullptr);
    EXPECT_EQ(income->Param("item_source"), "VIDEO");
    EXPECT_EQ(income->Param("item_value"), "25");
}

// The free-video popup counts as open when freeVideoCompleted is set, and it then takes the ball,
// theme and song rewards ahead of the lists. SKIPABLE pays nobody, even with the popup open.
TEST_F(AdsTest, AnOpenFreeVideoPopupTakesTheUnlockRewardsBeforeTheCollections) {
    struct Case {
        VIDEOREWARD type;
        bool freeVideoOpen;
        const char* receiver;
    };
    const Case cases[] = {
        {VIDEOREWARD::UNLOCKBALL, true, "freeVideo"},     {VIDEOREWARD::UNLOCKBALL, false, "balls"},
        {VIDEOREWARD::UNLOCKTHEME, true, "freeVideo"},    {VIDEOREWARD::UNLOCKTHEME, false, "themes"},
        {VIDEOREWARD::UNLOCKSONG, true, "freeVideo"},     {VIDEOREWARD::UNLOCKSONG, false, "songRow"},
        {VIDEOREWARD::UPLOADSONG, false, "fileSelector"}, {VIDEOREWARD::SKIPABLE, true, ""},
    };
    AdsManager* manager = CreateManager();
    engine::GameObject* row = engine::GameObject::Create("SongRow");
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.type) + (c.freeVideoOpen ? " with the free-video popup" : ""));
        std::vector<std::string> got;
        if (c.freeVideoOpen) AdRewardReceivers::freeVideoCompleted = [&] { got.push_back("freeVideo"); };
        // The list receivers are set in every case, so a reward that goes to the wrong one, or to
        // two at once, shows up in got.
        AdRewardReceivers::ballListUnlock = [&] { got.push_back("balls"); };
        AdRewardReceivers::themeListUnlock = [&] { got.push_back("themes"); };
        AdRewardReceivers::songListOpenSong = [&](engine::GameObject* src) {
            // The row passed to ShowRewardAds must arrive here unchanged. A different object is
            // recorded under another name, which fails the comparison.
            got.push_back(src == row ? "songRow" : "otherRow");
        };
        AdRewardReceivers::songListShowFileSelector = [&](float delay) {
            got.push_back(delay == 0.3f ? "fileSelector" : "fileSelector?");
        };
        manager->ShowRewardAds(c.type, row, true);
        ads->Finish();
        Frame();
        std::vector<std::string> expected;
        if (*c.receiver) expected.push_back(c.receiver);
        EXPECT_EQ(got, expected);
        AdRewardReceivers::Clear();
    }
}

/* ---- consent ---- */

TEST_F(AdsTest, ConsentIsAskedOnceAndStoredWithTheAnswer) {
    // The answer is kept in consent.json, and the network is not initialized until there is one.
    // Each case starts without the file, answers with one button, then restarts to see that the
    // answer is found.
    struct Case {
        const char* button;
        engine::AdConsent stored;
    };
    for (const Case c :
         {Case{"Accept", engine::AdConsent::Given}, Case{"Decline", engine::AdConsent::Refused}}) {
        SCOPED_TRACE(c.button);
        // The file must go before InstallNetwork, because a new network reads it and would already
        // know the answer of the previous case.
        std::filesystem::remove(folder + "/consent.json");
        Rebuild();
        InstallNetwork();
        AdsManager* manager = CreateManager();
        ASSERT_TRUE(manager->GDPR);
        EXPECT_TRUE(manager->GDPR->activeSelf());
        EXPECT_FALSE(ads->initialized());

        auto* dialog = manager->GDPR->GetComponent<GdprDialog>();
        ASSERT_NE(dialog, nullptr);
        // The back key stops at the question: it neither answers it nor reaches the screen behind.
        EXPECT_TRUE(Configuration::HandleBackKey());
        Frame();
        EXPECT_TRUE(manager->GDPR->activeSelf());
        EXPECT_FALSE(ads->initialized());
        (std::string(c.button) == "Accept" ? dialog->acceptButton : dialog->declineButton)->Press();
        EXPECT_FALSE(manager->GDPR->activeSelf());
        EXPECT_TRUE(ads->initialized());
        EXPECT_EQ(ads->consent(), c.stored);

        // The next start reads the answer and does not ask again.
        Rebuild();
        InstallNetwork();
        // Checked before a manager exists, so the value can only have come from the file.
        EXPECT_EQ(ads->consent(), c.stored);
        manager = CreateManager();
        EXPECT_TRUE(ads->initialized());
        // Both outcomes are accepted: a dialog that was never made, and one that exists but is
        // hidden.
        EXPECT_TRUE(!manager->GDPR || !manager->GDPR->activeSelf());
    }
}

// The first manager stays as the instance and its object is persistent. The frame gives the second
// one time to go, after which a search by name finds the first one's object.
TEST_F(AdsTest, ASecondManagerRemovesItself) {
    AdsManager* first = CreateManager();
    auto* second = engine::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
    Frame();
    EXPECT_EQ(AdsManager::instance, first);
    EXPECT_EQ(engine::GameObject::Find("AdsManager"), first->gameObject());
    (void)second;
    EXPECT_TRUE(first->gameObject()->persistent());
    EXPECT_EQ(first->GetBannerStatus(), BANNER_STATUS::FAILED);
}

}  // namespace
