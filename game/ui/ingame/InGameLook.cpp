/*
 * Makes the buttons and label outlines that the in-game screens share. Both button makers derive
 * their inner measures from the size they are given, so one call serves small and large buttons
 * alike, and the caller binds the click on the button returned.
 */
#include "game/ui/ingame/InGameLook.h"

#include "engine/core/GameObject.h"
#include "engine/render/GeneratedTextures.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/shell/PopupLayout.h"

using engine::Color;
using engine::Vec2;
using L = PopupLayout;

void InGameLook::Outline(engine::Text* label, float width) {
    label->outlineColor = kHudInk;
    label->outlineWidth = width;
}

engine::Button* InGameLook::Round(const std::string& name, engine::Transform* parent, Vec2 anchor,
                                  Vec2 position, float size, Color fill, const char* glyph,
                                  Color glyphColor) {
    engine::GameObject* object = L::Child(name, parent, anchor, position, {size, size});
    auto* image = object->AddComponent<engine::Image>();
    image->sprite = engine::GeneratedTextures::CircleSprite(128);
    image->color = fill;
    // A faint highlight in the upper half. For size 150 it is 84 x 45, centred 30 units above the
    // middle, with a corner radius of 22.
    engine::GameObject* shine =
        L::Child("Shine", &object->transform(), {0.5f, 0.5f}, {0, size * 0.2f}, {size * 0.56f, size * 0.3f});
    L::Rounded(shine, Color(1, 1, 1, 0.08f), static_cast<int>(size * 0.15f))->raycastTarget = false;
    L::Icon(L::Child("Icon", &object->transform(), {0.5f, 0.5f}, {0, 0}, {size, size}), glyph,
            static_cast<int>(size * 0.46f), glyphColor);
    return object->AddComponent<engine::Button>();
}

engine::Button* InGameLook::IconPill(const std::string& name, engine::Transform* parent, Vec2 anchor,
                                     Vec2 position, Vec2 size, Color fill, const char* glyph,
                                     const std::string& text, const std::string& key, engine::Text** label) {
    engine::Button* button = L::Pill(name, parent, anchor, position, size, fill, text, key);
    engine::Transform& t = button->transform();
    // The pill's own label moves right of the icon.
    if (engine::Transform* textObject = t.Find("Text")) {
        auto* rt = textObject->gameObject()->GetComponent<engine::RectTransform>();
        if (rt) {
            // The label gives up a width equal to the pill's height for the icon. A 440 x 96 pill
            // gets a 336 x 80 label moved 40 units right, so it starts about 92 units from the
            // left edge, while the icon's 42-unit glyph, centred at 59.5, ends near 81.
            rt->sizeDelta = {size.x - size.y - 8, size.y - 16};
            rt->SetAnchoredPosition({size.y * 0.42f, 0});
        }
        auto* text = textObject->gameObject()->GetComponent<engine::Text>();
        if (text) text->wrap = false;
        // Written only when the "Text" child exists, so callers should start their pointer at
        // null.
        if (label) *label = text;
    }
    engine::GameObject* icon = L::Child("Icon", &t, {0, 0.5f}, {size.y * 0.62f, 0}, {size.y, size.y});
    L::Icon(icon, glyph, static_cast<int>(size.y * 0.44f), Color::White());
    return button;
}
