#pragma once
// The rewards' popups registered as object templates under their catalogue names, so that
// Util::ShowPopUp(name) builds them: "AchievementPopUp", "Challenge", "DailyGift" and "FreeVideo".
// Also tells the home screen whether a daily gift waits and whether a share quest can be taken.

void RegisterRewardPrefabs();
