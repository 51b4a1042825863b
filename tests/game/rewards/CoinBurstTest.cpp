/*
 * Checks that the ways of earning diamonds listed in its table each pay the exact amount and start
 * one coin burst on the screen, which is gone again once its lifetime has passed. The cases run in
 * order in one world and lean on each other: the hourly gift opens the popup that the diamond
 * video then uses, and the shop's video pays one step more because that video came before it.
 * Reordering or removing a case therefore changes what the later ones must expect.
 */
#include "game/ui/rewards/CoinBurst.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/platform/UrlOpener.h"
#include "game/data/AchievementObj.h"
#include "game/data/CONFIG_STRING.h"
#include "game/ui/rewards/AchievementItem.h"
#include "game/ui/rewards/AchievementPopUp.h"
#include "game/ui/rewards/Achievements.h"
#include "game/ui/rewards/AchievementsLayout.h"
#include "game/ui/rewards/DailyGift.h"
#include "game/ui/rewards/FreeVideo.h"
#include "game/ui/rewards/FreeVideoItem.h"
#include "game/ui/shop/Shop.h"
#include "game/ui/shop/ShopLayout.h"
#include "tests/game/rewards/RewardsFixture.h"

using T = AchievementType;

namespace {

class CoinBurstTest : public RewardsTest {
  protected:
    void SetUp() override {
        RewardsTest::SetUp();
        CreateManager();
        catalog.songs = FixtureCatalog::Songs(4, "OPEN");
        ShopLayout::RegisterPopups();
        // The share case claims a link reward, so links are recorded instead of launched; TearDown
        // empties that record and turns launching back on for the tests that follow.
        engine::UrlOpener::SetLaunching(false);
    }
    void TearDown() override {
        engine::UrlOpener::TakeOpened();
        engine::UrlOpener::SetLaunching(true);
        RewardsTest::TearDown();
    }
    int Bursts() const {
        int n = 0;
        // Looks at direct children of the screen only, and adds 1 or 0 for each from the
        // comparison.
        for (engine::Transform* child : screen->children()) n += child->gameObject()->GetComponent<CoinBurst>() != nullptr;
        return n;
    }
    // Rows without an achievement are passed over. The result is null when no row has the type,
    // and the callers use it unchecked, so the tab must list it.
    AchievementItem* Row(Achievements* tab, T type) {
        for (auto& row : tab->rows())
            if (auto* item = row->GetComponent<AchievementItem>(); item->obj && item->obj->type == type) return item;
        return nullptr;
    }
};

TEST_F(CoinBurstTest, EveryCreditedRewardBurstsCoinsThatThenGoAway) {
    // Both values are stored before UpdateAchievement, and the tab is built after it, so the rows
    // show achievements that are already reached.
    engine::Prefs::SetInt(CONFIG_STRING::PerfectCount, 25);
    CoreData::SetBestScore(150, "song2.mp3");
    core->UpdateAchievement();
    Achievements* tab = AchievementsLayout::Build(screen)->GetComponent<Achievements>();
    Frame();
    struct Case {
        const char* what;
        std::function<void()> pay;
        int diamonds;
    };
    const Case cases[] = {
        {"an achievement's row", [&] { Row(tab, T::PERFECT_10)->Claim(); }, 20},
        {"an achievement's popup",
         [&] {
             // The stored best of 150 has already met this goal, so it is locked again to let
             // CheckTypes reach it anew and raise the popup.
             AchievementObj::GetByType(T::SCORE_100)->SetStatus(AchievementStatus::LOCK);
             AchievementObj::CheckTypes({T::SCORE_100});
             Frame(30);
             Component<AchievementPopUp>("AchievementPopUp")->Claim();
         },
         10},
        {"a share quest on the return",
         [&] {
             Row(tab, T::TWITTER_SHARE)->Claim();
             engine::World::BroadcastApplicationPause(true);
             engine::World::BroadcastApplicationPause(false);
         },
         10},
        {"the daily gift", [&] { Show<DailyGift>("DailyGift")->Claim(); }, 10},
        {"the hourly gift",
         [&] {
             Show<FreeVideo>("FreeVideo")->transform().Find("Window/Hourly")->gameObject()->GetComponent<FreeVideoItem>()->Button_Click();
         },
         5},
        {"a diamond video",
         [&] {
             FreeVideo::instance->rows().at(0)->GetComponent<FreeVideoItem>()->Button_Click();
             ads->Finish();
             Frame();
         },
         RemoteVariables::DiamondsVideoBonus},
        {"the shop's video pack",
         [&] {
             FreeVideo::instance->Close();
             Show<Shop>("Shop")->ShowAds();
             ads->Finish();
             Frame();
         },
         RemoteVariables::DiamondsVideoBonus + FreeVideo::kBonusStep},
    };
    for (const Case& c : cases) {
        // Both counts are taken afresh for each case, because the diamonds add up from one case to
        // the next.
        int before = Diamonds(), bursts = Bursts();
        c.pay();
        EXPECT_EQ(Diamonds(), before + c.diamonds) << c.what;
        EXPECT_EQ(Bursts(), bursts + 1) << c.what;
        Run(CoinBurst::kLifetime + 0.2);
        EXPECT_EQ(Bursts(), 0) << c.what << ": the coins are gone";
    }
}

}  // namespace
