/*
 * Builds the consent dialog in code as a child of the advert manager: a canvas with a backdrop, a
 * card with badge, art and texts, and two answer buttons. Build returns it inactive, and showing
 * it is left to the caller. A tap on a button plays the sound and passes the answer to the
 * manager, which stores the choice and hides the dialog.
 */
#include "game/services/GdprDialog.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/core/World.h"
#include "engine/render/GeneratedTextures.h"
#include "game/services/AdsManager.h"
#include "game/ui/shell/PopupLayout.h"

using engine::Color;
using engine::GameObject;
using L = PopupLayout;

namespace {

constexpr const char* kIconShield = "\xEF\x84\xB2";  // U+F132 shield

// The game's own art across the card's head: a ball hopping over three tiles.
void HopArt(engine::Transform* window) {
    GameObject* art = L::Child("Art", window, {0.5f, 1}, {0, -150}, {420, 150});
    const Color tiles[3] = {L::kSky, L::kMint, L::kPink};
    for (int i = 0; i < 3; ++i) {
        // The tile centres fall at -130, 0 and 130; with a width of 104 that leaves 26 between
        // neighbours.
        const float x = -130.0f + 130.0f * static_cast<float>(i);
        L::Rounded(L::Child("Tile" + std::to_string(i), &art->transform(), {0.5f, 0}, {x, 22}, {104, 26}),
                   tiles[i], 13)
            ->raycastTarget = false;
    }
    GameObject* ball = L::Child("Ball", &art->transform(), {0.5f, 0}, {0, 112}, {56, 56});
    auto* image = ball->AddComponent<engine::Image>();
    image->sprite = engine::GeneratedTextures::CircleSprite(128);
    image->color = Color::White();
    // The art is decoration, so none of its images takes part in hit tests for taps.
    image->raycastTarget = false;
    GameObject* arc = L::Child("Arc", &art->transform(), {0.5f, 0}, {0, 60}, {240, 120});
    auto* ring = arc->AddComponent<engine::Image>();
    ring->sprite = engine::Sprite::Create(engine::GeneratedTextures::Ring(128, 0.04f));
    // The Filled type is what makes the fill settings count: half of a full radial turn shows half
    // of the ring.
    ring->type = engine::Image::Type::Filled;
    ring->fillMethod = engine::Image::FillMethod::Radial360;
    ring->fillOrigin = 3;  // the upper half: the hop from the left tile to the right one
    ring->fillAmount = 0.5f;
    ring->color = Color(1, 1, 1, 0.35f);
    ring->raycastTarget = false;
}

}  // namespace

GameObject* GdprDialog::Build(AdsManager& manager) {
    // The scope lasts until the function returns, so root is already inactive when it ends. Moving
    // it into an inner block would end it before the fields and listeners are set.
    engine::BuildScope scope;  // the fields below are set before the popup wakes
    GameObject* root = GameObject::Create("GDPR", &manager.transform());
    root->AddComponent<engine::RectTransform>()->Stretch();
    root->AddComponent<engine::Canvas>()->sortOrder = kSortOrder;

    GameObject* backdrop = GameObject::Create("Background", &root->transform());
    backdrop->AddComponent<engine::RectTransform>()->Stretch();
    auto* bg = backdrop->AddComponent<engine::Image>();
    bg->color = L::kBackdrop;

    // The card of every popup, with its badge over its top edge.
    const engine::Vec2 size{620, 760};
    GameObject* window = L::Window(&root->transform(), {0, 0}, size);
    GameObject* badge = L::Child("Badge", &window->transform(), {0.5f, 1}, {0, 0}, {112, 112});
    auto* badgeImage = badge->AddComponent<engine::Image>();
    badgeImage->sprite = engine::GeneratedTextures::CircleSprite(128);
    badgeImage->color = L::kSky;
    badgeImage->raycastTarget = false;
    L::Icon(L::Child("Icon", &badge->transform(), {0.5f, 0.5f}, {0, 0}, {112, 112}), kIconShield, 54,
            Color::White());
    HopArt(&window->transform());

    L::Label("Title", &window->transform(), {0.5f, 1}, {0, -270}, {540, 64}, "Your privacy", 44, true,
             L::kGold, "PRIVACY_TITLE");
    // Offsets run down from the card's top edge. Title and message are 140 apart and their half
    // heights take 32 + 100, so a taller message box would soon run into the title.
    L::Label("Message", &window->transform(), {0.5f, 1}, {0, -410}, {540, 200},
             "We show adverts to keep the game free. With your consent they can be chosen to suit you; "
             "without it you still see adverts, only less relevant ones. You can play either way.",
             28, false, L::kSoftInk, "PRIVACY_TEXT");

    auto* dialog = root->AddComponent<GdprDialog>();
    dialog->bg = bg;
    dialog->animate = PopUpAnimate::FADEIN;
    dialog->destroyOnClose = false;
    dialog->acceptButton =
        L::Pill("Accept", &window->transform(), {0.5f, 0}, {136, 84}, {250, 92}, L::kMint, "Accept", "CONSENT_ACCEPT");
    // The buttons sit 272 apart and are 250 wide, which leaves 22 between them; wider ones need
    // new offsets as well.
    dialog->declineButton =
        L::Pill("Decline", &window->transform(), {0.5f, 0}, {-136, 84}, {250, 92}, L::kMuted, "Decline", "CONSENT_DECLINE");

    // The listeners hold their own copy of this reference and test it on each tap, so a tap after
    // the manager has gone does nothing beyond the sound.
    engine::Ref<AdsManager> owner(&manager);
    dialog->acceptButton->onClick.AddListener([owner] {
        PlayButtonSound();
        if (owner) owner->PER();
    });
    dialog->declineButton->onClick.AddListener([owner] {
        PlayButtonSound();
        if (owner) owner->RAN();
    });
    root->SetActive(false);
    return root;
}
