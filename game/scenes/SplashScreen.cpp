/*
 * Builds the loading screen from code: a canvas with a stretched gradient, a faint glow, the title
 * and tagline, the hopping ball and the captions near the bottom. Disc supplies the round shapes,
 * and BuildHoppingBall lays out three tiles and hands their positions, the ball and its shadow to
 * a BouncingBall component. Build keeps no reference to what it creates; the objects belong to the
 * scene.
 */
#include "game/scenes/SplashScreen.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/render/GeneratedTextures.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/shell/BouncingBall.h"
#include "game/ui/shell/PopupLayout.h"

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using L = PopupLayout;

namespace {

constexpr Color kTop{0.145f, 0.098f, 0.310f, 1};     // violet
constexpr Color kBottom{0.031f, 0.035f, 0.098f, 1};  // near black
constexpr Color kTile{0.329f, 0.275f, 0.600f, 1};
constexpr Color kTileLit{0.478f, 0.851f, 1.0f, 1};

// Anchored to the parent's centre, with position as the offset from it. Touches pass through, as
// the discs are only decoration.
engine::Image* Disc(const std::string& name, engine::Transform* parent, Vec2 position, float size,
                    Color color) {
    GameObject* object = L::Child(name, parent, {0.5f, 0.5f}, position, {size, size});
    auto* image = object->AddComponent<engine::Image>();
    image->sprite = engine::GeneratedTextures::CircleSprite(128);
    image->color = color;
    image->raycastTarget = false;
    return image;
}

void BuildHoppingBall(engine::Transform* parent) {
    GameObject* stage = L::Child("Hop", parent, {0.5f, 0.5f}, {0, -170}, {520, 260});
    auto* hop = stage->AddComponent<BouncingBall>();
    const float tilesY = -70;
    for (int i = 0; i < 3; ++i) {
        // Gives -150, 0 and 150. The same value goes into stops, so the ball's landing places stay
        // in line with the tiles.
        float x = -150.0f + 150.0f * static_cast<float>(i);
        GameObject* tile = L::Child("Tile" + std::to_string(i), &stage->transform(), {0.5f, 0.5f},
                                    {x, tilesY - 14}, {118, 26});
        L::Rounded(tile, i == 1 ? kTileLit : kTile, 10)->raycastTarget = false;
        hop->stops.push_back(x);
    }
    hop->shadow =
        Disc("Shadow", &stage->transform(), {-150, tilesY}, 52, Color(0, 0, 0, 0.35f))->rectTransform();
    // Replaces the square size Disc gave it, flattening the circle into an ellipse 64 wide and 18
    // high.
    hop->shadow->sizeDelta = {64, 18};
    hop->ball = Disc("Ball", &stage->transform(), {-150, tilesY + 30}, 56, Color::White())->rectTransform();
    // With the pivot at the bottom centre, the ball's y is that of its underside, so baseY can be
    // given as a height just above tilesY: -70 + 2 = -68.
    hop->ball->pivot = {0.5f, 0.0f};
    hop->baseY = tilesY + 2;
}

}  // namespace

void SplashScreen::Build() {
    GameObject* screen = GameObject::Create("LoadingScreen");
    screen->AddComponent<engine::RectTransform>();
    screen->AddComponent<engine::Canvas>();
    GameObject* backdrop = GameObject::Create("Backdrop", &screen->transform());
    backdrop->AddComponent<engine::RectTransform>()->Stretch();
    auto* sky = backdrop->AddComponent<engine::Image>();
    sky->sprite = engine::Sprite::Create(engine::GeneratedTextures::VerticalGradient(kTop, kBottom));
    sky->raycastTarget = false;

    engine::Transform* root = &screen->transform();
    Disc("Glow", root, {0, 250}, 560, Color(0.561f, 0.420f, 1.0f, 0.10f));
    engine::Text* name =
        L::Label("Title", root, {0.5f, 0.5f}, {0, 250}, {700, 200}, "Velmora", 124, true, L::kInk);
    // Keeps the title at its set size of 124 instead of letting the text be fitted to its box.
    name->bestFit = false;
    L::Label("Tagline", root, {0.5f, 0.5f}, {0, 120}, {600, 50}, "Hop to the beat", 34, false,
             Color(0.478f, 0.851f, 1.0f, 1), "TAGLINE");
    BuildHoppingBall(root);
    // Anchored to the bottom edge, unlike the title, so the caption and version keep their
    // distance from it at any screen height.
    L::Label("LoadingText", root, {0.5f, 0.0f}, {0, 170}, {600, 60}, "Loading...", 34, false, L::kSoftInk,
             "LOADING");
    L::Label("Version", root, {0.5f, 0.0f}, {0, 70}, {600, 40}, "v" + engine::Application::version(), 26,
             false, Color(1, 1, 1, 0.45f));
}
