#include "game/ui/shop/ThreeDView.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "game/gameplay/Character.h"

void ThreeDView::Awake() {
    instance = this;
    if (parent) stage_ = parent->gameObject();
}

void ThreeDView::OnDestroy() {
    if (instance == this) instance = nullptr;
    if (engine::GameObject* stage = stage_.get()) engine::Destroy(stage);
}

void ThreeDView::OnEnable() { ShowStage(true); }
void ThreeDView::OnDisable() { ShowStage(false); }

void ThreeDView::ShowStage(bool shown) {
    if (engine::GameObject* stage = stage_.get()) stage->SetActive(shown);
}

void ThreeDView::Start() {
    if (listModelCharacter.empty()) CreateModels();
}

void ThreeDView::PutOnLayer(engine::GameObject* object) {
    object->layer = kLayer;
    for (engine::Transform* child : object->transform().children()) PutOnLayer(child->gameObject());
}

void ThreeDView::CreateModels() {
    listModelCharacter.clear();
    if (!parent) return;
    const engine::Vec3 at(kModelX, kModelY, kModelZ);
    for (const Builder& build : listModelPrefab) {
        engine::GameObject* model = nullptr;
        {
            // Held until the model is marked as a display ball, so it never wakes as the run's ball.
            engine::BuildScope scope;
            model = build(parent);
            if (auto* character = model->GetComponent<Character>()) character->isUi = true;
        }
        model->transform().SetLocalPosition(at);
        model->transform().SetLocalRotation(engine::EulerDegrees({0, 0, 0}));
        PutOnLayer(model);
        model->SetActive(false);
        listModelCharacter.push_back(model);
    }
}

void ThreeDView::SetCharacter(int index) {
    if (listModelCharacter.empty()) CreateModels();
    for (int i = 0; i < static_cast<int>(listModelCharacter.size()); ++i)
        listModelCharacter[i]->SetActive(i == index);
    if (index < 0 || index >= static_cast<int>(listModelCharacter.size())) return;
    shown_ = index;
    time_ = 0;
    engine::GameObject* model = listModelCharacter[index];
    if (auto* character = model->GetComponent<Character>()) character->SetIsRun();
    for (engine::ParticleSystem* trail : model->GetComponentsInChildren<engine::ParticleSystem>()) {
        trail->Clear(false);
        trail->Play(false);
    }
}

// The shown ball hops round a small circle, one hop per kHopTime, spinning as it goes: the run's
// motion in a picture that stays in frame, with the trail drawn out behind it.
void ThreeDView::Update() {
    if (shown_ < 0 || shown_ >= static_cast<int>(listModelCharacter.size())) return;
    time_ += engine::Time::deltaTime();
    const float degrees = kTurnSpeed * time_;
    const float angle = degrees * 3.14159265f / 180;
    const float hop = std::abs(std::sin(3.14159265f * time_ / kHopTime));
    engine::Transform& model = listModelCharacter[shown_]->transform();
    model.SetLocalPosition({kModelX + 0.55f * std::sin(angle), kModelY + 0.45f * hop, kModelZ + 0.55f * std::cos(angle)});
    model.SetLocalRotation(engine::EulerDegrees({0, degrees * 2, 0}));
}
