/*
 * Builds the song page's object tree and wires its buttons; the behaviour lives in the components
 * added along the way. Build makes the root with its SongList, then BuildCategories and BuildRows
 * create the strip, scroll view and import buttons and store them in the list's fields. Song rows
 * and category chips are not made at that point: the list receives the functions that build them.
 * Each row function combines RowRoot, Card and RowItem, then adds texts and buttons whose
 * listeners call the row's SongItem. RegisterPopups enters the popup builders under the names they
 * are opened by.
 */
#include "game/ui/home/SongListLayout.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/render/GeneratedTextures.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/import/FileSelectorLayout.h"
#include "game/import/TapTempoPanel.h"
#include "game/ui/home/ItemCategory.h"
#include "game/ui/home/SongDetails.h"
#include "game/ui/home/SongItem.h"
#include "game/ui/home/SongList.h"
#include "game/ui/home/UnlockPushSong.h"
#include "game/ui/ingame/InGameLook.h"
#include "game/ui/shell/PopupLayout.h"

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vec2;
using L = PopupLayout;
using Look = InGameLook;

namespace {

// Centred in the 720 column, a card leaves (720 - 672) / 2 = 24 free on either side, the same as
// the chips' left padding.
constexpr float kCardWidth = 672;
constexpr float kColumnWidth = 720;   // the rows' column: the UI's reference width
constexpr float kUpButtonRoom = 100;  // the right end of the category strip, where the up button shows
constexpr const char* kIconUp = "\xEF\x81\xA2";      // U+F062 arrow up
constexpr const char* kIconPlus = "\xEF\x81\xA7";    // U+F067 plus
constexpr const char* kIconLock = "\xEF\x80\xA3";    // U+F023 lock
constexpr const char* kIconHeartO = "\xEF\x82\x8A";  // U+F08A heart outline
constexpr const char* kIconFolder = "\xEF\x81\xBC";  // U+F07C open folder
constexpr const char* kIconRetry = "\xEF\x80\xA1";   // U+F021 refresh
constexpr const char* kIconWifi = "\xEF\x87\xAB";    // U+F1EB wifi
const Color kRowCard{0.137f, 0.129f, 0.259f, 0.96f};
const Color kRowEdge{1, 1, 1, 0.06f};

// The object placed at the top centre of the list's content, pivot at its top.
GameObject* RowRoot(const std::string& name, Transform* parent, float height) {
    GameObject* row = GameObject::Create(name, parent);
    auto* rt = row->AddComponent<engine::RectTransform>();
    rt->SetAnchors({0.5f, 1}, {0.5f, 1});
    rt->pivot = {0.5f, 1};
    rt->sizeDelta = {kCardWidth, height};
    return row;
}

// A rounded card with a soft shadow filling the row but for a gap below, and a thin accent bar at
// its left edge. The card takes the row's tap.
GameObject* Card(Transform* row, float height, Color accent) {
    const Vec2 size{kCardWidth, height};
    // The holder's centre sits half a card height below the row's top, so the card is flush with
    // the top and the rest of the row is the gap. The shadow is made before the card in order to
    // lie behind it, and is 8 wider and 6 taller: 680 x 100 for a 94 high card.
    GameObject* holder = L::Child("Holder", row, {0.5f, 1}, {0, -height / 2}, size);
    L::Rounded(L::Child("Shadow", &holder->transform(), {0.5f, 0.5f}, {0, -5}, size + Vec2(8, 6)),
               Color(0, 0, 0, 0.30f), 30)
        ->raycastTarget = false;
    GameObject* card = L::Child("Card", &holder->transform(), {0.5f, 0.5f}, {0, 0}, size);
    // Shadow, edge and accent give up their raycastTarget, so that a press over them reaches the
    // card, which keeps its own.
    L::Rounded(L::Child("Edge", &card->transform(), {0.5f, 0.5f}, {0, 0}, size + Vec2(2, 2)), kRowEdge, 28)
        ->raycastTarget = false;
    L::Rounded(card, kRowCard, 28);
    L::Rounded(L::Child("Accent", &card->transform(), {0, 0.5f}, {10, 0}, {8, height - 36}), accent, 4)
        ->raycastTarget = false;
    return card;
}

// The round badge at the card's left with the state's glyph.
engine::Image* Badge(Transform* card, Color fill, const char* glyph) {
    GameObject* badge = L::Child("Badge", card, {0, 0.5f}, {64, 0}, {66, 66});
    auto* image = badge->AddComponent<engine::Image>();
    image->sprite = engine::GeneratedTextures::CircleSprite(128);
    image->color = fill;
    image->raycastTarget = false;
    L::Icon(L::Child("Icon", &badge->transform(), {0.5f, 0.5f}, {0, 0}, {66, 66}), glyph, 30, Color::White());
    return image;
}

engine::Text* RowName(Transform* card, float y, float width) {
    // The label is placed by its centre, so width / 2 is added to keep the left edge at 112. A
    // width of 300 spans 112 to 412 and stays clear of the opened row's rank disc, which starts at
    // 428.
    engine::Text* name = L::Label("Name", card, {0, 0.5f}, {112 + width / 2, y}, {width, 40}, "", 30, true, L::kInk);
    name->alignment = engine::TextAnchor::MiddleLeft;
    name->wrap = false;
    name->minFontSize = 24;  // a long name shrinks a little, then ends in "…" clear of the buttons
    name->ellipsis = true;
    return name;
}

engine::Text* RowLine(Transform* card, const std::string& name, float x, float y, float width,
                      const std::string& text, Color color, const std::string& key = "") {
    // Placed by its centre like the name, with x as the left edge. In the 94 high cards the name
    // at y 17 covers -3 to 37 and this line at y -20 covers -35 to -5, so the two don't overlap.
    engine::Text* line = L::Label(name, card, {0, 0.5f}, {x + width / 2, y}, {width, 30}, text, 23, false, color, key);
    line->alignment = engine::TextAnchor::MiddleLeft;
    line->wrap = false;
    return line;
}

// A pill at the card's right end: an icon and a short label (or the icon alone).
engine::Button* Action(const std::string& name, Transform* card, float x, float width, Color fill, const char* glyph,
                       const std::string& text, const std::string& key, engine::Text** label = nullptr) {
    // Without text and key the result is a disc of size 64: width is ignored, which is why such
    // callers pass 0, and label is not written, so the caller's pointer keeps its value.
    if (text.empty() && key.empty()) return Look::Round(name, card, {1, 0.5f}, {x, 0}, 64, fill, glyph, Color::White());
    return Look::IconPill(name, card, {1, 0.5f}, {x, 0}, {width, 62}, fill, glyph, text, key, label);
}

// A press of `button` acts as a press of the row: it calls the row's ItemClick.
void CallItemClick(engine::Button* button, SongItem* item) {
    // The listener holds a Ref and tests it at the click, so that a row gone by then is skipped
    // rather than called. The other listeners here guard their own component in the same way.
    engine::Ref<SongItem> self(item);
    button->onClick.AddListener([self] {
        if (self) self->ItemClick();
    });
}

SongItem* RowItem(GameObject* row, engine::Button* tap) {
    // The SongItem sits on the row, not on the card, so the tap button comes in as an argument.
    // Its layout fields are left for the row function to set.
    auto* item = row->AddComponent<SongItem>();
    CallItemClick(tap, item);
    return item;
}

// The card itself as the row's button.
engine::Button* CardButton(GameObject* card) {
    auto* button = card->AddComponent<engine::Button>();
    button->pressScale = 0.98f;
    return button;
}

// The preview control over the row's left end: a disc in the category's colour that spins while the
// preview plays, a play or pause mark over it, and a ring that shows while the preview is fetched.
void BuildPreviewDisc(SongItem* item, Transform* card) {
    GameObject* preview = L::Child("Preview", card, {0, 0.5f}, {64, 0}, {68, 68});
    preview->AddComponent<engine::Image>()->color = Color(0, 0, 0, 0);  // the tap area
    GameObject* disk = L::Child("Disk", &preview->transform(), {0.5f, 0.5f}, {0, 0}, {68, 68});
    item->iSong = disk->AddComponent<engine::Image>();
    item->iSong->sprite = engine::GeneratedTextures::CircleSprite(128);
    item->iSong->color = L::kMuted;
    item->iSong->raycastTarget = false;
    // Groove, notch and loading ring are children of the disc and turn with it. The notch, 22 off
    // the centre, is what makes the turning of an otherwise even disc visible.
    auto* groove = L::Child("Groove", &disk->transform(), {0.5f, 0.5f}, {0, 0}, {50, 50})->AddComponent<engine::Image>();
    groove->sprite = engine::Sprite::Create(engine::GeneratedTextures::Ring(128, 0.08f));
    groove->color = Color(0, 0, 0, 0.25f);
    groove->raycastTarget = false;
    auto* notch = L::Child("Notch", &disk->transform(), {0.5f, 0.5f}, {0, 22}, {10, 10})->AddComponent<engine::Image>();
    notch->sprite = engine::GeneratedTextures::CircleSprite(32);
    notch->color = Color(1, 1, 1, 0.7f);
    notch->raycastTarget = false;
    // Loading and Pause start hidden and Play shown, the state of a row with no preview running.
    // None of the three is stored in a field of the item here, so keep their names and places in
    // the tree when changing this.
    GameObject* loading = L::Child("Loading", &disk->transform(), {0.5f, 0.5f}, {0, 0}, {80, 80});
    auto* ring = loading->AddComponent<engine::Image>();
    ring->sprite = engine::Sprite::Create(engine::GeneratedTextures::Ring(128, 0.12f));
    ring->color = Color::White();
    ring->raycastTarget = false;
    loading->SetActive(false);
    // The marks hang on the preview object, beside the disc and not inside it, so they stay
    // upright while it spins; being made later, they lie over it.
    L::Icon(L::Child("Play", &preview->transform(), {0.5f, 0.5f}, {3, 0}, {68, 68}), Look::kPlay, 26, Color::White());
    GameObject* pause = L::Child("Pause", &preview->transform(), {0.5f, 0.5f}, {0, 0}, {68, 68});
    L::Icon(pause, Look::kPause, 26, Color::White());
    pause->SetActive(false);
    item->diskAnim = disk;
    engine::Ref<SongItem> self(item);
    preview->AddComponent<engine::Button>()->onClick.AddListener([self] {
        if (self) self->ItemPlaySong();
    });
}

GameObject* BuildOpened(Transform* parent) {
    GameObject* row = RowRoot("OpenedItem", parent, SongList::kRowHeight);
    GameObject* card = Card(&row->transform(), 94, SongListLayout::kOpen);
    Transform* c = &card->transform();
    SongItem* item = RowItem(row, CardButton(card));
    BuildPreviewDisc(item, c);
    item->spritesSong = {{0.353f, 0.627f, 1.0f, 1}, {1.0f, 0.310f, 0.545f, 1}, {0.239f, 0.78f, 0.72f, 1},
                         {1.0f, 0.60f, 0.25f, 1},   {0.95f, 0.33f, 0.33f, 1},  {0.647f, 0.478f, 1.0f, 1}};
    item->nameText = RowName(c, 17, 300);
    item->bestScoreText = RowLine(c, "Best", 112, -20, 150, "", L::kSoftInk);
    // Each place holds an empty star with a gold one made after it at the same spot, so hiding the
    // gold star uncovers the empty one, and the item needs only the gold ones. The centres fall at
    // x 276, 306 and 336.
    for (int i = 0; i < 3; ++i) {
        const Vec2 at{276.0f + 30.0f * static_cast<float>(i), -20};
        L::Icon(L::Child("StarPlace" + std::to_string(i + 1), c, {0, 0.5f}, at, {30, 30}), Look::kStar, 22,
                Look::kStarEmpty);
        GameObject* star = L::Child("Star" + std::to_string(i + 1), c, {0, 0.5f}, at, {30, 30});
        L::Icon(star, Look::kStar, 22, Look::kStarGold);
        (i == 0 ? item->star1 : i == 1 ? item->star2 : item->star3) = star;
    }
    // The controls at the right end cover these spans of the 672 wide card: rank 428 to 488, heart
    // 498 to 554, play 582 to 646. A wider name or another control has to fit around them.
    GameObject* rankPanel = L::Child("Rank", c, {1, 0.5f}, {-214, 0}, {60, 60});
    auto* disc = rankPanel->AddComponent<engine::Image>();
    disc->sprite = engine::GeneratedTextures::CircleSprite(128);
    disc->color = Color(1, 1, 1, 0.07f);
    L::Label("Text", &rankPanel->transform(), {0.5f, 0.5f}, {0, 0}, {54, 40}, "--", 20, true, L::kGold);
    auto* rank = rankPanel->AddComponent<engine::Button>();
    item->rankPanel = rankPanel;
    engine::Ref<SongItem> self(item);
    rank->onClick.AddListener([self] {
        if (self) self->ShowBoard();
    });
    GameObject* heart = L::Child("Favorite", c, {1, 0.5f}, {-146, 0}, {56, 56});
    L::Icon(heart, kIconHeartO, 30, L::kSoftInk);
    heart->AddComponent<engine::Image>()->color = Color(0, 0, 0, 0);  // the tap area
    // The filled heart lies over the outline and is the part handed to the item, so showing or
    // hiding it alone switches the mark.
    GameObject* filled = L::Child("On", &heart->transform(), {0.5f, 0.5f}, {0, 0}, {56, 56});
    L::Icon(filled, Look::kHeart, 30, L::kPink);
    item->imgFavorite = filled;
    heart->AddComponent<engine::Button>()->onClick.AddListener([self] {
        if (self) self->SetFavorite();
    });
    CallItemClick(Action("Play", c, -58, 0, SongListLayout::kOpen, Look::kPlay, "", ""), item);
    return row;
}

GameObject* BuildLocked(Transform* parent) {
    GameObject* row = RowRoot("LockedItem", parent, SongList::kRowHeight);
    GameObject* card = Card(&row->transform(), 94, SongListLayout::kLocked);
    Transform* c = &card->transform();
    SongItem* item = RowItem(row, CardButton(card));
    Badge(c, L::kMuted, kIconLock);
    item->nameText = RowName(c, 17, 330);
    RowLine(c, "State", 112, -20, 330, "Unlock", L::kSoftInk, "UNLOCK");
    engine::Text* price = nullptr;
    // Action writes the pill's label into price, which becomes the item's priceText. The "0" must
    // not be an empty string: with no key either, Action would take its round form and leave price
    // null.
    CallItemClick(Action("Buy", c, -90, 132, SongListLayout::kLocked, Look::kGem, "0", "", &price), item);
    item->priceText = price;
    return row;
}

GameObject* BuildVideo(Transform* parent) {
    GameObject* row = RowRoot("VideoItem", parent, SongList::kRowHeight);
    GameObject* card = Card(&row->transform(), 94, SongListLayout::kVideo);
    Transform* c = &card->transform();
    SongItem* item = RowItem(row, CardButton(card));
    Badge(c, L::kMuted, kIconLock);
    item->nameText = RowName(c, 17, 330);
    RowLine(c, "State", 112, -20, 330, "Watch a video", L::kSoftInk, "WATCH_VIDEO");
    CallItemClick(Action("Watch", c, -58, 0, SongListLayout::kVideo, Look::kVideo, "", ""), item);
    return row;
}

GameObject* BuildPush(Transform* parent) {
    GameObject* row = RowRoot("PushItem", parent, SongList::kRowHeight);
    GameObject* card = Card(&row->transform(), 94, SongListLayout::kNew);
    Transform* c = &card->transform();
    SongItem* item = RowItem(row, CardButton(card));
    Badge(c, SongListLayout::kNew, Look::kMusic);
    item->nameText = RowName(c, 17, 300);
    GameObject* tag = L::Child("NewTag", c, {0, 0.5f}, {152, -20}, {80, 30});
    L::Rounded(tag, SongListLayout::kNew, 15)->raycastTarget = false;
    L::Label("Text", &tag->transform(), {0.5f, 0.5f}, {0, 0}, {76, 26}, "NEW", 18, true, Color::White(), "NEW");
    // The two buttons share the right end: Try covers 480 to 656 of the card and Video 582 to 646,
    // so at most one can be shown without an overlap. Both start hidden and stay so until one is
    // switched on through the item's fields. Both call ItemClick, so the choice of action is the
    // item's.
    engine::Button* tryButton = Action("TryButton", c, -104, 176, SongListLayout::kNew, Look::kPlay, "Try", "TRY");
    engine::Button* videoButton =
        Action("VideoButton", c, -58, 0, SongListLayout::kVideo, Look::kVideo, "", "");
    for (engine::Button* button : {tryButton, videoButton}) {
        CallItemClick(button, item);
        button->gameObject()->SetActive(false);
    }
    item->tryButton = tryButton->gameObject();
    item->videoButton = videoButton->gameObject();
    return row;
}

GameObject* BuildLocal(Transform* parent) {
    GameObject* row = RowRoot("LocalItem", parent, SongList::kLocalRowHeight);
    // This card is 80 high where the other states use 94, so the name sits at y 14 instead of 17,
    // and Card shortens the accent bar from 58 to 44.
    GameObject* card = Card(&row->transform(), 80, SongListLayout::kOwn);
    Transform* c = &card->transform();
    SongItem* item = RowItem(row, CardButton(card));
    Badge(c, SongListLayout::kOwn, kIconFolder);
    item->nameText = RowName(c, 14, 330);
    RowLine(c, "Caption", 112, -20, 330, "My song", L::kSoftInk, "MY_SONG");
    engine::Ref<SongItem> self(item);
    Look::Round("Details", c, {1, 0.5f}, {-136, 0}, 56, L::kMuted, L::kIconInfo, L::kSoftInk)
        ->onClick.AddListener([self] {
            if (self) self->ShowDetails_Click();
        });
    CallItemClick(Action("Play", c, -58, 0, SongListLayout::kOwn, Look::kPlay, "", ""), item);
    return row;
}

GameObject* BuildCategoryTab(Transform* parent) {
    GameObject* object = GameObject::Create("Category", parent);
    auto* rt = object->AddComponent<engine::RectTransform>();
    rt->sizeDelta = {160, 60};
    auto* tab = object->AddComponent<ItemCategory>();
    tab->_image = L::Rounded(object, L::kMuted, 30);
    // Both lists hold the plain look first and the highlighted one second, and have to keep the
    // same order.
    tab->arrSprite = {Color(1, 1, 1, 0.08f), L::kPink};
    tab->titleColor = {L::kSoftInk, Color::White()};
    tab->txtTitle = L::Label("Title", &object->transform(), {0.5f, 0.5f}, {0, 0}, {140, 44}, "", 26, true, L::kSoftInk);
    tab->txtTitle->wrap = false;
    tab->ChangeSprite(false);
    engine::Ref<ItemCategory> self(tab);
    object->AddComponent<engine::Button>()->onClick.AddListener([self] {
        if (self) self->ClickCategory();
    });
    // A chip comes back inactive, unlike a song row, so whoever creates one has to switch it on.
    object->SetActive(false);
    return object;
}

// The horizontal strip of category chips at the top of the page.
void BuildCategories(SongList* list, Transform* root) {
    GameObject* view = GameObject::Create("ScrollView Category", root);
    auto* rt = view->AddComponent<engine::RectTransform>();
    // Over the rows' column, which keeps the reference width in a window wider than a phone; the up
    // button has the column's right end to itself.
    rt->SetAnchors({0.5f, 1}, {0.5f, 1});
    rt->pivot = {0.5f, 1};
    rt->sizeDelta = {kColumnWidth - kUpButtonRoom, 84};
    // The strip is 720 - 100 = 620 wide and moved 50 to the left: from the page's centre it covers
    // -360 to 260, and the up button's 268 to 336 falls in the 100 left free.
    rt->SetAnchoredPosition({-kUpButtonRoom / 2, 0});
    view->AddComponent<engine::Image>()->color = Color(0, 0, 0, 0);
    view->AddComponent<engine::RectMask>();
    GameObject* tabs = GameObject::Create("Tabs", &view->transform());
    auto* tabsRect = tabs->AddComponent<engine::RectTransform>();
    tabsRect->SetAnchors({0, 0.5f}, {0, 0.5f});
    tabsRect->pivot = {0, 0.5f};
    tabsRect->sizeDelta = {720, 64};
    auto* layout = tabs->AddComponent<engine::LayoutGroup>();
    layout->direction = engine::LayoutGroup::Direction::Horizontal;
    layout->spacing = 12;
    layout->paddingLeft = 24;
    layout->paddingRight = 24;
    layout->fitContent = true;
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->content = tabsRect;
    scroll->horizontal = true;
    scroll->vertical = false;
    list->scrollCategory = view;
    list->transformCategory = &tabs->transform();
    list->categoryItem = BuildCategoryTab;
}

// The import buttons' row: one pill per way of importing, one shown at a time.
void BuildImportButtons(SongList* list, Transform* content) {
    struct Way {
        const char* name;
        Color fill;
        const char* glyph;
        int type;
    };
    // The three pills lie at the same place and start hidden, so the list has to switch one on.
    // The type handed to UploadButton_Click tells them apart: 1 carries the "free" tag, 3 the
    // price, 2 neither.
    for (const Way& way : {Way{"Button1", SongListLayout::kOwn, kIconPlus, 1},
                           Way{"Button2", SongListLayout::kVideo, Look::kVideo, 2},
                           Way{"Button3", SongListLayout::kLocked, Look::kGem, 3}}) {
        engine::Button* button = Look::IconPill(way.name, content, {0.5f, 1}, {0, -45}, {kCardWidth, 74}, way.fill,
                                                way.glyph, "Add your own song", "ADD_SONG");
        if (way.type == 3)
            L::Label("Price", &button->transform(), {1, 0.5f}, {-70, 0}, {100, 44},
                     std::to_string(SongList::localItemPrice), 30, true, Color::White());
        if (way.type == 1)
            L::Label("Free", &button->transform(), {1, 0.5f}, {-70, 0}, {120, 44}, "FREE", 26, true, Color::White(),
                     "FREE");
        engine::Ref<SongList> self(list);
        // Copied out so that the listener captures a value; way refers to an element that is gone
        // once the loop ends.
        const int type = way.type;
        button->onClick.AddListener([self, type] {
            if (self) self->UploadButton_Click(type);
        });
        // The label keeps clear of the price or "free" tag at the right end in every language.
        engine::GameObject* label = button->transform().Find("Text")->gameObject();
        // The lookup needs the pill's label to be a child named "Text". The width comes to 672 -
        // 74 - 190 = 408, and a longer translation can shrink down to size 18.
        label->GetComponent<engine::RectTransform>()->sizeDelta.x = kCardWidth - 74 - 190;
        label->GetComponent<engine::RectTransform>()->SetAnchoredPositionX(-30);
        label->GetComponent<engine::Text>()->minFontSize = 18;
        auto* rect = button->GetComponent<engine::RectTransform>();
        // Moving the pivot to the top edge changes what the position means, so it is set again: at
        // -6 the 74 high pill covers 6 to 80 below the content's top.
        rect->pivot = {0.5f, 1};
        rect->SetAnchoredPosition({0, -6});
        button->gameObject()->SetActive(false);
    }
}

// The vertical list of song rows with its anchor row, separator and up button.
void BuildRows(SongList* list, Transform* root) {
    GameObject* view = GameObject::Create("ScrollView ListSong", root);
    auto* rt = view->AddComponent<engine::RectTransform>();
    rt->Stretch();
    rt->SetOffsetMax({0, -92});
    const auto [scroll, contentRect] = L::MakeVerticalList(view);
    GameObject* content = contentRect->gameObject();
    engine::Ref<SongList> self(list);
    scroll->onValueChanged.AddListener([self](Vec2) {
        if (self) self->ScrollChange();
    });
    list->scrollListSong = scroll;
    list->container = contentRect;
    // Only a RectTransform goes on this object, so it draws nothing and takes no press: it marks
    // the place of the top row, its upper edge at -6 like that of the import pills.
    list->facebookButton = RowRoot("FacebookButton", &content->transform(), SongList::kRowHeight);
    list->facebookButton->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, -6});
    BuildImportButtons(list, &content->transform());
    GameObject* line = L::Child("Line", &content->transform(), {0.5f, 1}, {0, 0}, {560, 2});
    line->GetComponent<engine::RectTransform>()->pivot = {0.5f, 1};
    L::Rounded(line, Color(1, 1, 1, 0.14f), 1)->raycastTarget = false;
    list->lineObj = line;
    // These are functions kept for later, so no song row exists when Build returns. Each takes the
    // parent and gives back a complete row whose texts still have to be filled.
    list->openedItem = BuildOpened;
    list->lockedItem = BuildLocked;
    list->videoItem = BuildVideo;
    list->pushItem = BuildPush;
    list->localItem = BuildLocal;

    // At the right end of the category strip, beside its chips and clear of the rows and their buttons.
    GameObject* up = L::Child("UpButton", root, {0.5f, 1}, {kColumnWidth / 2 - 58, -42}, {68, 68});
    // The outer object only gives the position; the inner button is what list->upButton holds and
    // what gets shown and hidden.
    engine::Button* upButton = Look::Round("Button", &up->transform(), {0.5f, 0.5f}, {0, 0}, 68, L::kPink, kIconUp,
                                           Color::White());
    upButton->onClick.AddListener([self] {
        if (self) self->ScrollToTop();
    });
    list->upButton = upButton->gameObject();
    upButton->gameObject()->SetActive(false);
}

// A message in the middle of the list's area, over a dim card.
GameObject* Panel(const std::string& name, Transform* root, const char* glyph, const std::string& text,
                  const std::string& key) {
    // The panel is stretched over the whole page, category strip included, and starts hidden.
    // Build looks up its child by the name "Card" to add the retry button.
    GameObject* panel = GameObject::Create(name, root);
    panel->AddComponent<engine::RectTransform>()->Stretch();
    panel->AddComponent<engine::Image>()->color = Color(0, 0, 0, 0);
    GameObject* card = L::Child("Card", &panel->transform(), {0.5f, 0.5f}, {0, 60}, {560, 300});
    L::Rounded(card, kRowCard, 36)->raycastTarget = false;
    L::Icon(L::Child("Icon", &card->transform(), {0.5f, 1}, {0, -70}, {80, 80}), glyph, 54, L::kSoftInk);
    L::Label("Text", &card->transform(), {0.5f, 0.5f}, {0, -20}, {500, 100}, text, 28, false, L::kInk, key);
    panel->SetActive(false);
    return panel;
}

GameObject* BuildUnlockPushSong(Transform* parent) {
    L::Frame f = L::Build("UnlockPushSong", parent, {600, 580}, L::kIconStar, SongListLayout::kNew, "NEW", "NEW");
    // The song comes from the static songid, not from an argument, so it has to be set before the
    // popup's Start runs. Start then replaces the "{0}" in the message, which each translation
    // must keep for the name to appear.
    auto* popup = f.root->AddComponent<UnlockPushSong>();
    popup->bg = f.backdrop;
    popup->destroyOnClose = true;
    // Not a localized label: the popup writes the song's name into the text once it starts.
    popup->title = L::Label("Message", &f.window->transform(), {0.5f, 0.5f}, {0, 40}, {540, 170},
                            L::Localized("NEW_SONG_TRIED", "You tried {0}!\nWatch a video to keep it."), 30,
                            false, L::kInk);
    engine::Ref<UnlockPushSong> self(popup);
    Look::IconPill("UnlockBtn", &f.window->transform(), {0.5f, 0}, {0, 170}, {380, 96}, SongListLayout::kVideo,
                   Look::kVideo, "Unlock", "UNLOCK")
        ->onClick.AddListener([self] {
            if (self) self->Unlock_Click();
        });
    // Cancel also clears songid, while Unlock_Click leaves it set.
    L::Pill("CancelBtn", &f.window->transform(), {0.5f, 0}, {0, 62}, {260, 76}, L::kMuted, "No thanks", "NO_THANKS")
        ->onClick.AddListener([self] {
            if (self) self->Cancel();
        });
    return f.root;
}

GameObject* BuildSongDetails(Transform* parent) {
    L::Frame f = L::Build("SongDetails", parent, {600, 760}, kIconFolder, SongListLayout::kOwn, "My song", "MY_SONG");
    auto* popup = f.root->AddComponent<SongDetails>();
    popup->bg = f.backdrop;
    popup->destroyOnClose = true;
    popup->title = L::Label("Name", &f.window->transform(), {0.5f, 0.5f}, {0, 170}, {520, 80}, "", 36, true, L::kInk);
    TapTempoPanel::Build(&f.window->transform(), -20);
    engine::Ref<SongDetails> self(popup);
    L::Pill("RemoveBtn", &f.window->transform(), {0.5f, 0}, {0, 90}, {300, 96}, L::kPink, "Remove", "REMOVE")
        ->onClick.AddListener([self] {
            if (self) self->Remove();
        });
    L::CloseCross(&f.window->transform())->onClick.AddListener([self] {
        if (self) self->Close();
    });
    return f.root;
}

}  // namespace

SongList* SongListLayout::Build(Transform* parent) {
    GameObject* root = GameObject::Create("SongList", parent);
    root->AddComponent<engine::RectTransform>()->Stretch();
    auto* list = root->AddComponent<SongList>();
    // The order decides what lies on top: the panels come last and so cover the strip and the rows
    // when shown. The SongList component exists before its fields are filled, so it must not start
    // until this function has returned.
    BuildCategories(list, &root->transform());
    BuildRows(list, &root->transform());
    list->panelLoadingSong = Panel("PanelLoading", &root->transform(), Look::kMusic, "Loading...", "LOADING");
    GameObject* error =
        Panel("PanelError", &root->transform(), kIconWifi, "The song list can't be loaded.", "CATEGORIES_FAILED");
    engine::Ref<SongList> self(list);
    // The button hangs on the error panel's card, so it shows and hides with that panel.
    Look::IconPill("Retry", &error->transform().Find("Card")->gameObject()->transform(), {0.5f, 0}, {0, 56},
                   {260, 80}, L::kPink, kIconRetry, "Retry", "RETRY")
        ->onClick.AddListener([self] {
            if (self) self->Getcategory();
        });
    list->panelErrorKategory = error;
    return list;
}

// Has to run before one of these popups is opened by name, and a name changed here must change
// where it is opened too.
void SongListLayout::RegisterPopups() {
    engine::Prefabs::Register("UnlockPushSong", BuildUnlockPushSong);
    FileSelectorLayout::Register();
    engine::Prefabs::Register("SongDetails", BuildSongDetails);
}
