#pragma once
// The app's version and credits. A touch anywhere closes it.
#include "game/ui/shell/PopupUI.h"

namespace engine {
class Text;
}

class Credit : public PopupUI {
  public:
    static inline Credit* instance = nullptr;  // the open credits, or null

    /* LAYOUT FIELDS */
    engine::Text* versionText = nullptr;

    Credit() { backStep = BackStep::Credits; }

    /* LIFECYCLE */
    void Start() override;   // instance, "V" + the app's version, location CREDIT
    void Update() override;  // a touch anywhere closes it
    void OnDestroy() override;
};
