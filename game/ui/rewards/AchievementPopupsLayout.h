#pragma once
// The layouts of the achievement-reached popup (the kind's badge, the entry's name, the reward
// and the claim button) and of the new-challenge popup (its text and an OK button).
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class AchievementPopupsLayout {
  public:
    static engine::GameObject* BuildAchievementPopUp(engine::Transform* parent);  // "AchievementPopUp(Clone)"
    static engine::GameObject* BuildChallenge(engine::Transform* parent);         // "Challenge(Clone)"
};
