#pragma once
// The browser of the device's music files for importing own songs. Until the import exists it is
// a notice that the import is coming, with a close button.
#include "game/ui/shell/PopupUI.h"

class FileSelector : public PopupUI {
  public:
    static inline FileSelector* instance = nullptr;  // the open selector, or null

    FileSelector() { backStep = BackStep::MessagePopup; }

    /* LIFECYCLE */
    void Awake() override;  // becomes instance
    void OnDestroy() override;
};
