#pragma once
// The privacy-consent dialog asked once on first start: a short explanation and two buttons,
// "Accept" (AdsManager.PER) and "Decline" (AdsManager.RAN). It lives under the advert manager's own
// object, on a canvas in front of every screen, so it survives the scene changes of start-up.
#include "game/ui/shell/PopupUI.h"

class AdsManager;

namespace engine {
class Button;
class GameObject;
}  // namespace engine

class GdprDialog : public PopupUI {
  public:
    static constexpr int kSortOrder = 900;  // in front of the screens, behind the fader

    GdprDialog() { backStep = BackStep::MessagePopup; }
    // The back key stops here, so it cannot leave the screen behind the question; only the
    // player's own answer closes the dialog.
    void OnBackKey() override {}

    /* SCENE FIELDS */
    engine::Button* acceptButton = nullptr;
    engine::Button* declineButton = nullptr;

    /* BUILDING */
    static engine::GameObject* Build(AdsManager& manager);  // hidden until the manager shows it
};
