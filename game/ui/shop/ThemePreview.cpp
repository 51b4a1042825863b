#include "game/ui/shop/ThemePreview.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "game/scenes/SceneArt.h"
#include "game/scenes/ThemeData.h"
#include "game/scenes/TileModels.h"

using engine::Color;
using engine::GameObject;

namespace {

void PutOnLayer(GameObject* object, int layer) {
    object->layer = layer;
    for (engine::Transform* child : object->transform().children()) PutOnLayer(child->gameObject(), layer);
}

GameObject* Mesh(const char* name, GameObject* parent, engine::PrimitiveType type, engine::Vec3 position,
                 engine::Vec3 scale, Color color) {
    GameObject* object = GameObject::Create(name, &parent->transform());
    object->transform().SetLocalPosition(position);
    object->transform().SetLocalScale(scale);
    object->AddComponent<engine::MeshRenderer>(type)->color = color;
    return object;
}

}  // namespace

std::shared_ptr<engine::Texture> ThemePreview::BlankPicture() {
    return std::make_shared<engine::Texture>(
        kWidth, kHeight, std::vector<uint8_t>(static_cast<size_t>(kWidth) * kHeight * 4, 0), "theme preview");
}

void ThemePreview::Start() { BuildStage(); }

void ThemePreview::OnDestroy() { PutAway(); }

// The stage stands far from everything else, each theme at its own place.
void ThemePreview::BuildStage() {
    const ThemeData& data = ThemeCatalog::Get(theme);
    const ThemeBackground sky = data.backgrounds.empty() ? ThemeBackground{} : data.backgrounds[0];
    engine::BuildScope scope;
    GameObject* stage = GameObject::Create("ThemePreviewStage" + std::to_string(theme));
    stage_ = stage;
    stage->transform().SetPosition({5000.0f + 200.0f * theme, 0, 0});

    GameObject* eye = GameObject::Create("Camera", &stage->transform());
    eye->transform().SetLocalPosition({0, 3.2f, -5.5f});
    eye->transform().SetLocalEulerAngles({24, 0, 0});
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->fieldOfView = 50;
    camera->farClipPlane = 80;
    camera->backgroundColor = sky.bottom.WithAlpha(1);
    camera->targetTexture = picture;
    camera->cullingMask = 1u << (kFirstLayer + theme);

    GameObject* backdrop = Mesh("Sky", stage, engine::PrimitiveType::Quad, {0, 6, 40}, {90, 50, 1}, Color::White());
    auto* skyRenderer = backdrop->GetComponent<engine::MeshRenderer>();
    skyRenderer->lit = false;
    skyRenderer->texture = SceneArt::Sky(sky.top, sky.bottom, 0.35f);
    Mesh("Ground", stage, engine::PrimitiveType::Plane, {0, data.groundY, 15}, {8, 1, 8},
         data.groundColor);

    const float lanes[] = {0, 0.9f, -0.7f, 0.5f, -0.4f};
    for (int i = 0; i < 5; ++i) {
        GameObject* tile = TileModels::Build(data, &stage->transform());
        tile->transform().SetLocalPosition({lanes[i], 0, 4.0f * i});
    }
    GameObject* ball = Mesh("Ball", stage, engine::PrimitiveType::Sphere, {0, 0.9f, 0}, engine::Vec3(0.54f),
                            Color::White());
    ball->GetComponent<engine::MeshRenderer>()->emission = Color(0.3f, 0.3f, 0.3f);

    GameObject* sun = GameObject::Create("Sun", &stage->transform());
    sun->transform().SetLocalEulerAngles({52, -32, 0});
    auto* light = sun->AddComponent<engine::Light>();
    light->color = data.sun;
    light->intensity = data.sunIntensity;
    PutOnLayer(stage, kFirstLayer + theme);
    framesAtBuild_ = engine::Renderer::framesRendered();
}

void ThemePreview::Update() {
    if (drawn_) return;
    // Without a renderer the picture stays blank; with one it is drawn in the first frame.
    if (engine::Renderer::initialised() && engine::Renderer::framesRendered() == framesAtBuild_) return;
    drawn_ = engine::Renderer::initialised();
    PutAway();
}

void ThemePreview::PutAway() {
    if (GameObject* stage = stage_.get()) engine::Destroy(stage);
    stage_ = nullptr;
}
