/*
 * Builds the file browser popup in code and registers that builder as a prefab. Build makes the
 * frame and the FileSelector component first, because BuildList and BuildConfirm then store the
 * objects they create in its public fields. The two row builders are handed over as functions, so
 * the browser can make rows when it lists a folder. Click handlers hold an engine::Ref and test it
 * before the call, so a click does nothing once its target is gone. The confirmation panel is
 * built last, to lie over the list and the close cross.
 */
#include "game/import/FileSelectorLayout.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/render/GeneratedTextures.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/import/FileSelector.h"
#include "game/import/FileSelectorItem.h"
#include "game/ui/ingame/InGameLook.h"
#include "game/ui/shell/PopupLayout.h"

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vec2;
using L = PopupLayout;
using Look = InGameLook;

namespace {

constexpr Vec2 kWindow{660, 1080};
constexpr float kRowWidth = 600;
constexpr float kRowHeight = 88;
constexpr float kListTop = 170;  // the list starts below the title
constexpr const char* kIconFolder = "\xEF\x81\xBB";   // U+F07B folder
constexpr const char* kIconLevelUp = "\xEF\x85\x88";  // U+F148 level up
constexpr const char* kIconChevron = "\xEF\x81\x94";  // U+F054 chevron right
constexpr const char* kIconPlus = "\xEF\x81\xA7";     // U+F067 plus
const Color kOwn{0.647f, 0.478f, 1.0f, 1};
const Color kRowCard{0.137f, 0.129f, 0.259f, 0.96f};

// A card row anchored at the top centre of the list, placed by its top edge; the card is its button.
engine::Button* Row(const std::string& name, Transform* parent, const char* glyph, Color glyphColor,
                    GameObject** rowOut) {
    GameObject* row = GameObject::Create(name, parent);
    auto* rect = row->AddComponent<engine::RectTransform>();
    // With anchor and pivot both at the top, a y position of -12 puts the row's upper edge 12
    // units below the top of the list.
    rect->SetAnchors({0.5f, 1}, {0.5f, 1});
    rect->pivot = {0.5f, 1};
    rect->sizeDelta = {kRowWidth, kRowHeight};
    // The card is 78 units high in a row of 88, which leaves 5 units free above and below it, so
    // neighbouring cards do not touch.
    GameObject* card = L::Child("Card", &row->transform(), {0.5f, 0.5f}, {0, 0}, {kRowWidth, kRowHeight - 10});
    L::Rounded(card, kRowCard, 24);
    auto* button = card->AddComponent<engine::Button>();
    button->pressScale = 0.98f;
    L::Icon(L::Child("Icon", &card->transform(), {0, 0.5f}, {48, 0}, {56, 56}), glyph, 34, glyphColor);
    *rowOut = row;
    return button;
}

// The x position is the wanted left edge, 92, plus half of the 420 width. The icon is centred at
// 48 and 56 wide, so it ends at 76 and the text starts 16 units after it.
engine::Text* RowTitle(Transform* card) {
    engine::Text* title = L::Label("Title", card, {0, 0.5f}, {92 + 210, 0}, {420, 44}, "", 29, true, L::kInk);
    title->alignment = engine::TextAnchor::MiddleLeft;
    // A long file name stays on one line, since the box is just 44 units high.
    title->wrap = false;
    return title;
}

// Shared by file and folder rows. The component sits on the row while the click comes from the
// card, so the listener connects the two. One handler serves both kinds because Item_Click decides
// by the type given to Set; until Set is called the row counts as a file with an empty path.
FileSelectorItem* RowItem(GameObject* row, engine::Button* card) {
    auto* item = row->AddComponent<FileSelectorItem>();
    item->title = RowTitle(&card->transform());
    engine::Ref<FileSelectorItem> self(item);
    card->onClick.AddListener([self] {
        if (self) self->Item_Click();
    });
    return item;
}

// The row comes out with an empty title; whoever creates it has to call Set on its
// FileSelectorItem before it can be used.
GameObject* BuildFileRow(Transform* parent) {
    GameObject* row = nullptr;
    engine::Button* card = Row("File", parent, Look::kMusic, kOwn, &row);
    RowItem(row, card);
    return row;
}

// A folder row is the common row with a chevron and the "Add" button. "Add" hangs on the row and
// not on the card, so it is a button next to the card's own and leads to Folder_Add instead of
// Item_Click.
GameObject* BuildFolderRow(Transform* parent) {
    GameObject* row = nullptr;
    engine::Button* card = Row("Folder", parent, kIconFolder, L::kGold, &row);
    FileSelectorItem* item = RowItem(row, card);
    L::Icon(L::Child("Open", &card->transform(), {1, 0.5f}, {-40, 0}, {40, 40}), kIconChevron, 24, L::kSoftInk);
    // The debug control that imports the whole folder; the browser shows it only in debug builds.
    engine::Button* add = Look::Round("Add", &row->transform(), {1, 0.5f}, {-110, 0}, 56, L::kMint, kIconPlus,
                                      Color::White());
    engine::Ref<FileSelectorItem> self(item);
    add->onClick.AddListener([self] {
        if (self) self->Folder_Add();
    });
    add->gameObject()->SetActive(false);
    return row;
}

void BuildList(FileSelector* popup, Transform* window) {
    GameObject* view = GameObject::Create("ScrollView ListSong", window);
    auto* viewRect = view->AddComponent<engine::RectTransform>();
    viewRect->Stretch();
    // In the 660 x 1080 window these offsets leave a view of 620 x 880: 20 units free at each
    // side, 170 above for the title and 30 below. The 600 wide rows fit in with 10 units to spare
    // left and right.
    viewRect->SetOffsetMax({-20, -kListTop});
    viewRect->SetOffsetMin({20, 30});
    const L::VerticalList list = L::MakeVerticalList(view);
    popup->scroll = list.scroll;
    popup->container = list.content;
    popup->rowParent = &list.content->transform();
    // The top edge for the first row after the up row: that one covers -12 to -100, and -88 - 12
    // gives -100. A change of the up row's position below has to be matched here.
    popup->rowTop = -kRowHeight - 12;
    popup->itemFile = BuildFileRow;
    popup->itemFolder = BuildFolderRow;

    GameObject* up = nullptr;
    // The up row shares the look of the others but carries no FileSelectorItem; its click goes
    // straight to the popup. It is made once and kept in upButton, apart from the rows made
    // through the two builders.
    engine::Button* upCard = Row("Up", popup->rowParent, kIconLevelUp, L::kSoftInk, &up);
    engine::Text* upTitle = RowTitle(&upCard->transform());
    upTitle->text = "..";
    up->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, -12});
    engine::Ref<FileSelector> self(popup);
    upCard->onClick.AddListener([self] {
        if (self) self->Up_Click();
    });
    popup->upButton = up;
}

void BuildConfirm(FileSelector* popup, Transform* window) {
    GameObject* confirm = GameObject::Create("Confirm", window);
    confirm->AddComponent<engine::RectTransform>()->Stretch();
    L::Rounded(confirm, Color(0.02f, 0.02f, 0.07f, 0.80f), 40);  // keeps taps off the list behind it
    // The rim is 3 units larger than the card on each side and its corner radius is 35 against 32,
    // so an even edge shows around the card. It has to be created before the card to lie behind
    // it.
    L::Rounded(L::Child("Rim", &confirm->transform(), {0.5f, 0.5f}, {0, 0}, {566, 406}), L::kCardEdge, 35)
        ->raycastTarget = false;
    GameObject* card = L::Child("Card", &confirm->transform(), {0.5f, 0.5f}, {0, 0}, {560, 400});
    L::Rounded(card, L::kCard, 32);
    popup->confirmText = L::Label("Text", &card->transform(), {0.5f, 1}, {0, -120}, {500, 180}, "", 32, false, L::kInk);
    // The bar and the buttons take the same place at the foot of the card, with centres 90 and 80
    // units up, so they are meant to be shown in turn. The panel starts with the buttons on and
    // the bar off.
    GameObject* bar = L::Child("Bar", &card->transform(), {0.5f, 0}, {0, 90}, {440, 24});
    L::Rounded(bar, Color(0, 0, 0, 0.35f), 12);
    GameObject* fill = L::Child("Fill", &bar->transform(), {0.5f, 0.5f}, {0, 0}, {440, 24});
    auto* fillImage = fill->AddComponent<engine::Image>();
    fillImage->color = L::kMint;
    fillImage->type = engine::Image::Type::Filled;
    // A filled image draws the share given by fillAmount, from 0 to 1, so progress is shown by
    // setting this one value through progressFill.
    fillImage->fillAmount = 0;
    fillImage->raycastTarget = false;
    popup->progressBar = bar;
    popup->progressFill = fillImage;
    bar->SetActive(false);
    GameObject* buttons = L::Child("Buttons", &card->transform(), {0.5f, 0}, {0, 80}, {500, 96});
    engine::Ref<FileSelector> self(popup);
    L::Pill("Yes", &buttons->transform(), {0.5f, 0.5f}, {-125, 0}, {230, 88}, L::kMint, "Yes", "YES")
        ->onClick.AddListener([self] {
            if (self) self->Confirm_Yes();
        });
    L::Pill("No", &buttons->transform(), {0.5f, 0.5f}, {125, 0}, {230, 88}, L::kMuted, "No", "NO")
        ->onClick.AddListener([self] {
            if (self) self->Confirm_No();
        });
    popup->confirmButtons = buttons;
    popup->confirmObj = confirm;
    // Hidden until the popup has something to ask; while active, the stretched panel covers the
    // whole window.
    confirm->SetActive(false);
}

}  // namespace

GameObject* FileSelectorLayout::Build(Transform* parent) {
    L::Frame f = L::Build("FileSelector", parent, kWindow, kIconFolder, kOwn, "Add your own song", "ADD_SONG");
    auto* popup = f.root->AddComponent<FileSelector>();
    popup->bg = f.backdrop;
    popup->destroyOnClose = true;
    Transform* window = &f.window->transform();
    BuildList(popup, window);
    engine::Ref<FileSelector> self(popup);
    engine::Button* close = L::CloseCross(window);
    close->onClick.AddListener([self] {
        if (self) self->Close();
    });
    popup->closeButton = close->gameObject();
    BuildConfirm(popup, window);
    return f.root;
}

// Has to run before the popup is first requested by its prefab name.
void FileSelectorLayout::Register() { engine::Prefabs::Register("FileSelector", Build); }
