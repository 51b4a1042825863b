#pragma once
// Places the active children of its object in a column (top to bottom) or a row (left to right)
// with padding and spacing, each child keeping its own size. Optionally grows its own rect along the
// list to fit them (a scroll view's content). Runs in the canvas layout pass.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class LayoutGroup : public Component {
  public:
    enum class Direction { Vertical, Horizontal };

    /* SETTINGS (plain fields) */
    Direction direction = Direction::Vertical;
    float spacing = 0;
    float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
    float childAlignment = 0.5f;  // across the list: 0 left / bottom, 0.5 centre, 1 right / top
    bool fitContent = false;      // set its own size along the list to the children's extent

    void Arrange();  // places the children now
};

}  // namespace engine
