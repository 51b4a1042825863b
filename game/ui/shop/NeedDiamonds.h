#pragma once
// A popup that announces the diamonds of the next free video ("X_DIAMONDS" with the reward put in
// place of its "10").
#include "game/ui/shell/PopupUI.h"

namespace engine {
class Text;
}

class NeedDiamonds : public PopupUI {
  public:
    engine::Text* bonusText = nullptr;
    void Start() override;
};
