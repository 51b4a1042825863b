#pragma once
// The achievements tab's layout, built under a panel of the home screen: the header with the
// title and a back button, the scrolling list, and the row template (the kind's badge, the title,
// the progress bar and its count or the row's line of text, the reward, and the status badge).
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class AchievementsLayout {
  public:
    static engine::GameObject* Build(engine::Transform* panel);   // "Achievements", filling the panel
    static engine::GameObject* BuildRow(engine::Transform* parent);  // one row ("Item")
};
