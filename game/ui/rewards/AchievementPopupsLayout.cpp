/*
 * Assembles the two announcement popups on frames from PopupLayout::Build and returns each frame's
 * root. Each builder adds its popup component to the root, gives it the backdrop and the parts to
 * be filled later, and wires its button. The labels for the entry's data start empty, so a caller
 * must still pass the data in, for the reward popup through AchievementPopUp::SetObj.
 */
#include "game/ui/rewards/AchievementPopupsLayout.h"

#include "engine/core/GameObject.h"
#include "engine/render/GeneratedTextures.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/ingame/InGameLook.h"
#include "game/ui/rewards/AchievementPopUp.h"
#include "game/ui/rewards/Challenge.h"
#include "game/ui/rewards/RewardLook.h"
#include "game/ui/shell/PopupLayout.h"

using engine::Color;
using engine::GameObject;
using engine::Transform;
using L = PopupLayout;
using R = RewardLook;

namespace {

// A soft halo behind a picture.
void Halo(Transform* parent, engine::Vec2 position, float size, Color color) {
    auto* halo = L::Child("Halo", parent, {0.5f, 0.5f}, position, {size, size})->AddComponent<engine::Image>();
    halo->sprite = engine::Sprite::Create(engine::GeneratedTextures::SoftCircle(128));
    halo->color = color;
    // The halo is decoration and wider than its picture, so it must not catch taps.
    halo->raycastTarget = false;
}

}  // namespace

GameObject* AchievementPopupsLayout::BuildAchievementPopUp(Transform* parent) {
    L::Frame f = L::Build("AchievementPopUp", parent, {600, 640}, InGameLook::kTrophy, L::kGold, "Achievement!",
                          "ACHIEVEMENT_REACHED");
    Transform* w = &f.window->transform();
    auto* popup = f.root->AddComponent<AchievementPopUp>();
    popup->bg = f.backdrop;
    popup->animate = PopUpAnimate::SLIDEDOWN;
    popup->destroyOnClose = true;
    // Created before the badge so that it lies behind it. Both are centred at {0, 60}, which
    // leaves (260 - 128) / 2 = 66 units of glow on each side.
    Halo(w, {0, 60}, 260, Color(1.0f, 0.82f, 0.4f, 0.35f));
    GameObject* badge = L::Child("Badge", w, {0.5f, 0.5f}, {0, 60}, {128, 128});
    auto* disc = badge->AddComponent<engine::Image>();
    disc->sprite = engine::GeneratedTextures::CircleSprite(128);
    disc->raycastTarget = false;
    // The trophy is only a start value: SetObj replaces the glyph and tints the image on the
    // icon's parent. The icon must therefore stay a direct child of the badge.
    popup->icon = L::Icon(L::Child("Icon", &badge->transform(), {0.5f, 0.5f}, {0, 0}, {128, 128}),
                          InGameLook::kTrophy, 64, Color::White());
    popup->achievementName = L::Label("Name", w, {0.5f, 0.5f}, {0, -52}, {520, 56}, "", 34, true, L::kInk);
    GameObject* reward = L::Child("Reward", w, {0.5f, 0.5f}, {0, -118}, {240, 60});
    L::Icon(L::Child("Gem", &reward->transform(), {0.5f, 0.5f}, {-50, 0}, {50, 50}), InGameLook::kGem, 40,
            InGameLook::kGemColor);
    // The gem spans -75 to -25 and this box -25 to 85, so they meet without overlapping.
    popup->diamondText = L::Label("Amount", &reward->transform(), {0.5f, 0.5f}, {30, 0}, {110, 56}, "", 40, true,
                                  InGameLook::kGemColor);
    // destroyOnClose removes the popup, so the handler holds a Ref it can test instead of a raw
    // pointer that could dangle.
    engine::Ref<AchievementPopUp> self(popup);
    L::Pill("Claim", w, {0.5f, 0}, {0, 84}, {360, 96}, L::kMint, "Claim", "CLAIM")->onClick.AddListener([self] {
        if (self) self->Claim();
    });
    return f.root;
}

GameObject* AchievementPopupsLayout::BuildChallenge(Transform* parent) {
    L::Frame f = L::Build("Challenge", parent, {600, 600}, R::kBolt, L::kPink, "New challenge!", "NEW_CHALLENGE");
    Transform* w = &f.window->transform();
    auto* popup = f.root->AddComponent<Challenge>();
    popup->bg = f.backdrop;
    popup->animate = PopUpAnimate::SLIDEDOWN;
    popup->destroyOnClose = true;
    Halo(w, {0, 70}, 240, Color(1.0f, 0.31f, 0.55f, 0.30f));
    L::Icon(L::Child("Picture", w, {0.5f, 0.5f}, {0, 70}, {120, 120}), R::kRocket, 84, L::kGold);
    popup->desc = L::Label("Desc", w, {0.5f, 0.5f}, {0, -70}, {520, 130}, "", 30, false, L::kSoftInk);
    engine::Ref<Challenge> self(popup);
    // This button closes directly: unlike the claim button it books and pays nothing.
    L::Pill("Ok", w, {0.5f, 0}, {0, 84}, {300, 96}, L::kPink, "OK", "OK")->onClick.AddListener([self] {
        if (self) self->Close();
    });
    return f.root;
}
