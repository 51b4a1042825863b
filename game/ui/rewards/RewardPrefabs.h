#pragma once
// The rewards' popups registered as object templates under their catalogue names, so that
// Util::ShowPopUp(name) builds them: "AchievementPopUp", "Challenge", "DailyGift" and "FreeVideo".

void RegisterRewardPrefabs();
