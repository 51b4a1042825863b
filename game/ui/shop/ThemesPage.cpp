#include "game/ui/shop/ThemesPage.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/GeneratedTextures.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/data/Configuration.h"
#include "game/scenes/ThemeData.h"
#include "game/ui/ingame/InGameLook.h"
#include "game/ui/shell/PopupLayout.h"
#include "game/ui/shop/ThemeItem.h"
#include "game/ui/shop/ThemeList.h"
#include "game/ui/shop/ThemePreview.h"

using engine::Color;
using engine::GameObject;
using engine::Transform;
using L = PopupLayout;
using Look = InGameLook;

namespace {

constexpr const char* kIconLeft = "\xEF\x81\x93";   // U+F053 chevron left
constexpr const char* kIconRight = "\xEF\x81\x94";  // U+F054 chevron right
constexpr float kCardWidth = 236, kCardHeight = 560;
constexpr float kCarouselY = 40;  // the carousel's centre above the page's

void BuildLock(ThemeItem* card, Transform* c) {
    engine::Ref<ThemeItem> self(card);
    GameObject* lock = L::Child("Lock", c, {1.0f, 1.0f}, {-44, -44}, {60, 60});
    auto* badge = lock->AddComponent<engine::Image>();
    badge->sprite = engine::GeneratedTextures::CircleSprite(128);
    badge->color = Color(0, 0, 0, 0.55f);
    badge->raycastTarget = false;
    L::Icon(L::Child("Icon", &lock->transform(), {0.5f, 0.5f}, {0, 0}, {60, 60}), L::kIconLock, 30,
            Color::White());
    engine::Text* price = nullptr;
    engine::Button* buy = Look::IconPill("BuyBtn", c, {0.5f, 0.0f}, {0, 126}, {204, 76}, L::kMint, Look::kGem, "0",
                                         "", &price);
    card->priceText = price;
    buy->onClick.AddListener([self] {
        if (self) self->PayDiamonds();
    });
    engine::Button* video = Look::IconPill("VideoBtn", c, {0.5f, 0.0f}, {0, 44}, {204, 76}, L::kPink, Look::kVideo,
                                           L::Localized("FREE", "Free"));
    video->onClick.AddListener([self] {
        if (self) self->PlayVideo();
    });
    card->lockedIcons = {lock, buy->gameObject(), video->gameObject()};
}

void BuildSelected(ThemeItem* card, Transform* c) {
    GameObject* mark = L::Child("Selected", c, {0.5f, 0.0f}, {0, 84}, {204, 76});
    L::Rounded(mark, Color(L::kMint.r, L::kMint.g, L::kMint.b, 0.2f), 38)->raycastTarget = false;
    L::Icon(L::Child("Icon", &mark->transform(), {0.0f, 0.5f}, {34, 0}, {44, 44}), L::kIconCheck, 30,
            L::kMint);
    L::Label("Text", &mark->transform(), {0.5f, 0.5f}, {18, 0}, {140, 60}, "In use", 30, true, L::kMint,
             "IN_USE");
    mark->SetActive(false);
    card->selectedIcons = {mark};
}

ThemeItem* BuildCard(Transform* strip, int id) {
    GameObject* object = L::Child("Theme" + std::to_string(id), strip, {0.5f, 0.5f}, {0, 0}, {kCardWidth, kCardHeight});
    auto* card = object->AddComponent<ThemeItem>();
    card->id = id;
    Transform* c = &object->transform();
    // Away from the centre a card's face and everything on it fade out as it shrinks; its plate, a
    // translucent card in the theme's tile colour, stays, so the neighbours show where they wait.
    const ThemeData& theme = ThemeCatalog::Get(id);
    const Color tile = theme.backgrounds.empty() ? L::kMuted : theme.backgrounds[0].color;
    engine::Image* plate = L::Rounded(object, tile.WithAlpha(0.4f), 36);
    L::Rounded(L::Child("Face", c, {0.5f, 0.5f}, {0, 0}, {kCardWidth, kCardHeight}), L::kCard, 36)->raycastTarget =
        false;
    auto* preview = L::Child("Picture", c, {0.5f, 1.0f}, {0, -150}, {212, 265})->AddComponent<ThemePreview>();
    preview->theme = id;
    preview->picture = ThemePreview::BlankPicture();
    auto* picture = preview->gameObject()->AddComponent<engine::Image>();
    picture->sprite = engine::Sprite::Create(preview->picture);
    picture->raycastTarget = false;
    // The language table's name of the theme, which follows its own data's name in English.
    engine::Text* name = L::Label("Name", c, {0.5f, 1.0f}, {0, -318}, {212, 56}, ThemeCatalog::Get(id).name, 32,
                                  true, L::kInk, "THEME" + std::to_string(id) + "_NAME");
    name->bestFit = true;
    name->minFontSize = 20;
    BuildLock(card, c);
    BuildSelected(card, c);
    card->texts = object->GetComponentsInChildren<engine::Text>(true);
    card->images = object->GetComponentsInChildren<engine::Image>(true);
    std::erase(card->images, plate);
    engine::Ref<ThemeItem> self(card);
    object->AddComponent<engine::Button>()->onClick.AddListener([self] {
        ThemeList* carousel = ThemeList::instance;
        if (!self || !carousel) return;
        const int index = carousel->IndexOf(*self);
        const bool centred = index == carousel->minButtonNum();
        carousel->MapClicked(index);
        if (centred) self->Active();
    });
    return card;
}

void BuildCarousel(ThemeList* list, Transform* page) {
    GameObject* viewport = L::Child("Carousel", page, {0.5f, 0.5f}, {0, kCarouselY}, {720, kCardHeight + 40});
    viewport->AddComponent<engine::Image>()->color = Color::Clear();  // takes drags between the cards
    GameObject* strip = L::Child("Strip", &viewport->transform(), {0.5f, 0.5f}, {0, 0}, {kCardWidth, kCardHeight});
    list->panel = strip->GetComponent<engine::RectTransform>();
    auto* scroll = viewport->AddComponent<engine::ScrollRect>();
    scroll->content = list->panel;
    scroll->horizontal = true;
    scroll->vertical = false;
    scroll->inertia = false;
    scroll->movementType = engine::ScrollRect::MovementType::Unrestricted;
    list->scrollRect = scroll;
    auto* drag = viewport->AddComponent<engine::EventTrigger>();
    drag->passDragToParent = false;
    engine::Ref<ThemeList> self(list);
    drag->onBeginDrag.AddListener([self](engine::PointerEventData&) {
        if (self) self->StartDrag();
    });
    drag->onEndDrag.AddListener([self](engine::PointerEventData&) {
        if (self) self->EndDrag();
    });
    list->center = L::Child("Center", &viewport->transform(), {0.5f, 0.5f}, {0, 0}, {2, 2});
    for (int id = 0; id < Configuration::kThemeCount; ++id)
        list->bttn.push_back(BuildCard(&strip->transform(), id));
}

}  // namespace

ThemeList* ThemesPage::Build(engine::RectTransform* panel) {
    engine::BuildScope scope;  // the carousel wakes once its cards exist
    GameObject* page = panel->gameObject();  // the page is the panel: it shows and hides with its tab
    auto* list = page->AddComponent<ThemeList>();
    Transform* p = &page->transform();
    BuildCarousel(list, p);
    engine::Ref<ThemeList> self(list);
    // The steps sit under the centred card, clear of the neighbours showing at its sides.
    constexpr float kStepsY = kCarouselY - kCardHeight / 2 - 56;
    Look::Round("PrevBtn", p, {0.5f, 0.5f}, {-96, kStepsY}, 76, L::kMuted, kIconLeft, L::kInk)->onClick.AddListener([self] {
        if (self) self->PrevBtn();
    });
    Look::Round("NextBtn", p, {0.5f, 0.5f}, {96, kStepsY}, 76, L::kMuted, kIconRight, L::kInk)->onClick.AddListener([self] {
        if (self) self->NextBtn();
    });
    // The page's title beside its close cross, as the achievements and settings tabs have theirs.
    L::Label("Title", p, {0.5f, 1.0f}, {0, -44}, {440, 64}, "Themes", 42, true, L::kInk, "THEMES");
    L::CloseCross(p)->onClick.AddListener([self] {
        if (self) self->Close();
    });
    return list;
}
