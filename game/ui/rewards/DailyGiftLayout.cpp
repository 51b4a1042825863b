/*
 * Builds the daily gift popup in code and wires it to its DailyGift component. Build makes the
 * card, then DiamondDay and BallDay put their tiles into the component's days array, and Buttons
 * adds the two buttons and their listeners. DailyGift later finds several children by name or
 * position ("diamond", "Check", "Image", "Close", the preview's first child), so renaming or
 * reordering them here breaks the behaviour there.
 */
#include "game/ui/rewards/DailyGiftLayout.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/GeneratedTextures.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/ingame/InGameLook.h"
#include "game/ui/rewards/DailyGift.h"
#include "game/ui/rewards/RewardLook.h"
#include "game/ui/shell/PopupLayout.h"

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vec2;
using L = PopupLayout;
using R = RewardLook;

namespace {

// Takes a zero-based day and shows it one-based: 0 becomes "Day 1" with the fallback text.
std::string DayName(int day) {
    std::string text = L::Localized("DAY", "Day {0}");
    size_t at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, std::to_string(day + 1));
    return text;
}

// One day's tile: its name at the top, a mark that shows once it is claimed.
engine::Image* Tile(Transform* window, int day, Vec2 position, Vec2 size) {
    GameObject* tile = L::Child("Day" + std::to_string(day + 1), window, {0.5f, 1}, position, size);
    engine::Image* image = L::Rounded(tile, R::kTile, 26);
    L::Label("Name", &tile->transform(), {0.5f, 1}, {0, -30}, {size.x - 20, 36}, DayName(day), 26, true, L::kSoftInk);
    GameObject* check = L::Child("Check", &tile->transform(), {1, 1}, {-26, -26}, {40, 40});
    L::Icon(check, R::kCheckCircle, 34, R::kReached);
    check->SetActive(false);
    return image;
}

void DiamondDay(DailyGift* gift, Transform* window, int day, Vec2 position) {
    engine::Image* tile = Tile(window, day, position, {176, 210});
    Transform* t = &tile->transform();
    L::Icon(L::Child("Gem", t, {0.5f, 0.5f}, {0, 4}, {80, 80}), InGameLook::kGem, 58, InGameLook::kGemColor);
    // DailyGift::TileDiamonds parses this label to learn what to pay, so the text must begin with
    // the plain number and the child must keep its name.
    L::Label("diamond", t, {0.5f, 0}, {0, 34}, {150, 44}, std::to_string(DailyGiftLayout::kDiamonds[day]), 34,
             true, L::kInk);
    gift->days[day] = tile;
}

void BallDay(DailyGift* gift, Transform* window, Vec2 position) {
    engine::Image* tile = Tile(window, 4, position, {368, 210});
    Transform* t = &tile->transform();
    GameObject* mystery = L::Child("Image", t, {0.5f, 0.5f}, {0, 0}, {120, 120});
    L::Icon(mystery, R::kGift, 84, L::kGold);
    // The question mark is a child of "Image", so it disappears with the gift icon when GiveBall
    // hides that object.
    L::Icon(L::Child("Question", &mystery->transform(), {0.5f, 0.5f}, {50, 46}, {40, 40}), R::kQuestion, 30,
            L::kInk);
    L::Label("Prize", t, {0.5f, 0}, {0, 30}, {340, 36}, L::Localized("MYSTERY_BALL", "A new ball!"), 26, true,
             L::kInk);
    gift->days[4] = tile;
}

// The glow (first child) is drawn behind the ball's picture (the child "Picture").
GameObject* BuildBallPreview(Transform* parent) {
    engine::BuildScope scope;  // wakes the components once every field is set
    GameObject* ball = L::Child("BallPreview", parent, {0.5f, 0.5f}, {0, 4}, {110, 110});
    // Has to be created before "Picture": GiveBall takes child 0 as the glow, switches it on and
    // makes it pulse.
    GameObject* glow = L::Child("Glow", &ball->transform(), {0.5f, 0.5f}, {0, 0}, {190, 190});
    auto* glowImage = glow->AddComponent<engine::Image>();
    glowImage->sprite = engine::Sprite::Create(engine::GeneratedTextures::SoftCircle(128));
    glowImage->color = Color(1.0f, 0.95f, 0.75f, 0.55f);
    glowImage->raycastTarget = false;
    glow->SetActive(false);
    // Gets no sprite here; GiveBall sets the won ball's picture after calling this builder.
    auto* picture = L::Child("Picture", &ball->transform(), {0.5f, 0.5f}, {0, 0}, {110, 110})
                        ->AddComponent<engine::Image>();
    picture->raycastTarget = false;
    return ball;
}

// Both buttons sit at the same spot of one row. "Close" starts hidden, and DailyGift::Claim looks
// it up through the claim button's parent after day five, so the two must remain siblings.
void Buttons(DailyGift* gift, Transform* window) {
    GameObject* row = L::Child("Buttons", window, {0.5f, 0}, {0, 74}, {560, 100});
    // The listeners hold a Ref and test it before use, so a click does nothing once the popup is
    // gone.
    engine::Ref<DailyGift> self(gift);
    engine::Button* claim = L::Pill("Claim", &row->transform(), {0.5f, 0.5f}, {0, 0}, {400, 96}, L::kPink, "Claim",
                                    "CLAIM");
    claim->onClick.AddListener([self] {
        if (self) self->Claim();
    });
    gift->claimBtn = claim->gameObject();
    engine::Button* close =
        L::Pill("Close", &row->transform(), {0.5f, 0.5f}, {0, 0}, {400, 96}, L::kMint, "Close", "CLOSE");
    close->onClick.AddListener([self] {
        if (self) self->Close();
    });
    close->gameObject()->SetActive(false);
}

}  // namespace

GameObject* DailyGiftLayout::Build(Transform* parent) {
    L::Frame f = L::Build("DailyGift", parent, {640, 860}, R::kGift, L::kGold, "Daily gift", "DAILY_GIFT");
    Transform* w = &f.window->transform();
    auto* gift = f.root->AddComponent<DailyGift>();
    gift->bg = f.backdrop;
    gift->animate = PopUpAnimate::SLIDEDOWN;
    gift->destroyOnClose = true;
    gift->receivedColor = R::kTileClaimed;
    L::Label("Subtitle", w, {0.5f, 1}, {0, -170}, {560, 40},
             L::Localized("DAILY_GIFT_TEXT", "Come back every day for a bigger gift!"), 26, false, L::kSoftInk);
    // The centres are at x = -192, 0 and 192. Tiles 176 wide then leave gaps of 16.
    for (int day = 0; day < 3; ++day) DiamondDay(gift, w, day, {(day - 1) * 192.0f, -310});
    DiamondDay(gift, w, 3, {-192, -532});
    // This tile spans two columns and the gap between them (2 * 176 + 16 = 368). Centred at 96 it
    // reaches from -88 to 280, in line with the right edge of the top row.
    BallDay(gift, w, {96, -532});
    // Stretched over whichever tile it is moved onto, a little larger than the tile.
    GameObject* effect = GameObject::Create("DiamonEffect", w);
    auto* effectRect = effect->AddComponent<engine::RectTransform>();
    effectRect->Stretch();
    // The negative minimum and positive maximum offsets push the edges 10 units beyond the tile on
    // every side, so a rim shows around it.
    effectRect->SetOffsetMin({-10, -10});
    effectRect->SetOffsetMax({10, 10});
    L::Rounded(effect, R::kGlow, 32)->raycastTarget = false;
    effect->SetActive(false);
    gift->diamonEffect = effect;
    // Stored as a builder and run when a ball is won, so no preview exists until then.
    gift->ballPreview = BuildBallPreview;
    // The caption and the time share this group because DailyGift::Update shows or hides the
    // parent of countDownText as a whole.
    GameObject* countdown = L::Child("Countdown", w, {0.5f, 0}, {0, 172}, {560, 84});
    L::Label("NextGift", &countdown->transform(), {0.5f, 1}, {0, -16}, {560, 34},
             L::Localized("NEXT_GIFT", "Next gift in"), 24, false, L::kSoftInk);
    gift->countDownText =
        L::Label("CountDown", &countdown->transform(), {0.5f, 0}, {0, 22}, {560, 44}, "", 34, true, L::kGold);
    Buttons(gift, w);
    engine::Ref<DailyGift> self(gift);
    L::CloseCross(w)->onClick.AddListener([self] {
        if (self) self->Close();
    });
    return f.root;
}
