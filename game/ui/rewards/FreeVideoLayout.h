#pragma once
// The free-video popup's layout: the card with its title, the hourly gift's row at the top, the
// scrolling list of video offers below it, and the row template (background, the kind's glyph or
// the ball's picture, the title, and the button with its caption and the hidden "Play" button).
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class FreeVideoLayout {
  public:
    static engine::GameObject* Build(engine::Transform* parent);  // "FreeVideo(Clone)"
    static engine::GameObject* BuildRow(engine::Transform* parent);  // one offer ("Item")
};
