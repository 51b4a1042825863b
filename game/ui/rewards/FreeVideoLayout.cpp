/*
 * Builds the free-video popup as a tree of objects in code. Build creates the frame, paints the
 * four row backgrounds, fills the popup's fields, then places the hourly row and the scrolling
 * list. BuildRow is not called here but handed to the popup, which uses it to make each offer.
 * Both sorts of row start from RowBase, and their buttons are wired by Tap to the row's
 * Button_Click.
 */
#include "game/ui/rewards/FreeVideoLayout.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/GeneratedTextures.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/ingame/InGameLook.h"
#include "game/ui/rewards/FreeVideo.h"
#include "game/ui/rewards/FreeVideoItem.h"
#include "game/ui/rewards/RewardLook.h"
#include "game/ui/shell/PopupLayout.h"

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vec2;
using L = PopupLayout;
using R = RewardLook;

namespace {

// The row pictures are painted at this same size, one pixel per layout unit. The height stays 10
// below FreeVideo::kRowStep, which leaves the gap between neighbouring rows.
constexpr float kRowWidth = 560;
constexpr float kRowHeight = 90;

// Maps 0..1 to 0..255; the added 0.5 rounds to nearest, so 0.5 becomes 128. Clamping first keeps
// the cast within a byte.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// A row background: a rounded card that runs from the kind's colour at the left into the card's.
std::shared_ptr<engine::Sprite> RowPicture(Color left) {
    const int w = static_cast<int>(kRowWidth), h = static_cast<int>(kRowHeight), radius = 24;
    const Color right = R::kTile;
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The nearest point of the inner rectangle, here 24..536 by 24..66. Pixels inside it
            // get distance 0, and near a corner d is measured from the centre of that corner's
            // arc.
            float cx = std::clamp(x + 0.5f, float(radius), float(w - radius));
            float cy = std::clamp(y + 0.5f, float(radius), float(h - radius));
            float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            // The blend ends at 55% of the width: x = 154 is halfway, and from x = 308 on the row
            // has the plain card colour, behind the title's end and the button.
            float t = std::min(1.0f, x / (w * 0.55f));
            uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = Byte(left.r + (right.r - left.r) * t);
            p[1] = Byte(left.g + (right.g - left.g) * t);
            p[2] = Byte(left.b + (right.b - left.b) * t);
            // Fades the rounded edge over one pixel: opaque up to a distance of 23.5, half
            // transparent at 24, gone at 24.5. The outermost pixels of the straight sides lie at
            // 23.5 and stay opaque.
            p[3] = Byte(std::clamp(radius - d + 0.5f, 0.0f, 1.0f));
        }
    return engine::Sprite::Create(std::make_shared<engine::Texture>(w, h, std::move(rgba), "free-video-row"));
}

// The round button at the row's right: the caption ("Free" or the countdown) under a video or
// gift glyph; the "Play" button covers it once the item is unlocked.
engine::Button* RowButton(GameObject* row, FreeVideoItem* item, const char* glyph) {
    GameObject* holder = L::Child("Button", &row->transform(), {1, 0.5f}, {-92, 0}, {160, 66});
    L::Rounded(holder, L::kPink, 33);
    L::Icon(L::Child("Glyph", &holder->transform(), {0, 0.5f}, {34, 0}, {40, 40}), glyph, 26, Color::White());
    // The item writes its caption and countdown through this label; "Free" is a placeholder until
    // then.
    item->text = L::Label("Text", &holder->transform(), {0, 0.5f}, {102, 0}, {96, 50}, "Free", 26, true, L::kInk);
    return holder->AddComponent<engine::Button>();
}

// The listener holds a Ref and tests it at the tap, so a tap that arrives after the row is gone
// does nothing.
void Tap(engine::Button* button, FreeVideoItem* item) {
    engine::Ref<FreeVideoItem> self(item);
    button->onClick.AddListener([self] {
        if (self) self->Button_Click();
    });
}

// Sets the item's background and title and returns the item through the reference. The caption is
// still null here; RowButton fills it in.
GameObject* RowBase(Transform* parent, const std::string& name, FreeVideoItem*& item) {
    GameObject* row = L::Child(name, parent, {0.5f, 1}, {0, -kRowHeight / 2 - 10}, {kRowWidth, kRowHeight});
    item = row->AddComponent<FreeVideoItem>();
    item->bg = row->AddComponent<engine::Image>();
    // The background lets touches through, so it does not take them from what lies behind it.
    item->bg->raycastTarget = false;
    // 112 is the title's left edge and 131 half its width, so it ends at 374, short of the button
    // that begins at 388.
    item->title = L::Label("Title", &row->transform(), {0, 0.5f}, {112 + 131, 0}, {262, 44}, "", 30, true, L::kInk);
    item->title->alignment = engine::TextAnchor::MiddleLeft;
    item->title->wrap = false;
    return row;
}

GameObject* BuildHourlyRow(Transform* parent) {
    FreeVideoItem* item = nullptr;
    GameObject* row = RowBase(parent, "Hourly", item);
    item->type = FREEVIDEO_TYPE::HOURLY;
    item->bg->sprite = RowPicture(L::kGold);
    item->giftColorInactive = R::kInactive;
    // Must be named "Image": FreeVideoItem::Awake looks the badge up by that name to tint it
    // during the wait. Its colour has to be set before then, because Awake remembers it as the
    // ready colour.
    GameObject* badge = L::Child("Image", &row->transform(), {0, 0.5f}, {56, 0}, {64, 64});
    auto* disc = badge->AddComponent<engine::Image>();
    disc->sprite = engine::GeneratedTextures::CircleSprite(128);
    disc->color = L::kGold;
    disc->raycastTarget = false;
    L::Icon(L::Child("Glyph", &badge->transform(), {0.5f, 0.5f}, {0, 0}, {64, 64}), R::kGift, 34, Color::White());
    Tap(RowButton(row, item, R::kClock), item);
    return row;
}

void BuildList(FreeVideo* popup, Transform* window) {
    // Stretched over the card below the hourly row: the banner's room is taken from its bottom.
    GameObject* view = GameObject::Create("ScrollView ListSong", window);
    auto* viewRect = view->AddComponent<engine::RectTransform>();
    // Anchored to the window's bottom and top, so the list's height follows the window. The
    // offsets below keep 40 free at the bottom and 280 at the top: a window 1000 high gets a list
    // of 680.
    viewRect->SetAnchors({0.5f, 0}, {0.5f, 1});
    viewRect->sizeDelta = {kRowWidth + 20, 0};
    viewRect->SetOffsetMin({viewRect->offsetMin().x, 40});
    viewRect->SetOffsetMax({viewRect->offsetMax().x, -280});
    popup->container = L::MakeVerticalList(view, 660).content;
}

}  // namespace

// The popup calls this once per offer and then fills the row through SetValues. Preview and icon
// sit on the same spot because SetValues shows one and hides the other.
GameObject* FreeVideoLayout::BuildRow(Transform* parent) {
    engine::BuildScope scope;  // wakes the components once every field is set
    FreeVideoItem* item = nullptr;
    GameObject* row = RowBase(parent, "Item", item);
    GameObject* preview = L::Child("BallPreview", &row->transform(), {0, 0.5f}, {56, 0}, {64, 64});
    item->ballPreview = preview->AddComponent<engine::Image>();
    item->ballPreview->raycastTarget = false;
    item->icon = L::Icon(L::Child("Icon", &row->transform(), {0, 0.5f}, {56, 0}, {64, 64}), InGameLook::kGem, 40,
                         Color::White());
    Tap(RowButton(row, item, InGameLook::kVideo), item);
    // Same anchor, offset and size as the video button and added after it, so it covers that
    // button exactly when shown.
    engine::Button* play = InGameLook::IconPill("Play", &row->transform(), {1, 0.5f}, {-92, 0}, {160, 66},
                                                L::kMint, InGameLook::kPlay, "Play", "PLAY");
    Tap(play, item);
    // Hidden at first, which is what makes playShown false and the first tap ask for a video.
    play->gameObject()->SetActive(false);
    return row;
}

GameObject* FreeVideoLayout::Build(Transform* parent) {
    L::Frame f = L::Build("FreeVideo", parent, {620, 1000}, InGameLook::kVideo, L::kPink, "Free gifts", "FREE_GIFTS");
    Transform* w = &f.window->transform();
    auto* popup = f.root->AddComponent<FreeVideo>();
    popup->bg = f.backdrop;
    popup->animate = PopUpAnimate::SLIDEDOWN;
    popup->destroyOnClose = true;
    popup->diamondSprite = RowPicture(Color(0.20f, 0.62f, 0.78f, 1));
    popup->ballSprite = RowPicture(L::kSky);
    popup->themeSprite = RowPicture(L::kMint);
    popup->musicSprite = RowPicture(L::kPink);
    popup->button = BuildRow;
    GameObject* hourly = BuildHourlyRow(w);
    // Replaces the position RowBase gave it. Centred at 222 and 90 high, the row reaches from 177
    // to 267 below the window's top, 13 above the start of the list.
    hourly->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, -222});
    BuildList(popup, w);
    engine::Ref<FreeVideo> self(popup);
    L::CloseCross(w)->onClick.AddListener([self] {
        if (self) self->Close();
    });
    return f.root;
}
