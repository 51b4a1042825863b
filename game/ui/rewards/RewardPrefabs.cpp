/*
 * Connects the reward popups to the rest of the game by registering their builders by name and
 * giving the home screen its two waiting checks.
 */
#include "game/ui/rewards/RewardPrefabs.h"

#include "engine/core/Prefabs.h"
#include "game/ui/home/HomeManager.h"
#include "game/ui/rewards/AchievementItem.h"
#include "game/ui/rewards/DailyGift.h"
#include "game/ui/rewards/AchievementPopupsLayout.h"
#include "game/ui/rewards/DailyGiftLayout.h"
#include "game/ui/rewards/FreeVideoLayout.h"

void RegisterRewardPrefabs() {
    engine::Prefabs::Register("AchievementPopUp", AchievementPopupsLayout::BuildAchievementPopUp);
    engine::Prefabs::Register("Challenge", AchievementPopupsLayout::BuildChallenge);
    engine::Prefabs::Register("DailyGift", DailyGiftLayout::Build);
    engine::Prefabs::Register("FreeVideo", FreeVideoLayout::Build);
    // Stores the function itself, not its result, so the home screen gets a fresh answer at each
    // call, as with the share check below.
    HomeManager::waitingGiftDay = DailyGift::GetActiveDay;
    HomeManager::achievementShareWaiting = [] {
        return AchievementItem::IsFacebookShareAvailable() || AchievementItem::IsTwitterAvailable();
    };
}
