#pragma once
// A tile's text label ("NEW HIGHSCORE", "ENDLESS MODE"). When the ball reaches it, or the tile is
// landed on in the themes with standing labels, it flies backwards for 0.5 s and hides.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace engine {
class Collider;
class TextMesh;
}  // namespace engine

class LineBreak : public engine::Component {
  public:
    engine::TextMesh* text = nullptr;  // the 3D text (found on this object when not set)
    engine::Vec3 originalPosition{0};  // local position kept when it starts
    bool isHiding = false;

    void SetText(const std::string& value);  // the label's text
    std::string GetText() const;
    void StartHide();  // the fly-off, unless it is already hiding

    void Start() override;
    void OnEnable() override;  // clears isHiding
    void OnTriggerEnter(engine::Collider* other) override;

  private:
    engine::Routine Hide();
    std::string value_;
};
