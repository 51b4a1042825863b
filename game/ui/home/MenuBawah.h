#pragma once
// The highlight of the home screen's three-button menu (home, shop, free videos): the chosen
// button's image lights up in a faint white, the other two stay clear. Choosing the free videos
// also moves their open popup down among its siblings, under the bars that carry the menu, so the
// menu stays in front of it and can still be tapped.
#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

class MenuBawah : public engine::Component {
  public:
    static constexpr float kChosenAlpha = 42.0f / 255.0f;
    static constexpr int kGiftSiblingIndex = 3;  // the free-video popup's place under its parent

    /* SCENE FIELDS (the images behind the three buttons) */
    engine::Image* home = nullptr;
    engine::Image* toko = nullptr;  // the shop
    engine::Image* gift = nullptr;  // the free videos

    /* OPERATIONS */
    void pilihHome();
    void pilihToko();
    void pilihGift();       // the open free-video popup, if any, goes to kGiftSiblingIndex first
    void ResetColorMenu();  // all three clear

    /* LAYOUT */
    // Gives a placed object the image of a button's highlight: a soft white disc, clear until
    // chosen, that lets taps through to the button over it.
    static engine::Image* AddHighlight(engine::GameObject* object);

    /* READING */
    engine::Image* chosen() const;  // the image lit, or null

  private:
    void Choose(engine::Image* image);
};
