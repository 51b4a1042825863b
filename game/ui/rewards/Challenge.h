#pragma once
// The popup that announces the new challenge (a harder way of playing, unlocked by opening enough
// songs): its text names the number of songs it took.
#include "game/ui/shell/PopupUI.h"

namespace engine {
class Text;
}

class Challenge : public PopupUI {
  public:
    static inline Challenge* instance = nullptr;

    /* LAYOUT FIELDS */
    engine::Text* desc = nullptr;

    /* LIFECYCLE */
    void Awake() override;  // instance, usual gravity, back key
    void Start() override;  // the text with the number of songs
    void OnDestroy() override;
};
