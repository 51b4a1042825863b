#pragma once
// How to play. Style 1 (from the home screen's tips button) has a title and a close button; style 2
// (shown while a song downloads before a run) has the other title and cannot be closed by hand.
#include "game/ui/shell/PopupUI.h"

namespace engine {
class GameObject;
}

class Tips : public PopupUI {
  public:
    static inline Tips* instance = nullptr;  // the open tips, or null

    /* LAYOUT FIELDS */
    engine::GameObject* title1 = nullptr;
    engine::GameObject* title2 = nullptr;
    engine::GameObject* closeBtn = nullptr;

    Tips() { backStep = BackStep::Tips; }

    void SetStyle(int style);  // 1: title1 and the close button; else title2 alone

    /* LIFECYCLE */
    void Awake() override;  // instance, location TIPS
    void OnDestroy() override;
};
