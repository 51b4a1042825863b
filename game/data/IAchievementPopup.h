#pragma once
// The part of the achievement-reached popup that the checks call: which entry it announces.
class AchievementObj;

class IAchievementPopup {
  public:
    virtual ~IAchievementPopup() = default;
    virtual void SetObj(AchievementObj& entry) = 0;
};
