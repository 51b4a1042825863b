#pragma once
// A ring that drains with a countdown of whole seconds: it reads the countdown's digit label and
// shows the time left of the whole count as its radial fill, running down smoothly within each
// second. A count that stops holds the ring where that second ended.
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class CountdownRing : public engine::Component {
  public:
    /* SCENE FIELDS */
    engine::Image* ring = nullptr;    // a filled radial image
    engine::Text* digits = nullptr;   // the countdown's label
    float seconds = 3;                // the count's length: the number it starts from

    void OnEnable() override;  // full again
    void Update() override;    // game time, like the countdown

  private:
    float Shown() const;
    std::string lastText_;
    float sinceChange_ = 0;
};
