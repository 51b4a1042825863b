/*
 * Builds the home screen's object tree in code and leaves the parts that change later in
 * HomeManager's fields. Build adds MenuBawah, then the backgrounds, the tab panels and the bottom
 * bar; this order sets the layering and what later steps find ready. One tab index runs through
 * accents, backgrounds, panels and bottom buttons, so their tables must keep the same order.
 * Presses return to HomeManager through Bind, and HomeManager fills the four tabs other than Home
 * itself. RegisterPopups and EmptyTab stand apart from Build, for the event notice and a bare
 * titled card.
 */
#include "game/ui/home/HomeLayout.h"

#include <array>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/render/GeneratedTextures.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/VisualizerScript.h"
#include "game/ui/home/HomeManager.h"
#include "game/ui/home/MenuBawah.h"
#include "game/ui/home/SongListLayout.h"
#include "game/ui/ingame/InGameLook.h"
#include "game/ui/ingame/TopBar.h"
#include "game/ui/shell/PopupLayout.h"
#include "game/ui/shell/PopupUI.h"

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vec2;
using L = PopupLayout;
using Look = InGameLook;

namespace {

// UTF-8 bytes of private-use code points: they show as pictures only in a font that has icons at
// these places.
constexpr const char* kIconHome = "\xEF\x80\x95";      // U+F015 home
constexpr const char* kIconBrush = "\xEF\x87\xBC";     // U+F1FC paint brush
constexpr const char* kIconBall = "\xEF\x87\xA3";      // U+F1E3 ball
constexpr const char* kIconCog = "\xEF\x80\x93";       // U+F013 cog
constexpr const char* kIconGift = "\xEF\x81\xAB";      // U+F06B gift
constexpr const char* kIconChart = "\xEF\x82\x80";     // U+F080 bar chart
constexpr const char* kIconCalendar = "\xEF\x81\xB3";  // U+F073 calendar
// Shared by the song card, the button row and the EmptyTab card, so that they keep the same width.
constexpr float kCardWidth = 672;
const Color kBarFill{0.086f, 0.078f, 0.184f, 0.97f};
// The lower end of each tab's gradient; tabs differ only in the colour at the top.
const Color kSkyBottom{0.039f, 0.035f, 0.094f, 1};

// A button press handed to the home screen while it exists.
void Bind(engine::Button* button, HomeManager* home, std::function<void(HomeManager&)> action) {
    // The listener keeps a Ref, so a press after the home screen is gone does nothing. It also
    // copies the action, which lets the callers' local entry tables go out of scope.
    engine::Ref<HomeManager> self(home);
    button->onClick.AddListener([self, action] {
        if (self) action(*self);
    });
}

engine::Image* Picture(GameObject* object, std::shared_ptr<engine::Sprite> sprite, Color color) {
    auto* image = object->AddComponent<engine::Image>();
    image->sprite = std::move(sprite);
    image->color = color;
    // Pictures are decoration and must not catch taps meant for the controls around them.
    image->raycastTarget = false;
    return image;
}

engine::Image* FullScreen(const std::string& name, Transform* canvas) {
    GameObject* object = GameObject::Create(name, canvas);
    object->AddComponent<engine::RectTransform>()->Stretch();
    // Starts without a sprite: Bg1 gets the first tab's gradient right after, while Bg2 stays
    // without one and inactive at the end of the build.
    return Picture(object, nullptr, Color::White());
}

// Each tab's background: the night sky tinted towards the tab's accent at the top. The two images
// share one layer, so the canvas keeps the backdrop, the glows and the tabs as its first three
// children and a popup put at index 3 lies over the tabs and under the bars.
void BuildBackgrounds(Transform* canvas, HomeManager* home) {
    for (int i = 0; i < HomeManager::kTabs; ++i) {
        const Color accent = HomeLayout::kTabAccents[i];
        // The accent only tints the dark base: a full red channel gives 0.09 + 0.16 = 0.25, and
        // none leaves 0.09.
        const Color top{0.09f + accent.r * 0.16f, 0.07f + accent.g * 0.10f, 0.20f + accent.b * 0.16f, 1};
        home->bgs[static_cast<size_t>(i)] =
            engine::Sprite::Create(engine::GeneratedTextures::VerticalGradient(top, kSkyBottom));
    }
    GameObject* backdrop = GameObject::Create("Backdrop", canvas);
    backdrop->AddComponent<engine::RectTransform>()->Stretch();
    home->bg1 = FullScreen("Bg1", &backdrop->transform());
    home->bg1->sprite = home->bgs[0];
    home->bg2 = FullScreen("Bg2", &backdrop->transform());
    home->bg2->gameObject()->SetActive(false);
    // Soft lights drifting in the sky in front of both backgrounds.
    GameObject* glows = GameObject::Create("Glows", canvas);
    glows->AddComponent<engine::RectTransform>()->Stretch();
    struct Glow {
        Vec2 anchor;
        float size;
        Color color;
    };
    // Anchors are fractions of the screen, with y counted from the bottom, so the lights keep
    // their relative places on other screen shapes while their sizes stay fixed.
    for (const Glow& g : {Glow{{0.15f, 0.86f}, 420, L::kPink.WithAlpha(0.16f)},
                          Glow{{0.9f, 0.66f}, 360, L::kSky.WithAlpha(0.14f)},
                          Glow{{0.2f, 0.3f}, 300, L::kMint.WithAlpha(0.08f)}})
        Picture(L::Child("Glow", &glows->transform(), g.anchor, {0, 0}, {g.size, g.size}),
                engine::Sprite::Create(engine::GeneratedTextures::SoftCircle(128)), g.color);
}

// A rounded card with a soft shadow and a thin rim, centred at `position` of the parent's top.
GameObject* Card(const std::string& name, Transform* parent, Vec2 position, Vec2 size) {
    // The holder carries no picture itself. Shadow, rim and card are created in drawing order, and
    // content a caller adds to the returned holder lies in front of them. For a 672 by 156 card
    // the rim is 676 by 160, which leaves an edge of 2 on each side, and the shadow is 686 by 166,
    // set 8 lower.
    GameObject* holder = L::Child(name, parent, {0.5f, 1}, position, size);
    L::Rounded(L::Child("Shadow", &holder->transform(), {0.5f, 0.5f}, {0, -8}, size + Vec2(14, 10)),
               Color(0, 0, 0, 0.35f), 44)
        ->raycastTarget = false;
    L::Rounded(L::Child("Rim", &holder->transform(), {0.5f, 0.5f}, {0, 0}, size + Vec2(4, 4)), L::kCardEdge,
               40)
        ->raycastTarget = false;
    L::Rounded(L::Child("Card", &holder->transform(), {0.5f, 0.5f}, {0, 0}, size), L::kCard.WithAlpha(0.95f),
               38)
        ->raycastTarget = false;
    return holder;
}

// A faint bar spectrum of the music rising from the card's lower edge, behind its content. The
// bars are drawn at a third of their height so the spectrum's range fits the card.
void BuildVisualizer(Transform* card, Vec2 cardSize) {
    constexpr int kBars = 32;
    constexpr float kSquash = 0.3f;
    const float width = cardSize.x - 60;
    // The area has no height of its own; it is only the base line, 14 above the card's lower edge,
    // on which the bars stand.
    GameObject* area = L::Child("Visualizer", card, {0.5f, 0}, {0, 14}, {width, 0});
    // Scaling the parent leaves the bars' own sizes alone, so VisualizerScript can work in its
    // full range: a bar 100 high shows as 30.
    area->transform().SetLocalScale({1, kSquash, 1});
    auto* visualizer = area->AddComponent<VisualizerScript>();
    // For the 672 wide card the width is 612 and the step 19.125, so a bar is about 11.9 wide and
    // the rest of the step is gap.
    const float step = width / kBars;
    for (int i = 0; i < kBars; ++i) {
        GameObject* bar = GameObject::Create("Bar", &area->transform());
        auto* rect = bar->AddComponent<engine::RectTransform>();
        rect->SetAnchors({0, 0}, {0, 0});
        // With the pivot on the lower edge, a change of height makes the bar grow upwards only.
        rect->pivot = {0.5f, 0};
        rect->sizeDelta = {step * 0.62f, visualizer->minHeight};
        // The half step centres each bar in its slot: the first lies at about 9.6, the last at
        // about 602.4 of 612.
        rect->SetAnchoredPosition({step * (static_cast<float>(i) + 0.5f), 0});
        L::Rounded(bar, L::kPink.WithAlpha(0.3f), 6)->raycastTarget = false;
        // Added from left to right, so the list order is also the order on screen.
        visualizer->visualizerObjects.push_back(rect);
    }
}

// The current song's card: its theme disc, a caption, its name, best score and stars, and Play.
void BuildSongCard(Transform* panel, HomeManager* home) {
    const Vec2 size{kCardWidth, 156};
    GameObject* card = Card("SongCard", panel, {0, -92}, size);
    home->homeContainer = card;
    Transform* t = &card->transform();
    // Has to come before the disc, the texts and the button, because later children are drawn over
    // earlier ones.
    BuildVisualizer(t, size);
    GameObject* disc = L::Child("Disc", t, {0, 0.5f}, {80, 0}, {112, 112});
    home->diskMain = Picture(disc, engine::GeneratedTextures::CircleSprite(128), Color::White());
    // Caption, name and best score share a left edge at 132: 282 - 150, 300 - 168 and 222 - 90.
    // Changing a width means moving its centre by half the difference.
    engine::Text* caption = L::Label("Caption", t, {0, 0.5f}, {282, 44}, {300, 34}, "NOW PLAYING", 22, true,
                                     L::kMint, "NOW_PLAYING");
    caption->alignment = engine::TextAnchor::MiddleLeft;
    // The box ends at 300 + 168 = 468, and Play begins at 672 - 104 - 88 = 480. Wrapping is off
    // and the ellipsis on, so a long name is cut there instead of running on.
    home->songName = L::Label("SongName", t, {0, 0.5f}, {300, 4}, {336, 48}, "", 34, true, L::kInk);
    home->songName->alignment = engine::TextAnchor::MiddleLeft;
    home->songName->wrap = false;
    home->songName->ellipsis = true;  // an own song's long file name stays clear of Play
    home->bestText = L::Label("Best", t, {0, 0.5f}, {222, -40}, {180, 34}, "", 24, false, L::kGold);
    home->bestText->alignment = engine::TextAnchor::MiddleLeft;
    // The 32 wide boxes stand at 332, 366 and 400, so the first begins at 316, just past the best
    // score's right edge at 312. They start in the empty colour.
    for (int i = 0; i < 3; ++i)
        home->stars[static_cast<size_t>(i)] =
            L::Icon(L::Child("Star" + std::to_string(i + 1), t, {0, 0.5f},
                             {332.0f + 34.0f * static_cast<float>(i), -40}, {32, 32}),
                    Look::kStar, 24, Look::kStarEmpty);
    Bind(Look::IconPill("Play", t, {1, 0.5f}, {-104, 0}, {176, 84}, L::kPink, Look::kPlay, "Play", "PLAY"),
         home, [](HomeManager& h) { h.Play(); });
}

// The row of round buttons under the card, each with a short label below it.
void BuildButtons(Transform* panel, HomeManager* home) {
    // The row spans 182 to 282 below the panel's top, which clears the card above it, ending at 92
    // + 78 = 170.
    GameObject* row = L::Child("Buttons", panel, {0.5f, 1}, {0, -232}, {kCardWidth, 100});
    struct Entry {
        const char* name;
        const char* glyph;
        Color fill;
        const char* key;
        const char* text;
        std::function<void(HomeManager&)> action;
    };
    const Entry entries[] = {
        {"Tips", L::kIconBulb, L::kMint, "HOW_TO_PLAY", "How to play", [](HomeManager& h) { h.ShowTips(1); }},
        {"DailyGift", kIconGift, L::kPink, "DAILY_GIFT", "Daily gift",
         [](HomeManager& h) { h.ShowDailyGift(); }},
        {"LeaderBoard", kIconChart, L::kGold, "LEADERBOARD", "Leaderboard",
         [](HomeManager& h) { h.ShowLeaderBoard(); }},
        {"Event", kIconCalendar, L::kSky, "EVENT", "Event", [](HomeManager& h) { h.Event_Click(); }},
    };
    for (int i = 0; i < 4; ++i) {
        const Entry& e = entries[i];
        // The centres fall at -252, -84, 84 and 252, symmetrical about the middle of the row. A
        // fifth button would need a new start and step.
        const float x = -252.0f + 168.0f * static_cast<float>(i);
        Bind(Look::Round(e.name, &row->transform(), {0.5f, 1}, {x, -34}, 64, e.fill, e.glyph, Color::White()),
             home, e.action);
        // The label is a child of the row and not of the button, so its position is counted from
        // the row's top like the button's.
        L::Label(std::string(e.name) + "Label", &row->transform(), {0.5f, 1}, {x, -84}, {148, 28}, e.text, 20,
                 false, L::kSoftInk, e.key);
    }
}

void BuildSongs(Transform* panel) {
    GameObject* area = GameObject::Create("Songs", panel);
    auto* rect = area->AddComponent<engine::RectTransform>();
    rect->Stretch();
    // The list starts 290 below the panel's top, 8 under the button row, and takes the remaining
    // height.
    rect->SetOffsetMax({0, -290});
    SongListLayout::Build(&area->transform());
}

engine::RectTransform* Panel(const std::string& name, Transform* tabs) {
    GameObject* panel = GameObject::Create(name, tabs);
    auto* rect = panel->AddComponent<engine::RectTransform>();
    rect->Stretch();
    return rect;
}

void BuildTabs(Transform* canvas, HomeManager* home) {
    GameObject* tabs = GameObject::Create("Tabs", canvas);
    auto* rect = tabs->AddComponent<engine::RectTransform>();
    rect->Stretch();
    // The two insets keep the panels clear of the bottom and top bars, whatever the screen's
    // height.
    rect->SetOffsetMin({0, HomeLayout::kBottomBarHeight});
    rect->SetOffsetMax({0, -HomeLayout::kTopBarHeight});
    // The position in this list is the tab index: contentTabs is filled by it, and BuildBottomBar
    // and the accents count the same way.
    const char* names[HomeManager::kTabs] = {"Home", "Themes", "Balls", "Achievements", "Settings"};
    std::array<engine::RectTransform*, HomeManager::kTabs> panels{};
    for (size_t i = 0; i < panels.size(); ++i) {
        panels[i] = Panel(names[i], &tabs->transform());
        home->contentTabs[i] = panels[i]->gameObject();
    }
    BuildSongCard(&panels[0]->transform(), home);
    BuildButtons(&panels[0]->transform(), home);
    BuildSongs(&panels[0]->transform());
    // These calls receive panels that are already stretched to the tab area and entered in
    // contentTabs, and that are still active while they are being filled.
    home->BuildThemesTab(*panels[1]);
    home->BuildBallsTab(*panels[2]);
    home->BuildAchievementsTab(*panels[3]);
    home->BuildSettingsTab(*panels[4]);
    // Leaves only Home showing, to match the one "Selected" pill that BuildBottomBar lights.
    for (size_t i = 1; i < panels.size(); ++i) panels[i]->gameObject()->SetActive(false);
}

// The bar of five tab buttons at the bottom; the chosen one's "Selected" pill lights up behind
// its icon and label in the tab's accent. A tab chosen while the free videos are open (they lie
// under the bars) closes them. The home button also carries the menu's home highlight.
void BuildBottomBar(Transform* canvas, HomeManager* home) {
    GameObject* bar = GameObject::Create("BottomBar", canvas);
    auto* rect = bar->AddComponent<engine::RectTransform>();
    rect->SetAnchors({0, 0}, {1, 0});
    rect->pivot = {0.5f, 0};
    rect->sizeDelta = {0, HomeLayout::kBottomBarHeight};
    // Created before the fill and centred near the bar's top edge, so the fill covers its lower
    // part and only the upper part shows above the bar.
    L::Rounded(L::Child("Shadow", &bar->transform(), {0.5f, 1}, {0, -2}, {760, 24}), Color(0, 0, 0, 0.28f),
               12)
        ->raycastTarget = false;
    GameObject* fill = GameObject::Create("Fill", &bar->transform());
    auto* fillRect = fill->AddComponent<engine::RectTransform>();
    fillRect->Stretch();
    // The extra 40 is more than the corner radius of 36, so no curve is left visible at the
    // screen's lower edge.
    fillRect->SetOffsetMin({0, -40});  // the rounded bottom corners lie off screen
    L::Rounded(fill, kBarFill, 36);
    struct Entry {
        const char* name;
        const char* glyph;
        const char* key;
        const char* text;
        std::function<void(HomeManager&)> action;
    };
    // Must follow the tab index order, since i also picks the accent and the slot in
    // bottomButtons.
    const Entry entries[HomeManager::kTabs] = {
        {"Home", kIconHome, "HOME", "Home", [](HomeManager& h) { h.ShowHome_Click(); }},
        {"Themes", kIconBrush, "THEMES", "Themes", [](HomeManager& h) { h.ShowThemeList(); }},
        {"Balls", kIconBall, "BALLS", "Balls", [](HomeManager& h) { h.ShowBallList(); }},
        {"Achievements", L::kIconTrophy, "ACHIEVEMENTS", "Achievements",
         [](HomeManager& h) { h.ShowAchievement(); }},
        {"Settings", kIconCog, "SETTINGS", "Settings", [](HomeManager& h) { h.ShowSettings(); }},
    };
    for (int i = 0; i < HomeManager::kTabs; ++i) {
        const Entry& e = entries[i];
        const Color accent = HomeLayout::kTabAccents[i];
        // Gives 0.1, 0.3, 0.5, 0.7 and 0.9, the centres of five equal cells across the bar.
        const Vec2 anchor{0.1f + 0.2f * static_cast<float>(i), 0.5f};
        // Created before the Home button, so the highlight lies behind it. It is skipped when
        // menuBawah is not set, which is why Build adds that component first.
        if (i == HomeManager::kHome && home->menuBawah)
            home->menuBawah->home =
                MenuBawah::AddHighlight(L::Child("MenuHome", &bar->transform(), anchor, {0, 14}, {120, 120}));
        GameObject* button = L::Child(e.name, &bar->transform(), anchor, {0, 0}, {136, 108});
        // Must stay the button's first child: the SetActive call further down reaches it as child
        // 0.
        L::Rounded(L::Child("Selected", &button->transform(), {0.5f, 0.5f}, {0, 0}, {128, 100}),
                   accent.WithAlpha(0.22f), 28)
            ->raycastTarget = false;
        auto* hit = button->AddComponent<engine::Image>();
        hit->color = Color(0, 0, 0, 0);  // the whole cell takes the tap
        L::Icon(L::Child("Icon", &button->transform(), {0.5f, 0.5f}, {0, 14}, {60, 52}), e.glyph, 36, accent);
        engine::Text* label = L::Label("Label", &button->transform(), {0.5f, 0.5f}, {0, -30}, {128, 28},
                                       e.text, 19, true, L::kSoftInk, e.key);
        label->wrap = false;
        // The action is copied out of the local table, which is gone once this function returns.
        // The free videos are closed first, so the tab's own action runs after that.
        Bind(button->AddComponent<engine::Button>(), home, [action = e.action](HomeManager& h) {
            if (TopBar::instance) TopBar::instance->HapusFreeVideo();
            action(h);
        });
        // Home is the tab shown after the build, so only its pill starts lit.
        button->transform().GetChild(0)->gameObject()->SetActive(i == 0);
        home->bottomButtons[static_cast<size_t>(i)] = button;
        // Only this tab has a badge; HomeManager gets a pointer to it so that it can be reached
        // later.
        if (i == HomeManager::kAchievements) {
            GameObject* badge = L::Child("Badge", &button->transform(), {0.5f, 0.5f}, {28, 34}, {22, 22});
            Picture(badge, engine::GeneratedTextures::CircleSprite(64), L::kPink);
            home->achievementBadge = badge;
        }
    }
}

// The seasonal event's notice: a card with the season's title, a few lines and an OK button.
GameObject* BuildEasterEvent(Transform* parent) {
    L::Frame f =
        L::Build("EasterEvent", parent, {600, 520}, kIconCalendar, L::kSky, "Spring festival", "EVENT_TITLE");
    // PopupUI is given the frame's backdrop and the back step of a message popup; the OK button
    // closes the notice through it.
    auto* popup = f.root->AddComponent<PopupUI>();
    popup->bg = f.backdrop;
    popup->backStep = BackStep::MessagePopup;
    L::Label("Message", &f.window->transform(), {0.5f, 0.5f}, {0, 0}, {520, 160},
             "Fresh songs bloom all season long. Come back every day to find them!", 28, false, L::kSoftInk,
             "EVENT_TEXT");
    // Held as a Ref so that a press does nothing once the popup is gone.
    engine::Ref<PopupUI> self(popup);
    L::Pill("OkBtn", &f.window->transform(), {0.5f, 0}, {0, 90}, {300, 96}, L::kSky, "OK", "OK")
        ->onClick.AddListener([self] {
            if (self) self->Close();
        });
    return f.root;
}

}  // namespace

// Hands over the builder function under the popup's name, not a finished popup.
void HomeLayout::RegisterPopups() { engine::Prefabs::Register("EasterEvent", BuildEasterEvent); }

void HomeLayout::Build(Transform* canvas, HomeManager* home) {
    // Must come first, because BuildBottomBar stores the home highlight in this component.
    home->menuBawah = canvas->gameObject()->AddComponent<MenuBawah>();
    BuildBackgrounds(canvas, home);
    BuildTabs(canvas, home);
    BuildBottomBar(canvas, home);
}

void HomeLayout::EmptyTab(engine::RectTransform& panel, const std::string& titleKey,
                          const std::string& title) {
    const Vec2 size{kCardWidth, 200};
    GameObject* card = Card("Card", &panel.transform(), {0, -130}, size);
    // The title is 200 narrower than the card, which leaves 100 free on either side and keeps it
    // away from the close cross.
    L::Label("Title", &card->transform(), {0.5f, 0.5f}, {0, 0}, {size.x - 200, 64}, title, 44, true, L::kInk,
             titleKey);
    // No HomeManager is passed in, so the instance is looked up at the moment of the press, and
    // the press is ignored if there is none.
    L::CloseCross(&card->transform())->onClick.AddListener([] {
        if (HomeManager::instance) HomeManager::instance->ShowHome_Click();
    });
}
