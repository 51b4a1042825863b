/*
 * Builds the pause overlay as an inactive tree: a full-screen dimmer, a message card with the
 * countdown button, and large digits in the same spot as the card. The component that swaps card
 * and digits is added last and given pointers to them. The caller shows the screen by activating
 * the root.
 */
#include "game/ui/ingame/PauseUILayout.h"

#include "engine/core/GameObject.h"
#include "engine/render/GeneratedTextures.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/ingame/InGameLook.h"
#include "game/ui/ingame/PauseUI.h"
#include "game/ui/shell/PopupLayout.h"

using engine::Color;
using engine::GameObject;
using L = PopupLayout;
using Look = InGameLook;

PauseUI* BuildPauseUI(engine::Transform* canvas) {
    GameObject* root = GameObject::Create("PauseUI", canvas);
    root->SetActive(false);
    root->AddComponent<engine::RectTransform>()->Stretch();

    GameObject* dimmer = GameObject::Create("Overlay", &root->transform());
    dimmer->AddComponent<engine::RectTransform>()->Stretch();
    auto* overlay = dimmer->AddComponent<engine::Image>();
    overlay->color = Color(0.02f, 0.02f, 0.08f, 0.66f);
    overlay->raycastTarget = false;  // a touch anywhere reaches the run, which resumes

    // The message on a card in the upper half, so its button stays clear of the ball below.
    GameObject* message = L::Child("PauseText", &root->transform(), {0.5f, 0.5f}, {0, 250}, {600, 520});
    // The card is 30 units below the message's centre, so its top edge lies at 200 while the badge
    // covers 129 to 279. The badge therefore straddles that edge.
    L::Rounded(L::Child("Panel", &message->transform(), {0.5f, 0.5f}, {0, -30}, {600, 460}),
               L::kCard.WithAlpha(0.94f), 40)
        ->raycastTarget = false;
    GameObject* badge = L::Child("Badge", &message->transform(), {0.5f, 1}, {0, -56}, {150, 150});
    auto* badgeImage = badge->AddComponent<engine::Image>();
    badgeImage->sprite = engine::GeneratedTextures::CircleSprite(128);
    badgeImage->color = L::kPink;
    badgeImage->raycastTarget = false;
    L::Icon(L::Child("Icon", &badge->transform(), {0.5f, 0.5f}, {0, 0}, {150, 150}), Look::kPause, 68,
            Color::White());
    L::Label("Title", &message->transform(), {0.5f, 1}, {0, -200}, {540, 80}, "PAUSED", 64, true, L::kInk,
             "PAUSED");
    L::Label("Hint", &message->transform(), {0.5f, 1}, {0, -276}, {540, 56}, "Tap anywhere to go on", 32,
             false, L::kSoftInk, "TAP_TO_RESUME");
    // Anchored to the message's bottom edge and a child of the message, so it disappears with it
    // once the countdown starts.
    engine::Button* countDown = Look::IconPill("CountDownButton", &message->transform(), {0.5f, 0}, {0, 100},
                                               {380, 100}, L::kMint, Look::kPlay, "Resume in 2", "RESUME_IN_2");

    auto* digits = L::Label("CountDownText", &root->transform(), {0.5f, 0.5f}, {0, 250}, {400, 300}, "2", 240,
                            true, Look::kStarGold);
    // One large figure is shown at a time, so the font size stays fixed at 240 and does not depend
    // on the box.
    digits->bestFit = false;
    InGameLook::Outline(digits, 8);
    digits->gameObject()->SetActive(false);

    auto* ui = root->AddComponent<PauseUI>();
    // The root is still inactive, so the fields are filled before the screen is first enabled and
    // Show uses them.
    ui->overlay = overlay;
    ui->pauseText = message;
    ui->countDownText = digits;
    ui->countDownButton = countDown;
    return ui;
}
