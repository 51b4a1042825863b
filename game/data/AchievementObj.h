#pragma once
// One achievement or challenge: its goal, reward, threshold and status. The status is mirrored in the
// stored setting "achie_" + type name; RECEIVED is final. The list of entries is the progress
// store's achievementList.
#include <string>
#include <vector>

#include "game/data/AchievementStatus.h"
#include "game/data/AchievementType.h"

class AchievementObj {
  public:
    AchievementType type = AchievementType::SCORE_100;
    std::string icon;  // name of the entry's icon picture
    int diamonds = 0;  // reward
    AchievementStatus status = AchievementStatus::NONE;
    int value = 0;    // threshold; the _ALL entries start at 0 and take the total on first check
    int current = 0;  // progress towards value, for display; not stored
    static inline const std::string PRE_STATUS = "achie_";

    AchievementObj() = default;
    AchievementObj(AchievementType t, int v, int reward) : type(t), diamonds(reward), value(v) {}

    /* LOOK-UP AND CHECKS (over CoreData::instance->achievementList) */
    static AchievementObj* GetByType(AchievementType type);             // first entry of that type, or null
    static void CheckTypes(const std::vector<AchievementType>& types);  // re-evaluate, announce reached

    /* ONE ENTRY */
    void UpdateStatus(bool forceChange);          // re-evaluates this entry and stores the result
    void SetStatus(AchievementStatus newStatus);  // sets and stores
    AchievementStatus StoredStatus() const;       // the stored status, NONE when absent or unreadable
    bool isNewChallenge() const;                  // the song-unlock entry that unlocks the challenge
    void SetType(AchievementType t) { type = t; }
    std::string StatusKey() const { return PRE_STATUS + ToString(type); }

    /* COUNTING RULES (each leaves the progress in `current`) */
    bool IsReachScore(int count, int& out);
    bool IsReachStars(int count, int& out);
    bool IsReachUnlocks(int count, int& out);
    bool IsReachBalls(int count, int& out);
    bool IsReachThemes(int count, int& out);

    static std::vector<AchievementObj> DefaultList();  // every goal, in display order, with its reward
};
