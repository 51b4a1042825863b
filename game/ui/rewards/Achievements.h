#pragma once
// The achievements tab of the home screen: one row (AchievementItem) per entry of the progress
// store's achievement list, in list order, filled again each time the tab is shown.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Prefabs.h"
#include "game/ui/rewards/AchievementItem.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

class Achievements : public engine::Component {
  public:
    static inline Achievements* instance = nullptr;
    static constexpr float kRowStep = 103;  // vertical distance between rows

    /* LAYOUT FIELDS */
    engine::Prefabs::Builder item;               // builds one row under the given parent
    engine::RectTransform* container = nullptr;  // the scrolling content
    AchievementItem::StatusLook lockIcon, unlockIcon, questIcon;  // the badge's looks
    std::function<void()> showHome;              // back to the home tab (the home screen sets it)

    /* OPERATIONS */
    void Close();  // button sound, back to the home tab (or, alone, hides itself)

    /* READING (tests, the driver) */
    const std::vector<engine::Ref<engine::GameObject>>& rows() const { return items; }

    /* LIFECYCLE */
    void Awake() override;     // instance, banner room, one row per entry
    void OnEnable() override;  // every row filled and placed
    void OnDestroy() override;

  private:
    std::vector<engine::Ref<engine::GameObject>> items;
};
