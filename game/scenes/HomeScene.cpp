#include "game/scenes/HomeScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/fx/Tween.h"
#include "engine/render/GeneratedTextures.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/scenes/PlainHome.h"
#include "game/ui/ingame/InGameLook.h"
#include "game/ui/shell/PopupLayout.h"

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using L = PopupLayout;
using Look = InGameLook;

namespace {

constexpr Color kSkyTop{0.196f, 0.118f, 0.361f, 1};
constexpr Color kSkyBottom{0.039f, 0.035f, 0.094f, 1};

engine::Image* Picture(GameObject* object, std::shared_ptr<engine::Sprite> sprite, Color color) {
    auto* image = object->AddComponent<engine::Image>();
    image->sprite = std::move(sprite);
    image->color = color;
    image->raycastTarget = false;
    return image;
}

// Soft lights drifting in the sky behind everything.
void BuildSky(engine::Transform* canvas) {
    GameObject* sky = GameObject::Create("Sky", canvas);
    sky->AddComponent<engine::RectTransform>()->Stretch();
    Picture(sky, engine::Sprite::Create(engine::GeneratedTextures::VerticalGradient(kSkyTop, kSkyBottom)),
            Color::White());
    struct Glow {
        Vec2 anchor, position;
        float size;
        Color color;
    };
    for (const Glow& g : {Glow{{0.15f, 0.86f}, {0, 0}, 420, L::kPink.WithAlpha(0.16f)},
                          Glow{{0.9f, 0.66f}, {0, 0}, 360, L::kSky.WithAlpha(0.14f)},
                          Glow{{0.2f, 0.3f}, {0, 0}, 300, L::kMint.WithAlpha(0.08f)}})
        Picture(L::Child("Glow", &sky->transform(), g.anchor, g.position, {g.size, g.size}),
                engine::Sprite::Create(engine::GeneratedTextures::SoftCircle(128)), g.color);
}

// A ball hopping over three tiles that recede up the screen, the game in one picture.
void BuildHop(engine::Transform* canvas) {
    GameObject* scene = L::Child("Hop", canvas, {0.5f, 0.5f}, {0, 130}, {600, 420});
    struct Tile {
        float y, width, alpha;
    };
    for (const Tile& t : {Tile{190, 120, 0.28f}, Tile{110, 170, 0.5f}, Tile{-10, 240, 0.9f}}) {
        GameObject* tile = L::Child("Tile", &scene->transform(), {0.5f, 0.5f}, {0, t.y - 150}, {t.width, 34});
        L::Rounded(tile, L::kSky.WithAlpha(t.alpha), 17)->raycastTarget = false;
    }
    GameObject* shadow = L::Child("Shadow", &scene->transform(), {0.5f, 0.5f}, {0, -160}, {150, 40});
    Picture(shadow, engine::Sprite::Create(engine::GeneratedTextures::SoftCircle(64)), Color(0, 0, 0, 0.45f));
    GameObject* ball = L::Child("Ball", &scene->transform(), {0.5f, 0.5f}, {0, -100}, {110, 110});
    Picture(ball, engine::GeneratedTextures::CircleSprite(128), L::kPink);
    GameObject* shine = L::Child("Shine", &ball->transform(), {0.5f, 0.5f}, {-18, 22}, {40, 40});
    Picture(shine, engine::GeneratedTextures::CircleSprite(64), Color(1, 1, 1, 0.5f));
    engine::Tween::LocalMoveY(ball->transform(), ball->transform().localPosition().y + 150, 0.42f)
        .SetEase(engine::Ease::OutQuad)
        .SetLoops(-1, true)
        .SetTarget(ball);
}

// The card of the current song: a caption, its name, its best score and stars.
void BuildSongCard(engine::Transform* canvas, PlainHome* home) {
    const Vec2 size{600, 250};
    GameObject* card = L::Child("SongCard", canvas, {0.5f, 0.5f}, {0, -235}, size);
    L::Rounded(L::Child("Rim", &card->transform(), {0.5f, 0.5f}, {0, 0}, size + Vec2(6, 6)), L::kCardEdge, 42)
        ->raycastTarget = false;
    L::Rounded(L::Child("Card", &card->transform(), {0.5f, 0.5f}, {0, 0}, size), L::kCard.WithAlpha(0.92f),
               40)
        ->raycastTarget = false;
    L::Icon(L::Child("Note", &card->transform(), {0.5f, 1}, {-112, -48}, {40, 40}), Look::kMusic, 26,
            L::kMint);
    L::Label("Caption", &card->transform(), {0.5f, 1}, {18, -48}, {220, 40}, "NOW PLAYING", 24, true,
             L::kSoftInk);
    home->songName =
        L::Label("SongName", &card->transform(), {0.5f, 0.5f}, {0, 10}, {540, 70}, "", 46, true, L::kInk);
    home->bestText =
        L::Label("Best", &card->transform(), {0.5f, 0}, {-110, 52}, {280, 50}, "", 30, false, L::kGold);
    for (int i = 0; i < 3; ++i)
        home->stars[static_cast<size_t>(i)] =
            L::Icon(L::Child("Star" + std::to_string(i + 1), &card->transform(), {0.5f, 0},
                             {110.0f + 52.0f * static_cast<float>(i), 52}, {48, 48}),
                    Look::kStar, 36, Look::kStarEmpty);
}

}  // namespace

void HomeScene::Register() {
    engine::SceneManager::Register(kName, [] { Build(); });
}

void HomeScene::Build() {
    GameObject* root = GameObject::Create("HomeCanvas");
    root->AddComponent<engine::RectTransform>();
    root->AddComponent<engine::Canvas>();
    auto* home = root->AddComponent<PlainHome>();
    engine::Transform* canvas = &root->transform();

    BuildSky(canvas);
    L::Label("Title", canvas, {0.5f, 1}, {0, -190}, {640, 140}, "Velmora", 112, true, L::kInk);
    L::Label("Tagline", canvas, {0.5f, 1}, {0, -285}, {640, 50}, "Hop to the beat", 32, false, L::kSoftInk);
    BuildHop(canvas);
    BuildSongCard(canvas, home);
    engine::Button* play = Look::IconPill("Play", canvas, {0.5f, 0}, {0, 165}, {420, 124}, L::kPink,
                                          Look::kPlay, "Play", "PLAY");
    play->onClick.AddListener([home] { home->Play(); });
}
