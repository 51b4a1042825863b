#pragma once
// The ball page's live preview: one model per ball (the run's own ball models, shown as display
// balls that ignore contacts), of which one is active at a time, with its trail, hopping round in a
// circle as in a run. A camera of its own draws them into `picture`, a texture the page shows, so
// the preview sits inside the UI and popups still cover it. The models live on their own layer, so
// no other camera draws them.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
class GameObject;
class Texture;
class Transform;
}  // namespace engine

class ThreeDView : public engine::Component {
  public:
    using Builder = std::function<engine::GameObject*(engine::Transform* parent)>;
    static inline ThreeDView* instance = nullptr;
    static constexpr int kLayer = 8;             // the preview's own layer
    static constexpr float kModelX = 0, kModelY = -3.43f, kModelZ = -4.06f;  // models' local position
    static constexpr float kTurnSpeed = 80;      // degrees per second round the circle
    static constexpr float kHopTime = 0.5f;      // seconds of one hop

    /* SCENE FIELDS */
    engine::Transform* parent = nullptr;        // where the models are placed
    std::vector<Builder> listModelPrefab;       // one model template per ball, in ball order
    std::vector<engine::GameObject*> listModelCharacter;  // the created models
    engine::Camera* camera = nullptr;           // draws the models into picture
    std::shared_ptr<engine::Texture> picture;   // what the page shows

    /* OPERATIONS */
    void SetCharacter(int index);  // model index shown (its animation restarted), every other hidden
    int shown() const { return shown_; }

    /* LIFECYCLE */
    void Awake() override;
    void Start() override;
    void OnEnable() override;   // the stage shows (and is drawn) only while the preview does
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;  // the stage goes with it

  private:
    void CreateModels();
    void ShowStage(bool shown);
    engine::Ref<engine::GameObject> stage_;  // parent's object, which may go first with the scene
    static void PutOnLayer(engine::GameObject* object);
    int shown_ = -1;
    float time_ = 0;  // seconds since the shown model was restarted
};
