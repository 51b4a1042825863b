#pragma once
// The picture on a theme card: a small scene of the theme (its sky, ground, a few of its tiles and
// a ball) drawn once by a camera of its own into `picture`, and then put away. Each theme's scene
// has a layer of its own, so the pictures of every card can be drawn in the same frame. Without a
// renderer (headless) nothing is drawn and the scene goes at once.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Texture;
}  // namespace engine

class ThemePreview : public engine::Component {
  public:
    static constexpr int kFirstLayer = 16;   // theme t's scene is on layer kFirstLayer + t
    static constexpr int kWidth = 256, kHeight = 320;  // pixels of the picture

    /* SCENE FIELDS */
    int theme = 0;
    std::shared_ptr<engine::Texture> picture;  // drawn once
    static std::shared_ptr<engine::Texture> BlankPicture();  // kWidth x kHeight, clear

    bool drawn() const { return drawn_; }

    /* LIFECYCLE */
    void Start() override;  // the theme's scene, drawn at the end of this frame
    void Update() override;
    void OnDestroy() override;

  private:
    void BuildStage();
    void PutAway();
    engine::Ref<engine::GameObject> stage_;
    int framesAtBuild_ = 0;
    bool drawn_ = false;
};
