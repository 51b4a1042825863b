#include "game/scenes/HomeScene.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/GeneratedTextures.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/GroundMusic.h"
#include "game/scenes/PlainHome.h"
#include "game/ui/home/SongListLayout.h"
#include "game/ui/ingame/TopBarLayout.h"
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

// The card of the current song at the top: a caption, its name, its best score and stars. The
// Play button sits over its right end.
void BuildSongCard(engine::Transform* canvas, PlainHome* home) {
    const Vec2 size{672, 156};
    GameObject* card = L::Child("SongCard", canvas, {0.5f, 1}, {0, -218}, size);
    L::Rounded(L::Child("Shadow", &card->transform(), {0.5f, 0.5f}, {0, -8}, size + Vec2(14, 10)),
               Color(0, 0, 0, 0.35f), 44)
        ->raycastTarget = false;
    L::Rounded(L::Child("Rim", &card->transform(), {0.5f, 0.5f}, {0, 0}, size + Vec2(4, 4)), L::kCardEdge, 40)
        ->raycastTarget = false;
    L::Rounded(L::Child("Card", &card->transform(), {0.5f, 0.5f}, {0, 0}, size), L::kCard.WithAlpha(0.95f), 38)
        ->raycastTarget = false;
    GameObject* disc = L::Child("Disc", &card->transform(), {0, 0.5f}, {80, 0}, {108, 108});
    Picture(disc, engine::GeneratedTextures::CircleSprite(128), L::kPink);
    Picture(L::Child("Hole", &disc->transform(), {0.5f, 0.5f}, {0, 0}, {30, 30}),
            engine::GeneratedTextures::CircleSprite(64), L::kCard);
    engine::Text* caption = L::Label("Caption", &card->transform(), {0, 0.5f}, {262, 44}, {260, 34},
                                     "NOW PLAYING", 22, true, L::kMint, "NOW_PLAYING");
    caption->alignment = engine::TextAnchor::MiddleLeft;
    home->songName =
        L::Label("SongName", &card->transform(), {0, 0.5f}, {262, 4}, {260, 48}, "", 34, true, L::kInk);
    home->songName->alignment = engine::TextAnchor::MiddleLeft;
    home->songName->wrap = false;
    home->bestText =
        L::Label("Best", &card->transform(), {0, 0.5f}, {212, -40}, {160, 34}, "", 24, false, L::kGold);
    home->bestText->alignment = engine::TextAnchor::MiddleLeft;
    for (int i = 0; i < 3; ++i)
        home->stars[static_cast<size_t>(i)] =
            L::Icon(L::Child("Star" + std::to_string(i + 1), &card->transform(), {0, 0.5f},
                             {312.0f + 34.0f * static_cast<float>(i), -40}, {32, 32}),
                    Look::kStar, 24, Look::kStarEmpty);
}

// The song page fills the screen below the current song's card.
void BuildSongs(engine::Transform* canvas) {
    GameObject* area = GameObject::Create("Songs", canvas);
    auto* rect = area->AddComponent<engine::RectTransform>();
    rect->Stretch();
    rect->SetOffsetMax({0, -312});
    SongListLayout::Build(&area->transform());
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
    home->groundMusic = root->AddComponent<GroundMusic>();
    home->groundMusic->audioSource = root->AddComponent<engine::AudioSource>();
    engine::Transform* canvas = &root->transform();

    BuildSky(canvas);
    BuildSongCard(canvas, home);
    engine::Button* play = Look::IconPill("Play", canvas, {0.5f, 1}, {232, -218}, {176, 84}, L::kPink,
                                          Look::kPlay, "Play", "PLAY");
    play->onClick.AddListener([home] { home->Play(); });
    BuildSongs(canvas);
    BuildTopBar(canvas, TopBarMode::Home);
}
