#include "game/social/BoardItem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/text/RichText.h"
#include "game/ui/shell/PopupLayout.h"

using L = PopupLayout;

void BoardItem::Set(int64_t rank, const std::string& name, int score, bool isPlayer) {
    if (rankText) {
        rankText->text = RankText(rank);
        // The podium gets gold; everyone else the body colour.
        rankText->color = rank >= 1 && rank <= 3 ? L::kGold : L::kSoftInk;
    }
    // Names come from outside: escaping makes any markup in them show as plain text.
    if (nameText) nameText->text = engine::RichText::Escape(name);
    if (scoreText) scoreText->text = std::to_string(score);
    if (background) background->color = isPlayer ? engine::Color(1.0f, 0.31f, 0.545f, 0.28f) : L::kMuted;
}

std::string BoardItem::RankText(int64_t rank) { return rank > 0 ? std::to_string(rank) : ""; }

BoardItem* BoardItem::Build(const std::string& name, engine::Transform* parent, float width) {
    engine::GameObject* row = L::Child(name, parent, {0.5f, 1.0f}, {0, -46}, {width, 92});
    auto* item = row->AddComponent<BoardItem>();
    item->background = L::Rounded(row, L::kMuted, 24);
    // The row must not catch the pointer, so that drags reach the list behind it.
    item->background->raycastTarget = false;
    engine::Transform* t = &row->transform();
    item->rankText = L::Label("Rank", t, {0.0f, 0.5f}, {56, 0}, {84, 60}, "", 36, true, L::kSoftInk);
    // In a 560-wide row the name is 260 wide and centred at 234, so it covers 104 to 364 and ends
    // before the score, which starts at 395.
    item->nameText = L::Label("Name", t, {0.0f, 0.5f}, {104 + (width - 300) / 2, 0}, {width - 300, 60}, "",
                              32, false, L::kInk);
    item->nameText->alignment = engine::TextAnchor::MiddleLeft;
    item->nameText->wrap = false;
    item->scoreText = L::Label("Score", t, {1.0f, 0.5f}, {-90, 0}, {150, 60}, "0", 34, true, L::kInk);
    item->scoreText->alignment = engine::TextAnchor::MiddleRight;
    return item;
}
