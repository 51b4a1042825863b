/*
 * Builds the objects that the advert and store cards are assembled from, each a new child of the
 * given parent, returned for the caller to fill in or listen to. Panels, labels, buttons and rings
 * are placed through Centred, while the backdrop stretches over its parent. Nothing here keeps
 * state between calls.
 */
#include "app/cards/CardWidgets.h"

#include "engine/core/GameObject.h"
#include "engine/render/GeneratedTextures.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

constexpr int kCornerRadius = 28;

// Adds the RectTransform itself, so it is called once per object, before the widget's own
// components go on.
RectTransform* Centred(GameObject* o, Vec2 position, Vec2 size) {
    auto* rt = o->AddComponent<RectTransform>();
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(position);
    return rt;
}

// Sliced drawing stretches the sprite's middle and leaves its corners unscaled, so one radius
// serves a 600 x 820 panel and a 240 x 96 button alike.
Image* Rounded(GameObject* o, Color colour) {
    auto* image = o->AddComponent<Image>();
    image->sprite = GeneratedTextures::RoundedRectSprite(kCornerRadius);
    image->type = Image::Type::Sliced;
    image->color = colour;
    return image;
}

}  // namespace

// The cards put their own component on this object and switch it on and off, which shows or hides
// everything beneath it.
GameObject* CardWidgets::Backdrop(const std::string& name, GameObject* parent) {
    GameObject* o = GameObject::Create(name, &parent->transform());
    o->AddComponent<RectTransform>()->Stretch();
    auto* image = o->AddComponent<Image>();
    image->color = kBackdrop;
    image->raycastTarget = true;  // presses on the dimmed game go nowhere
    return o;
}

GameObject* CardWidgets::Panel(GameObject* parent, Vec2 size) {
    GameObject* o = GameObject::Create("Panel", &parent->transform());
    Centred(o, {0, 0}, size);
    Rounded(o, kPanel);
    return o;
}

Text* CardWidgets::Label(const std::string& name, GameObject* parent, const std::string& text, int fontSize,
                         Vec2 position, Vec2 size) {
    GameObject* o = GameObject::Create(name, &parent->transform());
    Centred(o, position, size);
    auto* label = o->AddComponent<Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = kLabel;
    label->alignment = TextAnchor::MiddleCenter;
    return label;
}

// The label's child is as large as the button, so its text is centred on it. Image and Button
// share one object, and AdvertCard relies on that to recolour its close button.
Button* CardWidgets::RoundButton(const std::string& name, GameObject* parent, const std::string& label,
                                 Color colour, Vec2 position, Vec2 size) {
    GameObject* o = GameObject::Create(name, &parent->transform());
    Centred(o, position, size);
    Rounded(o, colour);
    Text* text = Label("Text", o, label, 36, {0, 0}, size);
    text->bold = true;
    return o->AddComponent<Button>();
}

Image* CardWidgets::Ring(GameObject* parent, Vec2 position, float diameter) {
    GameObject* o = GameObject::Create("Ring", &parent->transform());
    Centred(o, position, {diameter, diameter});
    auto* image = o->AddComponent<Image>();
    image->sprite = Sprite::Create(GeneratedTextures::Ring(256, 0.14f));
    image->type = Image::Type::Filled;
    image->fillMethod = Image::FillMethod::Radial360;
    image->fillOrigin = 2;  // from the top, like a clock
    image->color = kAccent;
    // The ring is only a display, so it stays out of pointer hits.
    image->raycastTarget = false;
    return image;
}
