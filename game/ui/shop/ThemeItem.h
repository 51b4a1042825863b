#pragma once
// One card of the theme carousel: the theme's picture and name, a lock with the buy and video
// buttons while the theme is locked, and a mark while it is the selected theme. Its texts and
// images fade together as the card leaves the centre.
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

enum class THEME_STATUS { LOCKED = 0, CURRENT = 1, OPENED = 2 };

class ThemeItem : public engine::Component {
  public:
    /* SCENE FIELDS */
    int id = 0;                                     // the theme
    engine::Text* priceText = nullptr;              // optional: shows the theme price
    THEME_STATUS status = THEME_STATUS::LOCKED;     // OPENED once owned
    std::vector<engine::GameObject*> selectedIcons;  // shown while it is the selected theme
    std::vector<engine::GameObject*> lockedIcons;    // shown while locked
    std::vector<engine::Text*> texts;
    std::vector<engine::Image*> images;

    /* BOUND IN THE SCENE */
    void Active();       // tap: select the theme, or go home when it already is the selected one
    void PayDiamonds();  // buy it, or the shop for the shortfall
    void PlayVideo();    // a rewarded video that unlocks the centred card

    /* OPERATIONS */
    void UnlockTheme();              // owned: lock icons hidden
    void SelectTheme(bool sound);    // the selected theme, its mark shown and the previous one's cleared
    void ShowSelected(bool shown);   // the selection icons
    void SetColor(float alpha);      // every text and image at this share of its own alpha

    /* LIFECYCLE */
    void OnEnable() override;  // owned: unlocked, and marked when selected; the price shown

  private:
    std::vector<float> textAlpha_, imageAlpha_;  // each one's alpha as laid out
};
