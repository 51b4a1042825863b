/*
 * Follows diamonds from a simulated store or a finished video to the balance, and checks that each
 * purchase pays once. Buy, or PurchasePackage followed by the store's Complete, starts the path;
 * the completion is handled in a later frame, so tests step one before they read the balance.
 * Credited transactions are kept in the same settings as the balance. Tests of a restart therefore
 * open a settings file, close and reopen it, rebuild the components and install the store again.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/services/ShopPacks.h"
#include "game/ui/ingame/TopBar.h"
#include "game/ui/ingame/TopBarLayout.h"
#include "game/ui/shop/AdsPurchase.h"
#include "tests/game/shop/ShopFixture.h"

namespace {

TEST_F(ShopTest, ACompletedTransactionPaysOnceHoweverOftenTheStoreReportsIt) {
    // A real settings file, so that the balance and the credited transactions survive the close
    // and reopen below. Rebuild follows so that the components work from it.
    ASSERT_TRUE(engine::Prefs::Open(folder + "/settings.db"));
    Rebuild();
    core->SetDiamonds(100);
    InstallStore();
    OpenShop();
    const std::string transaction = Buy(3);
    // The pack adds 1,200 diamonds to the 100 set above.
    EXPECT_EQ(balance(), 1300);
    EXPECT_EQ(messages(), std::vector<std::string>{"Purchase complete.\nThank you!"});

    store->Replay();            // a second callback
    store->RestorePurchases();  // a restore
    Frame();
    EXPECT_EQ(balance(), 1300);

    // A restart before the store heard that the purchase was taken: it reports it again.
    engine::Prefs::Close();
    ASSERT_TRUE(engine::Prefs::Open(folder + "/settings.db"));
    Rebuild();
    InstallStore();
    EXPECT_EQ(balance(), 1300);
    // The same product and transaction as before the restart: the stored record, not anything in
    // memory, has to recognise it.
    store->Replay(InAppPurchaser::kProductIDP3, transaction);
    Frame();
    EXPECT_EQ(balance(), 1300);
    EXPECT_TRUE(InAppPurchaser::IsCredited(transaction));

    // Another transaction of the same pack pays again.
    OpenShop();
    Buy(3);
    // 1,300 + 1,200 = 2,500: payment is refused per transaction, not per product.
    EXPECT_EQ(balance(), 2500);
    engine::Prefs::Close();
}

TEST_F(ShopTest, APurchaseIsStoredWithItsTransactionWhileTheBalanceStillFlashes) {
    ASSERT_TRUE(engine::Prefs::Open(folder + "/settings.db"));
    Rebuild();
    core->SetDiamonds(100);
    InstallStore();
    TopBar* bar = BuildTopBar(&Panel()->transform(), TopBarMode::Home);
    Frame();
    OpenShop();
    // Bought step by step so that the test can stop one frame after the completion, in the middle
    // of the flash.
    Shop::instance->PurchasePackage(3);
    store->Complete();
    Frame();  // the completion arrives; the bar's 0.4 s flash has just begun
    EXPECT_TRUE(bar->diamondPlusText->gameObject()->activeInHierarchy());
    // The label lags on purpose: it still reads 100 while the balance is already 1,300. Reading
    // the label instead of the balance would miss the payment.
    EXPECT_EQ(bar->diamiondText->text, "100");
    EXPECT_EQ(balance(), 1300);

    // The app is closed before the flash ends; the store still has the transaction as credited.
    const std::string transaction = store->lastTransaction();
    engine::Prefs::Close();
    ASSERT_TRUE(engine::Prefs::Open(folder + "/settings.db"));
    Rebuild();
    InstallStore();
    // The payment was stored before the animation ended, so closing the app early loses nothing,
    // and the replay below adds nothing.
    EXPECT_EQ(balance(), 1300);
    store->Replay(InAppPurchaser::kProductIDP3, transaction);
    Frame();
    EXPECT_EQ(balance(), 1300);
    engine::Prefs::Close();
}

TEST_F(ShopTest, OnlyACompletionOfAKnownProductWithATransactionIdPays) {
    OpenShop();
    engine::Log::ClearRecent();
    Shop::instance->PurchasePackage(2);
    Frame();
    EXPECT_EQ(balance(), 100) << "pending";
    store->Cancel();
    Frame();
    EXPECT_EQ(balance(), 100) << "cancelled";
    Shop::instance->PurchasePackage(2);
    Shop::instance->PurchasePackage(4);  // refused while the first is pending: fails
    Frame();
    EXPECT_TRUE(Logged("InAppPurchaser: the purchase of diamond3 failed"));
    EXPECT_EQ(balance(), 100) << "failed";

    struct Case {
        const char* product;
        std::string transaction;
    };
    // One case for each reason to refuse: a product that is not sold, an empty transaction id, an
    // id with a comma, and one of 200 characters. The last three name a real product, so only the
    // id can be at fault.
    for (const Case& c : {Case{"gems9", "t-1"}, Case{"diamond1", ""}, Case{"diamond1", "a,b"},
                          Case{"diamond1", std::string(200, 'x')}}) {
        SCOPED_TRACE(c.product + (" " + c.transaction));
        store->Replay(c.product, c.transaction);
        Frame();
        EXPECT_EQ(balance(), 100);
    }
    EXPECT_TRUE(Logged("unknown product \"gems9\" pays nothing"));
    EXPECT_TRUE(messages().empty());
}

// A product the shop does not sell (one withdrawn since it was bought) credits nothing, and the store
// hears once that it was taken, so it is not reported again at every later start.
TEST_F(ShopTest, AnUnfinishedPurchaseOfAnUnknownProductIsFinishedOnceWithNothingCredited) {
    const std::string kept = folder + "/store_unfinished.json";
    std::ofstream(kept) << R"({"unfinished":[{"product":"gems9","transaction":"t-old"}]})";
    // Both starts read the same file. The first finishes the entry, so the second must find
    // nothing left to report.
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        engine::Log::ClearRecent();
        auto simulated = std::make_unique<engine::SimulatedStore>(kept);
        // Kept before the store is moved into the services, which own it from then on; the pointer
        // only looks at it.
        engine::SimulatedStore* restarted = simulated.get();
        engine::Services::Install(std::move(simulated));
        // The old purchaser goes first, and the frame lets that take effect, so the new one alone
        // meets the installed store, as after a real start.
        engine::Destroy(purchaser->gameObject());
        Frame();
        purchaser = engine::GameObject::Create("InAppPurchaser")->AddComponent<InAppPurchaser>();
        Frame();
        EXPECT_EQ(balance(), 100);
        EXPECT_TRUE(restarted->unfinished().empty());
        EXPECT_EQ(Logged("unknown product \"gems9\" pays nothing"), start == 0) << "reported once only";
    }
    EXPECT_TRUE(messages().empty());
}

TEST_F(ShopTest, APackPaysTheAmountOfThePackTableWhateverItsLabelShows) {
    OpenShop();
    int expected = balance();
    for (const ShopPack& pack : ShopPacks::All()) {
        // Packs without diamonds would leave the balance unchanged, so they are left out here.
        if (pack.diamonds == 0) continue;
        SCOPED_TRACE(pack.id);
        EXPECT_EQ(Label(pack.id)->text, ShopPacks::Label(pack.diamonds));
        Label(pack.id)->text = "+1";  // a label changed for display pays no differently
        Buy(pack.id);
        expected += pack.diamonds;
        EXPECT_EQ(balance(), expected);
    }
    EXPECT_EQ(ShopPacks::Label(1200), "+1,200");
    EXPECT_EQ(ShopPacks::Label(500), "+500");
}

TEST_F(ShopTest, AfterTheRemoveAdsPurchaseThePacksMoveUpIntoItsPlace) {
    auto positions = [this] {
        std::vector<engine::Vec2> out;
        // Pack ids start at 1 and the list at 0, so pack `id` is at index id - 1.
        for (int id = 1; id <= 5; ++id)
            out.push_back(Shop::instance->Package(id)->gameObject()->GetComponent<engine::RectTransform>()
                              ->anchoredPosition());
        return out;
    };
    OpenShop();
    const std::vector<engine::Vec2> before = positions();
    Buy(ShopPacks::kRemoveAds);
    EXPECT_TRUE(config->isNoAds);
    EXPECT_EQ(balance(), 100);
    EXPECT_FALSE(Shop::instance->Package(1)->gameObject()->activeSelf());
    // Index 1 is pack 2, which now stands where pack 1 stood.
    EXPECT_EQ(positions()[1], before[0]);

    Shop::instance->StartHidePopup();
    // Long enough for the popup to hide and be destroyed. The next opening then builds a new shop,
    // which has to place the packs from the stored purchase and not from a move made earlier.
    Run(1);
    ASSERT_EQ(Shop::instance, nullptr);
    OpenShop();
    const std::vector<engine::Vec2> after = positions();
    EXPECT_FALSE(Shop::instance->Package(1)->gameObject()->activeSelf());
    for (int id = 2; id <= 5; ++id) {
        SCOPED_TRACE(id);
        // Pack 2 takes the first place with an offset of 0, and pack 5 sits three rows below it.
        EXPECT_EQ(after[id - 1], before[0] - engine::Vec2(0, ShopLayout::kRowSpacing * (id - 2)));
    }
}

TEST_F(ShopTest, TheVideoRewardPaysThenClimbsByFiveToFortyThenStartsOver) {
    RemoteVariables::DiamondsVideoBonus = 20;
    config->diamondsVideoBonus = 35;
    AdsManager* manager = CreateManager();
    ASSERT_NE(manager, nullptr);
    OpenShop();
    EXPECT_EQ(Label(0)->text, "+35");
    struct Step {
        int paid;
        int next;
    };
    // The reward shown is the one paid, and 5 is added for the next: 35 leads to 40. After 40 it
    // returns to the base of 20, which then leads to 25.
    for (const Step s : {Step{35, 40}, Step{40, 20}, Step{20, 25}}) {
        SCOPED_TRACE(s.paid);
        const int before = balance();
        Shop::instance->ShowAds();
        ads->Finish();
        Frame();
        EXPECT_EQ(balance(), before + s.paid);
        EXPECT_EQ(config->diamondsVideoBonus, s.next);
        Run(0.5);
        // Drops the leading plus sign before converting. Half a second in, the count must have
        // left the old value without having reached the new one.
        const int halfway = std::stoi(Label(0)->text.substr(1));
        EXPECT_TRUE(halfway != s.paid && halfway != s.next) << Label(0)->text << ": counts over a second";
        // Together with the half second above this makes 1.1 s, just past the end of the count.
        Run(0.6);
        EXPECT_EQ(Label(0)->text, "+" + std::to_string(s.next));
    }
}

TEST_F(ShopTest, TheFirstVideoOfTheShopPaysTheFirstRewardItShows) {
    RemoteVariables::DiamondsVideoBonus = 20;
    // Zero stands for a reward not yet set; the shop then starts from the base of 20, and the
    // video brings 100 to 120.
    config->diamondsVideoBonus = 0;  // never set yet
    CreateManager();
    OpenShop();
    EXPECT_EQ(Label(0)->text, "+20");
    Shop::instance->ShowAds();
    ads->Finish();
    Frame();
    EXPECT_EQ(balance(), 120);
}

TEST_F(ShopTest, TheRemoveAdsOfferBuysTheRemoveAdsPackFromTheStore) {
    auto* offer = Util::ShowPopUp("AdsPurchase")->GetComponent<AdsPurchase>();
    Frame();
    ASSERT_EQ(AdsPurchase::instance, offer);
    offer->PurchaseButton();
    // The offer starts an ordinary store purchase, and nothing is granted until the store
    // completes it.
    EXPECT_EQ(store->pendingProduct(), InAppPurchaser::kProductIDP1);
    store->Complete();
    Frame();
    EXPECT_TRUE(config->isNoAds);
    EXPECT_EQ(balance(), 100);
}

TEST_F(ShopTest, TheShortfallOpensTheShopTitledWithTheMissingDiamonds) {
    Util::ShowNeedMore(35);
    Frame();
    ASSERT_NE(Shop::instance, nullptr);
    EXPECT_EQ(Shop::instance->title->text, "You need 35 more diamonds");
}

}  // namespace
