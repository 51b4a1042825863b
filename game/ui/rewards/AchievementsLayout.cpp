/*
 * Builds the achievements tab and supplies the function that builds one of its rows. Build creates
 * the header, the scrolling list and the Achievements component, which calls BuildRow once per
 * entry when it wakes. The helpers each add one part to a row's card and store it in the
 * AchievementItem. Names and parent links matter here, because AchievementItem finds some parts by
 * child name and others as the parent of a field.
 */
#include "game/ui/rewards/AchievementsLayout.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/GeneratedTextures.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/ingame/InGameLook.h"
#include "game/ui/rewards/AchievementItem.h"
#include "game/ui/rewards/Achievements.h"
#include "game/ui/rewards/RewardLook.h"
#include "game/ui/shell/PopupLayout.h"

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vec2;
using L = PopupLayout;
using R = RewardLook;

namespace {

constexpr float kRowWidth = 672;
// Achievements places rows 103 apart, so a height of 94 leaves a gap of 9; above 103 the cards
// would overlap.
constexpr float kRowHeight = 94;
const Color kRowCard{0.137f, 0.129f, 0.259f, 0.96f};

engine::Text* LeftLabel(const std::string& name, Transform* parent, float x, float y, float width, int size,
                        bool bold, Color color) {
    // Here x is the left edge, while the box is placed by its centre: x 112 and width 300 give a
    // centre of 262 and a span of 112 to 412.
    engine::Text* label = L::Label(name, parent, {0, 0.5f}, {x + width / 2, y}, {width, size + 12.0f}, "", size, bold, color);
    label->alignment = engine::TextAnchor::MiddleLeft;
    label->wrap = false;
    return label;
}

void Badge(AchievementItem* item, Transform* card) {
    GameObject* badge = L::Child("Badge", card, {0, 0.5f}, {56, 0}, {66, 66});
    auto* disc = badge->AddComponent<engine::Image>();
    disc->sprite = engine::GeneratedTextures::CircleSprite(128);
    disc->raycastTarget = false;
    // SetValues colours the image on this icon's parent, so the icon must stay directly under the
    // disc.
    item->icon = L::Icon(L::Child("Icon", &badge->transform(), {0.5f, 0.5f}, {0, 0}, {66, 66}), InGameLook::kTrophy,
                         32, Color::White());
}

void Progress(AchievementItem* item, Transform* card) {
    // 112 + 100 is the left edge plus half the width: the bar spans 112 to 312, and its count
    // starts 12 units further on at 324.
    GameObject* track = L::Child("Progress", card, {0, 0.5f}, {112 + 100, -20}, {200, 14});
    L::Rounded(track, R::kTrack, 7)->raycastTarget = false;
    GameObject* fill = GameObject::Create("Fill", &track->transform());
    // The fill covers the whole track, so fillAmount alone sets the visible part: 0.3 shows 60 of
    // the 200 units.
    fill->AddComponent<engine::RectTransform>()->Stretch();
    item->progressIcon = fill->AddComponent<engine::Image>();
    item->progressIcon->type = engine::Image::Type::Filled;
    item->progressIcon->color = L::kGold;
    item->progressIcon->raycastTarget = false;
    item->progressText = LeftLabel("ProgressText", card, 324, -20, 90, 22, true, L::kSoftInk);
    item->subText = LeftLabel("SubText", card, 112, -20, 300, 22, true, L::kGold);
}

void Reward(AchievementItem* item, Transform* card) {
    // On the 672 wide card this group spans 434 to 530. The title ends at 418 and the status badge
    // starts at 538, so widening any of them uses up gaps of 16 and 8.
    GameObject* group = L::Child("Diamonds", card, {1, 0.5f}, {-190, 0}, {96, 44});
    L::Icon(L::Child("Gem", &group->transform(), {0, 0.5f}, {16, 0}, {32, 32}), InGameLook::kGem, 24,
            InGameLook::kGemColor);
    item->diamondText = LeftLabel("Amount", &group->transform(), 36, 0, 60, 26, true, L::kInk);
}

void Status(AchievementItem* item, Transform* card) {
    GameObject* status = L::Child("Status", card, {1, 0.5f}, {-74, 0}, {120, 56});
    item->statusIcon = L::Rounded(status, L::kMuted, 28);
    // Taps have to reach the card beneath, which carries the row's button.
    item->statusIcon->raycastTarget = false;
    // ShowStatus looks up "Glyph" and "Caption" by name among the badge's children, so a rename
    // here must be made there too.
    L::Icon(L::Child("Glyph", &status->transform(), {0.5f, 0.5f}, {0, 0}, {36, 36}), R::kLock, 24, Color::White());
    // With a caption ShowStatus moves the glyph to -34, where it spans 8 to 44 of the badge's 120
    // units; the caption then runs from 48 to 112.
    LeftLabel("Caption", &status->transform(), 48, 0, 64, 22, true, Color::White());
    // Shares the badge's centre, because the check replaces the badge once the reward is taken.
    GameObject* done = L::Child("Done", card, {1, 0.5f}, {-74, 0}, {56, 56});
    L::Icon(done, R::kCheckCircle, 44, R::kReached);
    done->SetActive(false);
    item->doneIcon = done;
}

void Looks(Achievements* tab) {
    // The lock alone is centred: its caption is empty.
    tab->lockIcon = {Color(1, 1, 1, 0.08f), R::kLock, ""};
    // The caption is looked up once, while the tab is built, and ShowStatus reuses that text from
    // then on.
    tab->unlockIcon = {R::kReached, InGameLook::kGem, L::Localized("CLAIM", "Claim")};
    tab->questIcon = {L::kSky, InGameLook::kShare, L::Localized("GO", "Go")};
}

}  // namespace

GameObject* AchievementsLayout::BuildRow(Transform* parent) {
    GameObject* row = GameObject::Create("Item", parent);
    auto* rt = row->AddComponent<engine::RectTransform>();
    // Anchor and pivot at the top centre make a row's y its distance below the content's top,
    // which the tab relies on when it places row i at -103 * i.
    rt->SetAnchors({0.5f, 1}, {0.5f, 1});
    rt->pivot = {0.5f, 1};
    rt->sizeDelta = {kRowWidth, kRowHeight};
    auto* item = row->AddComponent<AchievementItem>();
    GameObject* card = L::Child("Card", &row->transform(), {0.5f, 1}, {0, -kRowHeight / 2}, {kRowWidth, kRowHeight});
    L::Rounded(card, kRowCard, 26);
    Transform* c = &card->transform();
    Badge(item, c);
    item->titleText = LeftLabel("Title", c, 112, 18, 306, 27, true, L::kInk);
    // A long title shrinks, onto two lines if need be, to keep clear of the reward and the bar.
    item->titleText->bestFit = true;
    item->titleText->wrap = true;
    item->titleText->minFontSize = 16;
    item->titleText->rectTransform()->sizeDelta = {306, 46};
    // 112 + 153 is the left edge plus half of 306. At y 22 and 46 high the title reaches down to
    // -1, while the bar's top is at -13, so two lines still clear it.
    item->titleText->rectTransform()->SetAnchoredPosition({112 + 153, 22});
    Progress(item, c);
    Reward(item, c);
    Status(item, c);
    auto* button = card->AddComponent<engine::Button>();
    button->pressScale = 0.98f;
    // The handler tests this Ref before each use, so a tap cannot reach a destroyed row.
    engine::Ref<AchievementItem> self(item);
    button->onClick.AddListener([self] {
        if (self) self->Claim();
    });
    return row;
}

GameObject* AchievementsLayout::Build(Transform* panel) {
    engine::BuildScope scope;  // wakes the components once every field is set
    GameObject* root = GameObject::Create("Achievements", panel);
    root->AddComponent<engine::RectTransform>()->Stretch();
    GameObject* header = GameObject::Create("Header", &root->transform());
    auto* headerRect = header->AddComponent<engine::RectTransform>();
    headerRect->SetAnchors({0, 1}, {1, 1});
    headerRect->pivot = {0.5f, 1};
    headerRect->sizeDelta = {0, 110};
    L::Icon(L::Child("Trophy", &header->transform(), {0.5f, 0.5f}, {-196, 0}, {56, 56}), InGameLook::kTrophy, 40,
            L::kGold);
    L::Label("Title", &header->transform(), {0.5f, 0.5f}, {20, 0}, {360, 60}, "Achievements", 42, true, L::kInk,
             "ACHIEVEMENTS");

    GameObject* view = GameObject::Create("ScrollView ListSong", &root->transform());
    auto* viewRect = view->AddComponent<engine::RectTransform>();
    viewRect->Stretch();
    // The header is 110 high, so the list starts 10 units below it.
    viewRect->SetOffsetMax({0, -120});
    engine::RectTransform* contentRect = L::MakeVerticalList(view, 1000).content;

    auto* tab = root->AddComponent<Achievements>();
    // Achievements::Awake returns without making rows if the builder or the container is unset, so
    // both must be in place before the scope ends.
    tab->item = BuildRow;
    tab->container = contentRect;
    Looks(tab);
    engine::Ref<Achievements> self(tab);
    L::CloseCross(&header->transform())->onClick.AddListener([self] {
        if (self) self->Close();
    });
    return root;
}
