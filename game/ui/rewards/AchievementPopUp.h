#pragma once
// The popup that announces a reached achievement with its reward; its claim button pays the
// diamonds and closes it. Several may be open at once, one per entry reached, the newest on top.
// The reward is booked as taken before it is paid, and only an entry still waiting for its reward
// pays, so a second tap (or the row of the same entry in the achievements tab) pays nothing more.
// The back key closes the front-most one without paying: its entry stays claimable in the tab.
#include "game/data/IAchievementPopup.h"
#include "game/ui/shell/PopupUI.h"

namespace engine {
class Text;
}

class AchievementPopUp : public PopupUI, public IAchievementPopup {
  public:
    AchievementPopUp() { backStep = BackStep::Achievement; }

    /* LAYOUT FIELDS */
    engine::Text* diamondText = nullptr;
    engine::Text* achievementName = nullptr;
    engine::Text* icon = nullptr;  // the kind's glyph; its parent image is the badge

    /* OPERATIONS */
    void SetObj(AchievementObj& entry) override;  // the entry announced
    void Claim();                                 // pays once, then closes

    /* READING (tests) */
    const AchievementObj* entry() const { return obj; }

    /* LIFECYCLE */
    void Awake() override;  // location ACHIEVEMENT_POPUP; one dimmed backdrop for a stack

  protected:
    void OnBackKey() override;  // closes the front-most open announcement

  private:
    bool StacksOverAnother() const;  // another announcement is open on the same screen
    AchievementObj* obj = nullptr;
};
