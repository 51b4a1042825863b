/*
 * Runs the advert and store cards against simulated services, with real frames and queued pointer
 * input. A test starts an advert or a purchase on the service and runs a frame so that the card
 * appears. It then closes the card by tap, back key or the service itself, and runs another frame
 * before checking what was reported. World, input, frame hooks and services are shared by the
 * whole process, so SetUp clears what earlier tests left and TearDown clears again. A full-screen
 * game button and extra back steps lie under the cards to catch input that gets past them.
 */
#include "app/cards/ServiceCards.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/cards/AdvertCard.h"
#include "app/cards/StoreCard.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThread.h"
#include "engine/core/Routine.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/services/Services.h"
#include "engine/services/SimulatedAdvertNetwork.h"
#include "engine/services/SimulatedStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDriverCommands.h"
#include "game/data/Configuration.h"

using namespace engine;

namespace {

// A headless frame loop with a simulated 3-second advert network, a simulated store with two
// products, a game screen with a button under the cards, and the cards themselves.
class ServiceCardsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        World::Clear();
        Routines::Clear();
        Time::Reset();
        Input::Reset();
        MainThread::Drain();
        // The hooks are cleared before the two below are added, as clearing later would drop them
        // and leave the input queue and the advert's countdown without their per-frame calls.
        FrameLoop::ClearHooks();
        FrameLoop::AddHook(FramePhase::Input, "input", [] { Input::BeginFrame(); });
        // The countdown moves after the frame is drawn, and by unscaled time, so the game's time
        // scale has no part in it.
        FrameLoop::AddHook(FramePhase::EndOfFrame, "adverts",
                           [] { Services::adverts().Update(Time::unscaledDeltaTime()); });
        Screen::SetSize(540, 960);

        auto folder = std::filesystem::path(VELMORA_BINARY_DIR) / "test-cards";
        std::filesystem::create_directories(folder);
        auto ads = std::make_unique<SimulatedAdvertNetwork>((folder / "ads_consent.json").string(), 3.0f);
        // The plain pointer is taken before the move, which leaves `ads` empty. Services owns the
        // network from then on, and the store below is handled the same way.
        ads_ = ads.get();
        Services::Install(std::move(ads));
        auto store = std::make_unique<SimulatedStore>();
        store->AddProduct({"diamond2", "$1.99"});
        store->AddProduct({"removeads", "$2.99"});
        store_ = store.get();
        Services::Install(std::move(store));

        {
            BuildScope scope;
            GameObject* screen = GameObject::Create("Game");
            screen->AddComponent<RectTransform>();
            screen->AddComponent<Canvas>();
            gameButton_ = GameObject::Create("Play", &screen->transform());
            // Stretched over the whole screen, the button lies under every point of a card, so a
            // tap that falls through anywhere shows up in gameClicks_.
            gameButton_->AddComponent<RectTransform>()->Stretch();
            gameButton_->AddComponent<Image>();
            gameButton_->AddComponent<Button>()->onClick.AddListener([this] { ++gameClicks_; });
        }
        cards_ = ServiceCards::Create();
        Frames(1);
    }
    void TearDown() override {
        World::Clear();
        FrameLoop::ClearHooks();
        // Work still queued may hold a pointer to this fixture, so it must not be left for the
        // next test to run.
        MainThread::Drain();
        Services::ResetForTests();
    }

    // Each frame is a sixtieth of a second: 30 frames are half a second, and 180 are the whole
    // 3-second advert.
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) FrameLoop::Frame(1.0 / 60);
    }

    // A press and release at the centre of `o` through the input queue, as a player's mouse does.
    static void Tap(GameObject* o) {
        // Press and release each get a frame of their own, so a tap also moves a running advert on
        // by two frames. The object needs a RectTransform.
        Vec2 at = o->GetComponent<RectTransform>()->screenRect().center();
        Input::QueuePointerDown(at);
        Frames(1);
        Input::QueuePointerUp(at);
        Frames(1);
    }

    GameObject* Find(const std::string& path) { return UiDriverCommands::FindAny(path); }
    // The path must lead to an existing object with a Text, as neither lookup is checked.
    std::string TextOf(const std::string& path) { return Find(path)->GetComponent<Text>()->text; }
    GameObject* advertCard() { return cards_->advertCard()->gameObject(); }
    GameObject* storeCard() { return cards_->storeCard()->gameObject(); }

    SimulatedAdvertNetwork* ads_ = nullptr;
    SimulatedStore* store_ = nullptr;
    ServiceCards* cards_ = nullptr;
    GameObject* gameButton_ = nullptr;
    int gameClicks_ = 0;
    std::vector<std::string> seen_;
};

TEST_F(ServiceCardsTest, TheCardsLiveOnAPersistentCanvasAboveTheGameAndStartHidden) {
    auto* canvas = cards_->GetComponent<Canvas>();
    ASSERT_NE(canvas, nullptr);
    // The last canvas in sorted order is the one on top.
    EXPECT_EQ(Canvas::AllSorted().back(), canvas);
    EXPECT_TRUE(cards_->gameObject()->persistent());
    EXPECT_FALSE(advertCard()->activeSelf());
    EXPECT_FALSE(storeCard()->activeSelf());
    Tap(gameButton_);
    EXPECT_EQ(gameClicks_, 1) << "a hidden card lets the game take the pointer";
}

TEST_F(ServiceCardsTest, ARewardedVideoShowsACountdownThatFollowsTheNetwork) {
    // What a player sees is the card at the moment the frame is drawn.
    std::string drawn;
    // Starting at -1, a value no running countdown has, keeps a hook that never ran from passing
    // the checks.
    float remainingWhenDrawn = -1.0f;
    float ringWhenDrawn = -1.0f;
    // The hook writes to this test's locals and stays registered until TearDown, so no frame may
    // run between the end of the test body and ClearHooks.
    FrameLoop::AddHook(FramePhase::Draw, "look", [&] {
        drawn = TextOf("ServiceCards/AdvertCard/Panel/Countdown");
        remainingWhenDrawn = ads_->remainingSeconds();
        ringWhenDrawn = Find("ServiceCards/AdvertCard/Panel/Ring")->GetComponent<Image>()->fillAmount;
    });
    ads_->ShowRewarded([this](bool watched) { seen_.push_back(watched ? "watched" : "not watched"); });
    Frames(1);
    ASSERT_TRUE(advertCard()->activeInHierarchy());
    EXPECT_EQ(TextOf("ServiceCards/AdvertCard/Panel/Title"), "Rewarded video");
    // The first frame is drawn before the network's first update, so the full 3 seconds and a full
    // ring are still showing.
    EXPECT_EQ(drawn, "3");
    EXPECT_FLOAT_EQ(ringWhenDrawn, 1.0f);

    struct Step {
        int frames;
        const char* countdown;
    };
    // The steps add up after that first frame: 30 frames leave 2.5 s, shown as 3; 90 leave 1.5 s,
    // shown as 2; 150 leave 0.5 s, shown as 1; 190 are past the end and show 0. Seconds are thus
    // rounded up, and 0 appears only when the time is over.
    for (Step step : {Step{30, "3"}, Step{60, "2"}, Step{60, "1"}, Step{40, "0"}}) {
        Frames(step.frames);
        EXPECT_EQ(drawn, step.countdown) << remainingWhenDrawn;
        EXPECT_EQ(drawn, AdvertCard::CountdownText(remainingWhenDrawn));
        EXPECT_NEAR(ringWhenDrawn, remainingWhenDrawn / 3.0f, 1e-4f) << "the ring empties with the seconds";
    }
    EXPECT_TRUE(advertCard()->activeSelf()) << "the card waits for the player to close it";
    EXPECT_TRUE(seen_.empty());
}

TEST_F(ServiceCardsTest, ClosingARewardedVideoEarlyIsASkipAndAfterTheCountdownAWatch) {
    struct Case {
        int framesBeforeClose;
        const char* reported;
        const char* event;
        bool backKey;  // closed by the back key instead of the card's button
    };
    // Below the card, a game screen that would take the back key.
    int gameBackKeys = 0;
    // The step counts its calls and returns true each time, so a key that gets this far is taken
    // here. It refers to a local of this test and has to be removed before the test ends.
    const int gameStep = Configuration::AddBackStep(BackStep::GameScene, [&] { return ++gameBackKeys > 0; });
    for (Case c : {Case{30, "not watched", "skipped", false}, Case{200, "watched", "ended", false},
                   Case{30, "not watched", "skipped", true}, Case{200, "watched", "ended", true}}) {
        SCOPED_TRACE(std::string(c.reported) + (c.backKey ? " by the back key" : " by the button"));
        seen_.clear();
        AdvertEvents events;
        events.rewardedEnded = [this] { seen_.push_back("ended"); };
        events.rewardedSkipped = [this] { seen_.push_back("skipped"); };
        ads_->SetEvents(events);
        ads_->ShowRewarded([this](bool watched) { seen_.push_back(watched ? "watched" : "not watched"); });
        Frames(c.framesBeforeClose);
        ASSERT_TRUE(advertCard()->activeInHierarchy());
        // Only the 200-frame cases outlast the 180 frames of the video; after 30 frames 2.5 s are
        // left and closing counts as a skip.
        if (c.framesBeforeClose > 180) {
            EXPECT_EQ(TextOf("ServiceCards/AdvertCard/Panel/Countdown"), "0");
        }

        if (c.backKey)
            EXPECT_TRUE(Configuration::HandleBackKey());
        else
            Tap(Find("ServiceCards/AdvertCard/Panel/Close"));
        Frames(1);  // the network reports on the main thread
        EXPECT_FALSE(advertCard()->activeSelf());
        EXPECT_FALSE(ads_->isShowing());
        // The whole list is compared, so the event must come before the caller's callback, and
        // each exactly once.
        EXPECT_EQ(seen_, (std::vector<std::string>{c.event, c.reported}));
        EXPECT_EQ(gameBackKeys, 0) << "the key was the card's";
    }
    EXPECT_EQ(gameClicks_, 0) << "no tap on the card reached the game under it";
    EXPECT_TRUE(Configuration::HandleBackKey());
    EXPECT_EQ(gameBackKeys, 1) << "with no advert showing the key goes on to the game";
    Configuration::RemoveBackStep(gameStep);
}

TEST_F(ServiceCardsTest, TheBackdropSwallowsTapsAndAnInterstitialClosesWithItsCallback) {
    bool closed = false;
    ads_->ShowInterstitial([&] { closed = true; });
    Frames(1);
    EXPECT_EQ(TextOf("ServiceCards/AdvertCard/Panel/Title"), "Advertisement");
    Tap(advertCard());  // the middle of the screen: the panel, over the game's full-screen button
    Input::QueuePointerDown({5, 5});  // a corner: only the backdrop covers the game there
    Frames(1);
    Input::QueuePointerUp({5, 5});
    Frames(1);
    EXPECT_EQ(gameClicks_, 0);
    // Neither tap closed the advert: only the Close button does, not the panel or the backdrop.
    EXPECT_TRUE(ads_->isShowing());

    Tap(Find("ServiceCards/AdvertCard/Panel/Close"));
    Frames(1);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(advertCard()->activeSelf());
    Tap(gameButton_);
    EXPECT_EQ(gameClicks_, 1) << "the game takes the pointer again";
}

TEST_F(ServiceCardsTest, ADriverFinishHidesTheCardWithoutAClick) {
    ads_->ShowRewarded(nullptr);
    Frames(1);
    ASSERT_TRUE(advertCard()->activeSelf());
    // The advert is ended at the network, with no input to the card, so the card has to follow the
    // network's state. The null callback given above must be accepted as well.
    ads_->Finish();
    Frames(1);
    EXPECT_FALSE(advertCard()->activeSelf());
}

TEST_F(ServiceCardsTest, APurchaseShowsItsCardAndBuyCompletesItWhileCancelOrTheBackKeyCancelsIt) {
    struct Case {
        const char* product;
        const char* name;
        const char* price;
        // The name of the button to tap; an empty one stands for the back key.
        const char* button;
        PurchaseResult result;
    };
    // The back key is the card's before the game's screens, and cancels as "Cancel" does.
    int gameBackKeys = 0;
    // This step is registered as Shop where the advert test uses GameScene, so between them the
    // cards are shown to come before both kinds.
    const int gameStep = Configuration::AddBackStep(BackStep::Shop, [&] { return ++gameBackKeys > 0; });
    for (Case c : {Case{"diamond2", "Diamond 2", "$1.99", "Buy", PurchaseResult::Completed},
                   Case{"removeads", "Removeads", "$2.99", "Cancel", PurchaseResult::Cancelled},
                   Case{"diamond2", "Diamond 2", "$1.99", "", PurchaseResult::Cancelled}}) {
        SCOPED_TRACE(c.button);
        std::vector<std::pair<std::string, PurchaseResult>> results;
        store_->Purchase(c.product,
                         [&](const std::string& id, PurchaseResult r) { results.emplace_back(id, r); });
        Frames(1);
        ASSERT_TRUE(storeCard()->activeInHierarchy());
        EXPECT_FALSE(advertCard()->activeSelf());
        EXPECT_EQ(TextOf("ServiceCards/StoreCard/Panel/Product"), c.name);
        EXPECT_EQ(TextOf("ServiceCards/StoreCard/Panel/Price"), c.price);

        if (*c.button)
            Tap(Find(std::string("ServiceCards/StoreCard/Panel/") + c.button));
        else
            EXPECT_TRUE(Configuration::HandleBackKey());
        Frames(1);
        EXPECT_FALSE(storeCard()->activeSelf());
        EXPECT_FALSE(store_->isPending());
        // Exactly one answer per purchase. The callback fills a list local to this round, so the
        // answer has to arrive before the round ends.
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0].first, c.product);
        EXPECT_EQ(results[0].second, c.result);
    }
    EXPECT_EQ(gameClicks_, 0);
    EXPECT_EQ(gameBackKeys, 0) << "the key was the card's";
    EXPECT_TRUE(Configuration::HandleBackKey());
    EXPECT_EQ(gameBackKeys, 1) << "with no purchase waiting the key goes on to the screens";
    // The step refers to the local counter above and must not outlive it.
    Configuration::RemoveBackStep(gameStep);
}

TEST(StoreCard, ProductIdsReadAsNames) {
    struct Case {
        const char* id;
        const char* name;
    };
    // Underscores, dots and hyphens become spaces, a number is split from the letters before it,
    // and each word gets a capital. "removeads" has nothing to split at and stays one word, while
    // "pack-3" gets a single space, not one for the hyphen and another for the digit. An empty id
    // gives an empty name.
    for (Case c : {Case{"diamond1", "Diamond 1"}, Case{"remove_ads", "Remove Ads"},
                   Case{"removeads", "Removeads"}, Case{"com.game.pack-3", "Com Game Pack 3"}, Case{"", ""}})
        EXPECT_EQ(StoreCard::ProductName(c.id), c.name) << c.id;
}

}  // namespace
