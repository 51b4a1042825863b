#pragma once
// Driver commands of the rewards: the state of the daily gift, the hourly gift, the share quests
// and the diamond bonus; the achievement list with each entry's status and progress; and the
// announcement check of given achievement types, as the game runs it after a run or an unlock.
class RewardCommands {
  public:
    static void Register();  // "rewards", "achievements [check TYPE...]"
};
