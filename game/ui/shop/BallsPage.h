#pragma once
// The ball page built on a given panel (the panel is the page): the live preview at the top, the grid of the twelve
// balls (four to a row) and the select, buy and video buttons; and the preview's stage, a 3D scene
// of its own outside the UI.
namespace engine {
class RectTransform;
}
class CharacterlList;

class BallsPage {
  public:
    static constexpr int kPictureSize = 384;  // pixels of the preview's picture
    static CharacterlList* Build(engine::RectTransform* panel);
};
