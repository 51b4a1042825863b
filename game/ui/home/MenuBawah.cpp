/*
 * Keeps at most one of three menu images lit, with the image's alpha as the only record of the
 * choice. Choose clears all three before lighting one, and chosen finds the lit one by its alpha
 * above 0, so nothing else should change these colours.
 */
#include "game/ui/home/MenuBawah.h"

#include "engine/core/GameObject.h"
#include "engine/render/GeneratedTextures.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "game/ui/rewards/FreeVideo.h"

void MenuBawah::pilihHome() { Choose(home); }

void MenuBawah::pilihToko() { Choose(toko); }

void MenuBawah::pilihGift() {
    if (FreeVideo::instance) FreeVideo::instance->transform().SetSiblingIndex(kGiftSiblingIndex);
    Choose(gift);
}

void MenuBawah::ResetColorMenu() {
    for (engine::Image* image : {home, toko, gift})
        if (image) image->color = engine::Color(1, 1, 1, 0);
}

engine::Image* MenuBawah::AddHighlight(engine::GameObject* object) {
    auto* image = object->AddComponent<engine::Image>();
    image->sprite = engine::Sprite::Create(engine::GeneratedTextures::SoftCircle(128));
    image->color = engine::Color(1, 1, 1, 0);
    image->raycastTarget = false;
    return image;
}

engine::Image* MenuBawah::chosen() const {
    for (engine::Image* image : {home, toko, gift})
        if (image && image->color.a > 0) return image;
    return nullptr;
}

void MenuBawah::Choose(engine::Image* image) {
    // Clearing first also means that choosing a null image leaves none lit.
    ResetColorMenu();
    if (image) image->color = engine::Color(1, 1, 1, kChosenAlpha);
}
