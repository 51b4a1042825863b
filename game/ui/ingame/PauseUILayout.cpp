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

    GameObject* message = L::Child("PauseText", &root->transform(), {0.5f, 0.5f}, {0, 60}, {640, 560});
    GameObject* badge = L::Child("Badge", &message->transform(), {0.5f, 1}, {0, -90}, {170, 170});
    auto* badgeImage = badge->AddComponent<engine::Image>();
    badgeImage->sprite = engine::GeneratedTextures::CircleSprite(128);
    badgeImage->color = L::kPink;
    badgeImage->raycastTarget = false;
    L::Icon(L::Child("Icon", &badge->transform(), {0.5f, 0.5f}, {0, 0}, {170, 170}), Look::kPause, 76,
            Color::White());
    L::Label("Title", &message->transform(), {0.5f, 1}, {0, -240}, {600, 90}, "PAUSED", 72, true, L::kInk);
    L::Label("Hint", &message->transform(), {0.5f, 1}, {0, -320}, {600, 60}, "Tap anywhere to go on", 34,
             false, L::kSoftInk);
    engine::Button* countDown = Look::IconPill("CountDownButton", &message->transform(), {0.5f, 0}, {0, 70},
                                               {380, 100}, L::kMint, Look::kPlay, "Resume in 2");

    auto* digits = L::Label("CountDownText", &root->transform(), {0.5f, 0.5f}, {0, 60}, {400, 300}, "2", 240,
                            true, Look::kStarGold);
    digits->bestFit = false;
    digits->gameObject()->SetActive(false);

    auto* ui = root->AddComponent<PauseUI>();
    ui->overlay = overlay;
    ui->pauseText = message;
    ui->countDownText = digits;
    ui->countDownButton = countDown;
    return ui;
}
