#pragma once
// The current song's name on a label, written each time the label's object is shown (the
// tap-to-start overlay names the song about to be played).
#include "engine/core/Component.h"

namespace engine {
class Text;
}

class SongTitle : public engine::Component {
  public:
    engine::Text* label = nullptr;  // scene field; the label on the same object when not set

    void OnEnable() override;
};
