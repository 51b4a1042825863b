/*
 * Assembles the results screen in code. It creates the objects under one root, stores the ones
 * that change at run time in the fields of the component on that root, and binds each button to
 * one of that component's handlers. Positions are offsets from an anchor point on the parent, so
 * the parts of the panel hang from its top edge, while the other blocks hang from the root's
 * centre or bottom. The figures start as placeholders, and the root is still inactive when the
 * component is returned.
 */
#include "game/ui/ingame/GameCompletedUILayout.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/GeneratedTextures.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/ingame/GameCompletedUI.h"
#include "game/ui/ingame/InGameLook.h"
#include "game/ui/ingame/StarLanding.h"
#include "game/ui/shell/PopupLayout.h"

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using L = PopupLayout;
using Look = InGameLook;

namespace {

// The square box is 1.3 times the font size, so the icon has room around it: size 30 gives a 39 x
// 39 box. The size loses its fraction when it becomes the font size.
engine::Text* Glyph(const std::string& name, engine::Transform* parent, Vec2 anchor, Vec2 position,
                    float size, const char* glyph, Color color) {
    return L::Icon(L::Child(name, parent, anchor, position, {size * 1.3f, size * 1.3f}), glyph,
                   static_cast<int>(size), color);
}

// The widest rows: the card and the button row, with a margin on either side of the canvas.
constexpr float kRowWidth = 560;

// For figures set at run time: with fitting and wrapping off, a long number keeps its font size
// and stays on one line, even if it runs past its box. It returns the same label so that it can
// wrap the call that makes it.
engine::Text* Plain(engine::Text* label) {
    label->bestFit = false;
    label->wrap = false;
    return label;
}

}  // namespace

GameCompletedUI* BuildGameCompletedUI(engine::Transform* canvas) {
    GameObject* root = GameObject::Create("GameCompletedUI", canvas);
    // Switched off before anything is added, so no part is active in the hierarchy while the
    // component's fields are still null.
    root->SetActive(false);
    root->AddComponent<engine::RectTransform>()->Stretch();
    auto* backdrop = root->AddComponent<engine::Image>();
    backdrop->color = Color(0.03f, 0.03f, 0.09f, 0.82f);
    auto* ui = root->AddComponent<GameCompletedUI>();

    /* THE PANEL: song, stars, score, best, diamonds (shaken as the stars land) */
    GameObject* panel = L::Child("Panel", &root->transform(), {0.5f, 0.5f}, {0, 250}, {660, 700});
    engine::Transform* p = &panel->transform();
    ui->panel = p;

    GameObject* title = L::Child("Song", p, {0.5f, 1}, {0, -36}, {600, 64});
    Glyph("Note", &title->transform(), {0, 0.5f}, {40, 0}, 34, Look::kMusic, L::kPink);
    ui->songName =
        L::Label("SongName", &title->transform(), {0.5f, 0.5f}, {24, 0}, {520, 60}, "", 40, true, L::kInk);

    // Three star places, the middle one raised and larger; the gold stars land on them.
    const float xs[3] = {-170, 0, 170};
    const float ys[3] = {-200, -170, -200};
    const float sizes[3] = {120, 150, 120};
    GameObject* stars[3] = {};
    // The places get a loop of their own so that all three come before the gold stars among the
    // panel's children. One shared loop would put place 2 after star 1, and their boxes overlap
    // slightly: star 1 reaches x = -92 and the middle one starts at -97.5.
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        Glyph("StarPlace" + n, p, {0.5f, 1}, {xs[i], ys[i]}, sizes[i], Look::kStar, Look::kStarEmpty);
    }
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        engine::Text* star =
            Glyph("Star" + n, p, {0.5f, 1}, {xs[i], ys[i]}, sizes[i], Look::kStar, Look::kStarGold);
        auto* landing = star->gameObject()->AddComponent<StarLanding>();
        landing->star = star;
        // Eight dots wait stacked on the star's centre, white for odd k and gold for even k. As
        // children of the star they are hidden and shown with it, and the landing component gets
        // them through its list.
        for (int k = 0; k < 8; ++k) {
            GameObject* spark = L::Child("Spark", &star->transform(), {0.5f, 0.5f}, {0, 0}, {16, 16});
            auto* dot = spark->AddComponent<engine::Image>();
            dot->sprite = engine::GeneratedTextures::CircleSprite(64);
            dot->color = k % 2 ? Color::White() : Look::kStarGold;
            dot->raycastTarget = false;
            landing->sparks.push_back(spark);
        }
        // Hidden until the star is earned; until then only the pale place shows.
        star->gameObject()->SetActive(false);
        stars[i] = star->gameObject();
    }
    // A star lands from about two and a half times its size (13 x the curve's 0.2) onto its place.
    ui->starCurve = engine::Curve::EaseInOut(0, 1.0f / GameCompletedUI::kStarStartScale, 1, 0.2f);
    // The stars have landed by about 2 s; the player sees them settle before an advert may come.
    ui->interstitialDelay = 4.0f;
    // Achievement popups open once the last star's sparkle has faded.
    ui->announcementDelay = 0.5f;
    // The numbers run from left to right, so star2 is the raised, larger one in the middle.
    ui->star1 = stars[0];
    ui->star2 = stars[1];
    ui->star3 = stars[2];

    L::Label("ScoreTitle", p, {0.5f, 1}, {0, -320}, {400, 44}, "SCORE", 30, true, L::kSoftInk, "SCORE");
    ui->scoreText =
        Plain(L::Label("ScoreText", p, {0.5f, 1}, {0, -420}, {600, 160}, "0", 150, true, L::kInk));

    // The new best's badge, tilted over the score's top right corner.
    GameObject* badge = L::Child("NewBest", p, {0.5f, 1}, {190, -300}, {220, 56});
    L::Rounded(badge, L::kPink, 28)->raycastTarget = false;
    L::Label("Text", &badge->transform(), {0.5f, 0.5f}, {0, 0}, {200, 46}, "NEW BEST", 28, true, Color::White(),
             "NEW_BEST");
    badge->transform().SetLocalEulerAngles({0, 0, 8});
    // Hidden by default, so a run without a new best needs no extra step.
    badge->SetActive(false);
    ui->newBest = badge;

    GameObject* best = L::Child("Best", p, {0.5f, 1}, {0, -540}, {360, 64});
    L::Rounded(best, Color(1, 1, 1, 0.08f), 32)->raycastTarget = false;
    Glyph("Trophy", &best->transform(), {0, 0.5f}, {44, 0}, 30, Look::kTrophy, L::kGold);
    L::Label("BestTitle", &best->transform(), {0.5f, 0.5f}, {-30, 0}, {140, 50}, "BEST", 28, true,
             L::kSoftInk, "BEST");
    ui->bestScoreText = Plain(L::Label("BestScoreText", &best->transform(), {1, 0.5f}, {-80, 0}, {130, 50},
                                       "0", 34, true, L::kGold));

    GameObject* gems = L::Child("Diamonds", p, {0.5f, 1}, {0, -630}, {300, 70});
    ui->diamondText = Plain(L::Label("DiamondText", &gems->transform(), {0.5f, 0.5f}, {24, 0}, {220, 64},
                                     "+0", 44, true, Look::kGemColor));
    // The gem is a child of the number, not of the row, and sits 30 units outside the left edge of
    // its box. Moving or hiding the number takes the gem along.
    Glyph("Gem", &ui->diamondText->transform(), {0, 0.5f}, {-30, 0}, 38, Look::kGem, Look::kGemColor);

    /* X2 DIAMONDS */
    // Dark words on the gold pill: what the video gives, not only a sign.
    engine::Text* x2Label = nullptr;
    // The label comes back through the last argument, which is written only if the pill has a
    // "Text" child. That is why it starts as null and is checked before use.
    engine::Button* x2 = Look::IconPill("X2Diamond", &root->transform(), {0.5f, 0.5f}, {0, -150}, {440, 96},
                                        L::kGold, Look::kVideo, "Double diamonds", "DOUBLE_DIAMONDS", &x2Label);
    ui->x2Diamond = x2->gameObject();
    if (x2Label) x2Label->color = Look::kButtonInk;
    // IconPill paints its icon white and does not return it, so it is looked up by the name given
    // there. If that name changes, the icon stays white on the gold pill.
    if (engine::Transform* icon = x2->transform().Find("Icon"))
        if (auto* glyph = icon->gameObject()->GetComponent<engine::Text>()) glyph->color = Look::kButtonInk;
    // The listeners hold the component's plain pointer. Their buttons sit under the root that
    // carries it; a button moved elsewhere could outlive the pointer.
    x2->onClick.AddListener([ui] { ui->X2Diamond_Click(); });

    /* NEXT SONG */
    GameObject* next = L::Child("UnlockSong", &root->transform(), {0.5f, 0.5f}, {0, -310}, {kRowWidth, 170});
    // The rim is 6 units larger than the card each way, 566 x 176 against 560 x 170, so an edge of
    // 3 units shows all round. It must be created before the card to lie behind it.
    L::Rounded(L::Child("Rim", &next->transform(), {0.5f, 0.5f}, {0, 0}, {kRowWidth + 6, 176}), L::kCardEdge,
               38)
        ->raycastTarget = false;
    L::Rounded(L::Child("Card", &next->transform(), {0.5f, 0.5f}, {0, 0}, {kRowWidth, 170}), L::kCard, 36);
    GameObject* disc = L::Child("Disc", &next->transform(), {0, 0.5f}, {70, 0}, {100, 100});
    auto* discImage = disc->AddComponent<engine::Image>();
    discImage->sprite = engine::GeneratedTextures::CircleSprite(128);
    discImage->color = L::kMuted;
    discImage->raycastTarget = false;
    Glyph("Note", &disc->transform(), {0.5f, 0.5f}, {0, 0}, 46, Look::kMusic, L::kPink);
    // The name and the description keep clear of the button on the right; a long one shrinks.
    ui->unlockSongName = L::Label("UnlockSongName", &next->transform(), {0, 0.5f}, {250, 26}, {236, 54}, "",
                                  34, true, L::kInk);
    ui->unlockSongName->alignment = engine::TextAnchor::MiddleLeft;
    // Same span as the name: centre 250 and width 236 cover x = 132 to 368. The disc ends at 120
    // and the widest button starts at 375, so widening either text or button uses up the 7 units
    // left between them.
    ui->unlockSongDesc = L::Label("UnlockSongDesc", &next->transform(), {0, 0.5f}, {250, -30}, {236, 64}, "",
                                  22, false, L::kSoftInk);
    ui->unlockSongDesc->alignment = engine::TextAnchor::MiddleLeft;

    // Play, video and price share the right end of the card and overlap, and all three are left
    // active here. The card is readable only once those that do not apply are switched off.
    engine::Button* play = Look::Round("UnlockSongPlay", &next->transform(), {1, 0.5f}, {-80, 0}, 110,
                                       L::kMint, Look::kPlay, Color::White());
    play->onClick.AddListener([ui] { ui->PlayNextSong(); });
    ui->unlockSongPlay = play->gameObject();
    engine::Button* video = Look::IconPill("UnlockVideo", &next->transform(), {1, 0.5f}, {-100, 0}, {170, 84},
                                           L::kSky, Look::kVideo, "FREE", "FREE");
    video->onClick.AddListener([ui] { ui->UnlockNextSong(); });
    ui->unlockVideo = video->gameObject();
    GameObject* purchase = L::Child("UnlockPurchase", &next->transform(), {1, 0.5f}, {-100, 0}, {170, 84});
    engine::Text* price = nullptr;
    engine::Button* buy = Look::IconPill("Price", &purchase->transform(), {0.5f, 0.5f}, {0, 0}, {170, 84},
                                         L::kGold, Look::kGem, "0", "", &price);
    // Both the video and the price button call UnlockNextSong without saying which was pressed, so
    // the handler has to work out the way of unlocking from the song itself.
    buy->onClick.AddListener([ui] { ui->UnlockNextSong(); });
    ui->unlockPurchase = purchase;
    ui->unlockSongPrice = price;
    // The price label's parent, the price button, is the whole price group.
    ui->unlockSong = next;

    /* BOTTOM ROW: home, replay, leaderboard with the rank, share */
    GameObject* row = L::Child("Buttons", &root->transform(), {0.5f, 0}, {0, 150}, {kRowWidth, 180});
    // The four circles differ in size, so their centres are spaced unevenly to keep the gaps
    // alike. Home ends at x = -158, replay covers -135 to 15, rank 38 to 142, and share starts at
    // 163, which leaves gaps of 21 to 23 units.
    engine::Button* home = Look::Round("Home", &row->transform(), {0.5f, 0.5f}, {-210, 0}, 104, L::kMuted,
                                       Look::kHome, L::kSoftInk);
    home->onClick.AddListener([ui] { ui->Back(); });
    engine::Button* replay = Look::Round("Replay", &row->transform(), {0.5f, 0.5f}, {-60, 0}, 150, L::kPink,
                                         Look::kReplay, Color::White());
    replay->onClick.AddListener([ui] { ui->Replay(); });
    engine::Button* rank = Look::Round("Rank", &row->transform(), {0.5f, 0.5f}, {90, 0}, 104, L::kMuted,
                                       Look::kTrophy, L::kGold);
    rank->onClick.AddListener([ui] { ui->Rank_Click(); });
    // Hangs from the button's bottom edge, covering 6 to 46 units below the circle, and reads "--"
    // until a rank is set.
    ui->rankText = Plain(
        L::Label("RankText", &rank->transform(), {0.5f, 0}, {0, -26}, {140, 40}, "--", 26, true, L::kGold));
    engine::Button* share = Look::Round("Share", &row->transform(), {0.5f, 0.5f}, {215, 0}, 104, L::kMuted,
                                        Look::kShare, L::kSky);
    share->onClick.AddListener([ui] { ui->Share(); });
    return ui;
}
