#pragma once
// Asks whether to quit the app; opened by the back key on the home screen.
#include "game/ui/shell/PopupUI.h"

class ExitPopUp : public PopupUI {
  public:
    static inline ExitPopUp* instance = nullptr;  // the open exit popup, or null

    ExitPopUp() { backStep = BackStep::ExitPopup; }

    void QuitApplication();  // ends the application (the other button is Close)

    void Awake() override { instance = this; }
    void OnDestroy() override;
};
