/*
 * Builds the continue offer as a tree of objects under the given canvas and returns its ContinueUI
 * with the scene fields filled in. The root holds the backdrop, the card and the decline button;
 * the card holds the title, the countdown, the message and the stacked offers. The digit label is
 * shared: ContinueUI gets it as countDownText, and a CountdownRing reads the same label to drain
 * the ring. No click handler is attached here.
 */
#include "game/ui/ingame/ContinueUILayout.h"

#include "engine/core/GameObject.h"
#include "engine/render/GeneratedTextures.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/ingame/ContinueUI.h"
#include "game/ui/ingame/CountdownRing.h"
#include "game/ui/ingame/InGameLook.h"
#include "game/ui/shell/PopupLayout.h"

using engine::Color;
using engine::GameObject;
using L = PopupLayout;
using Look = InGameLook;

ContinueUI* BuildContinueUI(engine::Transform* canvas) {
    GameObject* root = GameObject::Create("ContinueUI", canvas);
    // Switched off before the components are added: ContinueUI and CountdownRing receive their
    // fields only after AddComponent, so they should not be enabled in between.
    root->SetActive(false);
    root->AddComponent<engine::RectTransform>()->Stretch();
    auto* backdrop = root->AddComponent<engine::Image>();
    backdrop->color = L::kBackdrop;

    const engine::Vec2 size{600, 780};
    GameObject* window = L::Window(&root->transform(), {0, 40}, size, 12);
    engine::Transform* card = &window->transform();

    L::Label("Title", card, {0.5f, 1}, {0, -70}, {520, 70}, "CONTINUE?", 52, true, L::kInk, "CONTINUE");

    // The countdown: digits inside a ring with a soft glow.
    GameObject* count = L::Child("CountDown", card, {0.5f, 1}, {0, -250}, {240, 240});
    auto* glow = L::Child("Glow", &count->transform(), {0.5f, 0.5f}, {0, 0}, {260, 260})
                     ->AddComponent<engine::Image>();
    glow->sprite = engine::GeneratedTextures::CircleSprite(128);
    glow->color = L::kPink.WithAlpha(0.16f);
    glow->raycastTarget = false;
    // A faint full ring, and over it the pink one draining with the count.
    for (const char* name : {"RingTrack", "Ring"}) {
        // Both rings start with the same faint look; only the one named "Ring" is recoloured and
        // made fillable below. The track is created first so that it lies underneath.
        GameObject* part = L::Child(name, &count->transform(), {0.5f, 0.5f}, {0, 0}, {220, 220});
        auto* image = part->AddComponent<engine::Image>();
        image->sprite = engine::Sprite::Create(engine::GeneratedTextures::Ring(128, 0.1f));
        image->color = Color(1, 1, 1, 0.12f);
        image->raycastTarget = false;
    }
    // The name has to stay the same as in the loop above, since the result is used directly.
    GameObject* ring = count->transform().Find("Ring")->gameObject();
    auto* ringImage = ring->GetComponent<engine::Image>();
    ringImage->color = L::kPink;
    // CountdownRing drives the ring through fillAmount, which only shows on an image of the Filled
    // type.
    ringImage->type = engine::Image::Type::Filled;
    ringImage->fillMethod = engine::Image::FillMethod::Radial360;
    ringImage->fillOrigin = 2;
    ringImage->fillClockwise = false;
    auto* digits = L::Label("CountDownText", &count->transform(), {0.5f, 0.5f}, {0, 0}, {200, 160}, "3", 120,
                            true, Color::White());
    digits->bestFit = false;

    auto* message =
        L::Label("ContinueText", card, {0.5f, 1}, {0, -450}, {520, 120}, "", 34, false, L::kSoftInk);
    message->lineSpacing = 1.1f;

    auto* ui = root->AddComponent<ContinueUI>();
    ui->countDownText = digits;
    ui->continueText = message;
    // The track is not listed, so what is done to the countdown's parts leaves it alone.
    ui->countDownParts = {ring, glow->gameObject()};
    // Its length stays at the default of 3 seconds, which equals ContinueUI::kCountFrom. A
    // different count needs both changed, or the ring drains out of step with the digits.
    auto* drain = count->AddComponent<CountdownRing>();
    drain->ring = ringImage;
    drain->digits = digits;

    // The offers stack around a fixed middle: without the diamond one, the video one sits where
    // the pair's middle was, so no empty band is left on the card.
    GameObject* offers = L::Child("Offers", card, {0.5f, 0}, {0, 135}, {480, 220});
    // Two pills of 100 with a gap of 20 fill the 220 height of the box exactly; a taller pill or a
    // wider gap needs a taller box.
    auto* stack = offers->AddComponent<engine::LayoutGroup>();
    stack->spacing = 20;
    stack->fitContent = true;
    ui->continueButton = Look::IconPill("ContinueVideo", &offers->transform(), {0.5f, 0.5f}, {0, 0}, {480, 100},
                                        L::kMint, Look::kVideo, "Watch a video", "WATCH_VIDEO");
    engine::Text* price = nullptr;
    // The last argument hands back the pill's label, kept as priceText so that the "20" can be
    // replaced by the price of the player's group.
    ui->continueButtonDiamond = Look::IconPill("ContinueDiamond", &offers->transform(), {0.5f, 0.5f}, {0, 0},
                                               {480, 100}, L::kSky, Look::kGem, "20", "", &price);
    ui->priceText = price;

    // A child of the root and not of the card, so changing the card's size or position means
    // moving this by hand.
    GameObject* cancel = L::Child("Cancel", &root->transform(), {0.5f, 0.5f}, {0, -440}, {320, 80});
    auto* hit = cancel->AddComponent<engine::Image>();
    hit->color = Color(0, 0, 0, 0);  // a tap target without a look of its own
    L::Label("Text", &cancel->transform(), {0.5f, 0.5f}, {0, 0}, {320, 70}, "No thanks", 34, true,
             L::kSoftInk, "NO_THANKS");
    ui->cancelButton = cancel->AddComponent<engine::Button>();
    return ui;
}
