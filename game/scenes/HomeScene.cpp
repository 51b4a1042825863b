/*
 * Registers a builder that creates the home scene as one root object carrying the canvas,
 * HomeManager, the music and its audio source. The manager ties the parts together: it first gets
 * a disc painted in code for each theme, then the layout builds with it under the root, and last
 * the top bar takes a field from it.
 */
#include "game/scenes/HomeScene.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/GroundMusic.h"
#include "game/data/Configuration.h"
#include "game/scenes/ThemeData.h"
#include "game/ui/home/HomeLayout.h"
#include "game/ui/home/HomeManager.h"
#include "game/ui/ingame/TopBarLayout.h"

using engine::Color;

namespace {

// A record in the theme's colours: a gradient from its sky's top to its tile colour across the
// face, fine grooves, a bright label and the spindle hole.
std::shared_ptr<engine::Sprite> ThemeDisk(const ThemeData& theme) {
    constexpr int size = 128;
    const Color from = theme.backgrounds.empty() ? theme.trim : theme.backgrounds.front().top;
    const Color to = theme.backgrounds.empty() ? theme.trim : theme.backgrounds.front().color;
    std::vector<uint8_t> px(static_cast<size_t>(size * size * 4), 0);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Pixel centres mapped to -1 .. 1, so r is 0 in the middle and 1 at the rim: x 0 gives
            // 0.5 / 128 * 2 - 1, about -0.992.
            const float u = (static_cast<float>(x) + 0.5f) / size * 2 - 1;
            const float v = (static_cast<float>(y) + 0.5f) / size * 2 - 1;
            const float r = std::sqrt(u * u + v * v);
            const float t = std::clamp((u - v) * 0.35f + 0.5f, 0.0f, 1.0f);
            Color c = Color::Lerp(from, to, t);
            // The label ends at r 0.36. Outside it a groove repeats every 0.05 of r and fills the
            // first quarter: 0.40 to 0.4125 is darkened, the rest up to 0.45 is not.
            if (r < 0.36f)
                c = Color::Lerp(theme.trim, Color::White(), 0.35f);
            else if (std::fmod(r * 40, 2.0f) < 0.5f)
                c = Color::Lerp(c, Color(0, 0, 0, 1), 0.18f);
            // Distances in pixels (the radius is 64) clamped to 0 .. 1, so the rim and the hole's
            // edge fade over one pixel instead of showing steps.
            const float edge = std::clamp((1 - r) * size * 0.5f, 0.0f, 1.0f);
            const float hole = std::clamp((r - 0.09f) * size * 0.5f, 0.0f, 1.0f);
            uint8_t* p = &px[static_cast<size_t>((y * size + x) * 4)];
            p[0] = static_cast<uint8_t>(std::clamp(c.r, 0.0f, 1.0f) * 255);
            p[1] = static_cast<uint8_t>(std::clamp(c.g, 0.0f, 1.0f) * 255);
            p[2] = static_cast<uint8_t>(std::clamp(c.b, 0.0f, 1.0f) * 255);
            p[3] = static_cast<uint8_t>(edge * hole * 255);
        }
    auto texture = std::make_shared<engine::Texture>(size, size, std::move(px), "ThemeDisk");
    return engine::Sprite::Create(texture);
}

}  // namespace

void HomeScene::Register() {
    engine::SceneManager::Register(kName, [] { Build(); });
}

void HomeScene::Build() {
    engine::GameObject* root = engine::GameObject::Create("HomeCanvas");
    root->AddComponent<engine::RectTransform>();
    root->AddComponent<engine::Canvas>();
    auto* home = root->AddComponent<HomeManager>();
    home->groundMusic = root->AddComponent<GroundMusic>();
    home->groundMusic->audioSource = root->AddComponent<engine::AudioSource>();
    for (int i = 0; i < Configuration::kThemeCount; ++i)
        home->themeDisks.push_back(ThemeDisk(ThemeCatalog::Get(i)));
    HomeLayout::Build(&root->transform(), home);
    // menuBawah is read from home at this point, after the layout has worked on it, so this call
    // stays last.
    BuildTopBar(&root->transform(), TopBarMode::Home, home->menuBawah);
}
