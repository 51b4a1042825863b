/*
 * Assembles the parts that popups share out of game objects, images and texts. Build makes a
 * stretched root, lays the backdrop and then the window card on it, and hangs the badge and an
 * optional title from the card. Child does the placing for the pieces, and Label, Rounded and Icon
 * put the visible component on an object. Creation order matters, because later siblings lie in
 * front of earlier ones. The part names matter too: ResizeWindow and PopupUI find their targets by
 * them.
 */
#include "game/ui/shell/PopupLayout.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/render/GeneratedTextures.h"
#include "engine/text/RichText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/content/LocalizationManager.h"
#include "game/content/LocalizedText.h"

using engine::Color;
using engine::GameObject;
using engine::Vec2;

PopupLayout::Frame PopupLayout::Build(const std::string& name, engine::Transform* parent, Vec2 size,
                                      const char* icon, Color accent, const std::string& title,
                                      const std::string& titleKey) {
    Frame frame;
    // The suffix is part of the object's name, so a search by name has to include it.
    frame.root = GameObject::Create(name + "(Clone)", parent);
    frame.root->AddComponent<engine::RectTransform>()->Stretch();

    // The backdrop takes every tap that misses the window, so nothing behind the popup reacts.
    GameObject* backdrop = GameObject::Create("Backdrop", &frame.root->transform());
    auto* backdropRect = backdrop->AddComponent<engine::RectTransform>();
    backdropRect->Stretch();
    // Wider than the screen: the backdrop still covers it while a window-less popup slides.
    backdropRect->SetOffsetMin({-40, -900});
    // On the 720 x 1280 canvas the offsets make the backdrop 800 wide and 3080 high.
    backdropRect->SetOffsetMax({40, 900});
    frame.backdrop = backdrop->AddComponent<engine::Image>();
    frame.backdrop->color = kBackdrop;

    frame.window = Window(&frame.root->transform(), {0, 0}, size);

    // The badge sits over the card's top edge.
    GameObject* badgeRing = Child("BadgeRing", &frame.window->transform(), {0.5f, 1.0f}, {0, 0}, {136, 136});
    // Centred on the top edge, the ring stands 68 above the card and reaches 68 into it.
    auto* ringImage = badgeRing->AddComponent<engine::Image>();
    ringImage->sprite = engine::GeneratedTextures::CircleSprite(128);
    ringImage->color = kCard;
    ringImage->raycastTarget = false;
    // The badge is 24 smaller than the ring, so 12 of the card's colour shows all around it.
    GameObject* badge = Child("Badge", &badgeRing->transform(), {0.5f, 0.5f}, {0, 0}, {112, 112});
    auto* badgeImage = badge->AddComponent<engine::Image>();
    badgeImage->sprite = engine::GeneratedTextures::CircleSprite(128);
    badgeImage->color = accent;
    badgeImage->raycastTarget = false;
    Icon(Child("Icon", &badge->transform(), {0.5f, 0.5f}, {0, 0}, {112, 112}), icon, 54, Color::White());

    // A key alone is enough to get a title. With neither text nor key, frame.title stays null, and
    // callers must allow for that.
    if (title.empty() && titleKey.empty()) return frame;
    // The title spans 86 to 150 below the top edge, which clears the badge ring by 18, and keeps
    // 40 free at either side.
    frame.title = Label("Title", &frame.window->transform(), {0.5f, 1.0f}, {0, -118}, {size.x - 80, 64},
                        title, 44, true, kInk, titleKey);
    return frame;
}

// The window object itself draws nothing. It groups shadow, rim and card so that moving it moves
// them together. With the default drop of 10 the shadow shows 12 at the sides, 22 below and 2
// above.
GameObject* PopupLayout::Window(engine::Transform* parent, Vec2 position, Vec2 size, float shadowDrop) {
    GameObject* window = Child("Window", parent, {0.5f, 0.5f}, position, size);
    GameObject* shadow =
        Child("Shadow", &window->transform(), {0.5f, 0.5f}, {0, -shadowDrop}, size + Vec2(24, 24));
    Rounded(shadow, Color(0, 0, 0, 0.35f), 48)->raycastTarget = false;
    GameObject* rim = Child("Rim", &window->transform(), {0.5f, 0.5f}, {0, 0}, size + Vec2(6, 6));
    Rounded(rim, kCardEdge, 42)->raycastTarget = false;
    GameObject* card = Child("Card", &window->transform(), {0.5f, 0.5f}, {0, 0}, size);
    Rounded(card, kCard, 40);  // takes taps on the card itself
    return window;
}

// Does nothing for a null window and skips a part it cannot find. The window must carry a
// RectTransform, as one made by Window does.
void PopupLayout::ResizeWindow(GameObject* window, Vec2 size) {
    if (!window) return;
    window->GetComponent<engine::RectTransform>()->sizeDelta = size;
    // These margins repeat the ones in Window and must change with them, or the rim and shadow
    // stop matching the card. A 600 x 400 window gets a 606 x 406 rim and a 624 x 424 shadow.
    const std::pair<const char*, Vec2> parts[] = {{"Shadow", {24, 24}}, {"Rim", {6, 6}}, {"Card", {0, 0}}};
    for (const auto& [name, margin] : parts)
        if (engine::Transform* part = window->transform().Find(name))
            part->gameObject()->GetComponent<engine::RectTransform>()->sizeDelta = size + margin;
}

GameObject* PopupLayout::Child(const std::string& name, engine::Transform* parent, Vec2 anchor, Vec2 position,
                               Vec2 size) {
    GameObject* object = GameObject::Create(name, parent);
    auto* rt = object->AddComponent<engine::RectTransform>();
    // Putting both anchors on one point makes sizeDelta the real size, whatever size the parent
    // has. The centred pivot then makes position the place of the object's centre.
    rt->SetAnchors(anchor, anchor);
    rt->pivot = {0.5f, 0.5f};
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(position);
    return object;
}

engine::Text* PopupLayout::Label(const std::string& name, engine::Transform* parent, Vec2 anchor,
                                 Vec2 position, Vec2 size, const std::string& text, int fontSize, bool bold,
                                 Color color, const std::string& key) {
    GameObject* object = Child(name, parent, anchor, position, size);
    auto* label = object->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->bold = bold;
    label->color = color;
    label->wrap = true;
    label->bestFit = true;
    // Integer arithmetic rounds down: size 44 may shrink to 29, and 28 to 18.
    label->minFontSize = fontSize * 2 / 3;
    // Without a key the text stays as given and does not follow the language.
    if (!key.empty()) object->AddComponent<LocalizedText>()->key = key;
    return label;
}

// Leaves raycastTarget as the image has it, so callers that draw mere decoration switch it off on
// the returned image.
engine::Image* PopupLayout::Rounded(GameObject* object, Color color, int radius) {
    auto* image = object->AddComponent<engine::Image>();
    image->sprite = engine::GeneratedTextures::RoundedRectSprite(radius);
    // Slicing keeps the corners at their radius while the middle stretches to the object's size.
    image->type = engine::Image::Type::Sliced;
    image->color = color;
    return image;
}

PopupLayout::VerticalList PopupLayout::MakeVerticalList(GameObject* view, float contentHeight) {
    view->AddComponent<engine::Image>()->color = Color(0, 0, 0, 0);  // takes the drags between rows
    view->AddComponent<engine::RectMask>();
    GameObject* content = GameObject::Create("Content", &view->transform());
    VerticalList list;
    list.content = content->AddComponent<engine::RectTransform>();
    // The content spans the view's width and hangs from its top edge. With the pivot at the top as
    // well, a larger height grows downwards and leaves the first row in place.
    list.content->SetAnchors({0, 1}, {1, 1});
    list.content->pivot = {0.5f, 1};
    list.content->sizeDelta = {0, contentHeight};
    list.scroll = view->AddComponent<engine::ScrollRect>();
    list.scroll->content = list.content;
    return list;
}

engine::Button* PopupLayout::Pill(const std::string& name, engine::Transform* parent, Vec2 anchor,
                                  Vec2 position, Vec2 size, Color fill, const std::string& text,
                                  const std::string& key) {
    GameObject* object = Child(name, parent, anchor, position, size);
    // A radius of half the height rounds the ends completely: 48 for a pill 96 high.
    Rounded(object, fill, static_cast<int>(size.y / 2));
    // A lighter upper half gives the pill a little depth.
    GameObject* shine = Child("Shine", &object->transform(), {0.5f, 1.0f}, {0, -size.y / 4 - 4},
                              {size.x - size.y * 0.6f, size.y / 2 - 8});
    // On a 300 x 96 pill the shine is 242.4 x 40 and covers 8 to 48 below the top edge. It ignores
    // raycasts so that it takes no taps from the pill.
    Rounded(shine, Color(1, 1, 1, 0.12f), static_cast<int>(size.y / 4))->raycastTarget = false;
    Label("Text", &object->transform(), {0.5f, 0.5f}, {0, 0}, {size.x - 40, size.y - 16}, text, 34, true,
          Color::White(), key);
    return object->AddComponent<engine::Button>();
}

// Returns the button without a handler; the caller adds the listener. Its centre 44 in from both
// edges leaves a margin of 12 around the 64 circle.
engine::Button* PopupLayout::CloseCross(engine::Transform* window) {
    GameObject* object = Child("CloseBtn", window, {1.0f, 1.0f}, {-44, -44}, {64, 64});
    auto* image = object->AddComponent<engine::Image>();
    image->sprite = engine::GeneratedTextures::CircleSprite(128);
    image->color = kMuted;
    Icon(Child("Icon", &object->transform(), {0.5f, 0.5f}, {0, 0}, {64, 64}), kIconClose, 30, kSoftInk);
    return object->AddComponent<engine::Button>();
}

engine::Text* PopupLayout::Icon(GameObject* object, const char* glyph, int size, Color color) {
    auto* icon = object->AddComponent<engine::Text>();
    icon->text = glyph;
    icon->font = "icons";
    // The glyph is one character of the icon font, to be drawn as it is, without markup or line
    // breaks.
    icon->richText = false;
    icon->wrap = false;
    icon->fontSize = size;
    icon->color = color;
    return icon;
}

std::string PopupLayout::Localized(const std::string& key, const std::string& fallback) {
    // Without a table, or with one that lacks the key, the English text the layout was written
    // with reads better than the key itself.
    const LocalizationManager* manager = LocalizationManager::instance;
    if (!manager || !manager->localizedText || !manager->localizedText->count(key)) return fallback;
    return manager->GetLocalizedValue(key);
}

std::string PopupLayout::HighlightedName(const std::string& name) {
    // Only the name is escaped: the colour tags around it must still work as markup.
    return "<color='#00E031'>" + engine::RichText::Escape(name) + "</color>";
}
