/*
 * Builds the top bar's object tree in code and fills in the fields TopBar works through. Small
 * helpers lay out rects, labels, panels and buttons; BuildBurst makes both the hidden burst
 * templates and, through the two builders stored in the bar, the copies TopBar pools. Both modes
 * get the same score and diamond groups: home adds the buttons and hides the score, while a run
 * hides the diamonds. Parents and child order matter, because TopBar and the burst clip reach some
 * objects through them.
 */
#include "game/ui/ingame/TopBarLayout.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/fx/Animation.h"
#include "engine/fx/AnimationClip.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/GeneratedTextures.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/home/MenuBawah.h"
#include "game/ui/ingame/InGameLook.h"
#include "game/ui/ingame/TopBar.h"

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

// Font Awesome 4 code points (the "icons" font).
const char* const kGem = "\xEF\x88\x99";     // U+F219 diamond
const char* const kTrophy = "\xEF\x82\x91";  // U+F091
const char* const kVideo = "\xEF\x80\xBD";   // U+F03D video camera
const char* const kPlus = "\xEF\x81\xA7";    // U+F067

const Color kPanel = Color(0.05f, 0.06f, 0.12f, 0.42f);
const Color kGemColor = Color::Hex("#6FE7F2");
const Color kGold = Color::Hex("#FFD166");
const Color kInk = Color::Hex("#1B1F3B");

constexpr float kPi = 3.14159265f;

// A UI child: anchors and pivot at one point of the parent, placed by its pivot.
engine::RectTransform* Place(GameObject* object, Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size) {
    auto* rt = object->AddComponent<engine::RectTransform>();
    rt->SetAnchors(anchor, anchor);
    rt->pivot = pivot;
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(position);
    return rt;
}

GameObject* Child(const std::string& name, engine::Transform* parent, Vec2 anchor, Vec2 pivot, Vec2 position,
                  Vec2 size) {
    GameObject* object = GameObject::Create(name, parent);
    Place(object, anchor, pivot, position, size);
    return object;
}

engine::Text* Label(GameObject* object, const std::string& text, int size, bool bold, Color color) {
    auto* label = object->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = size;
    label->bold = bold;
    label->color = color;
    label->wrap = false;
    return label;
}

engine::Image* Panel(GameObject* object, Color color, int radius) {
    auto* image = object->AddComponent<engine::Image>();
    // The sliced sprite keeps its corner radius at any size, so a radius of half the height gives
    // round ends: 36 for the 72-high diamond pill.
    image->sprite = engine::GeneratedTextures::RoundedRectSprite(radius);
    image->type = engine::Image::Type::Sliced;
    image->color = color;
    image->raycastTarget = false;  // the bar never takes a tap meant for the run
    return image;
}

engine::Text* Icon(GameObject* object, const char* glyph, int size, Color color) {
    engine::Text* icon = Label(object, glyph, size, false, color);
    icon->font = "icons";
    icon->richText = false;
    return icon;
}

// The position is the button's centre, because the pivot is in its middle. The glyph is half the
// button's size: 38 on a 76 button, 27 on a 54 one.
engine::Button* RoundButton(const std::string& name, engine::Transform* parent, Vec2 anchor, Vec2 position,
                            float size, Color fill, const char* glyph, Color glyphColor) {
    GameObject* object = Child(name, parent, anchor, {0.5f, 0.5f}, position, {size, size});
    auto* image = object->AddComponent<engine::Image>();
    image->sprite = engine::GeneratedTextures::CircleSprite(128);
    image->color = fill;
    GameObject* glyphObject =
        Child("Icon", &object->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {size, size});
    Icon(glyphObject, glyph, static_cast<int>(size * 0.5f), glyphColor);
    return object->AddComponent<engine::Button>();
}

// Only sets the clip up; TopBar plays and rewinds it at each landing. Making it the default clip
// is what lets Play() run without a name.
engine::Animation* Pulse(GameObject* object, const std::string& name, float amount, float seconds) {
    auto* animation = object->AddComponent<engine::Animation>();
    animation->playAutomatically = false;
    animation->AddClip({name, engine::AnimationClip::ScalePulse(Vec3(1), amount), seconds, false});
    animation->clip = name;
    return animation;
}

constexpr float kBurstSeconds = 0.6f;  // one show of a burst

// A burst behind the streak label: a ring that widens and fades with sparks flying out. It carries
// a particle system (the streak's effect as the run sees it) that emits nothing of its own, since
// particles are drawn with the 3D scene and the bar lives on the screen canvas; the sparks are UI.
GameObject* BuildBurst(const std::string& name, engine::Transform* parent, Color color, int sparks) {
    // Copies can also be built during a run, when BuildTopBar's scope has ended, so the burst
    // opens its own: playOnAwake and the clip have to be set before the components wake.
    engine::BuildScope scope;
    GameObject* burst = GameObject::Create(name, parent);
    Place(burst, {0.5f, 1.0f}, {0.5f, 0.5f}, {0, 0}, {80, 80});
    burst->AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
    auto* ps = burst->AddComponent<engine::ParticleSystem>();
    ps->main.playOnAwake = false;
    ps->main.loop = false;
    ps->emission.enabled = false;

    // The ring must stay the first child and the sparks must follow it: the clip below finds them
    // by index, the ring at 0 and spark i at i + 1.
    GameObject* ring = Child("Ring", &burst->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {160, 160});
    auto* ringImage = ring->AddComponent<engine::Image>();
    ringImage->sprite = engine::Sprite::Create(engine::GeneratedTextures::Ring(128, 0.14f));
    ringImage->color = color.WithAlpha(0.6f);
    ringImage->raycastTarget = false;
    for (int i = 0; i < sparks; ++i) {
        GameObject* spark = Child("Spark", &burst->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {14, 14});
        auto* dot = spark->AddComponent<engine::Image>();
        dot->sprite = engine::GeneratedTextures::CircleSprite(64);
        dot->color = i % 2 ? Color::White() : color;
        dot->raycastTarget = false;
    }

    auto* animation = burst->AddComponent<engine::Animation>();
    animation->AddClip({"burst",
                        [sparks](GameObject& o, float t) {
                            const float out = 1 - (1 - t) * (1 - t);  // fast out, soft landing
                            const auto& children = o.transform().children();
                            // The scale goes from 0.5 to 1.8, so the 160-wide ring grows from 80
                            // to 288 units. At half time out is already 0.75, which gives 1.475.
                            if (!children.empty()) children[0]->SetLocalScale(Vec3(0.5f + 1.3f * out));
                            for (int i = 0; i < sparks && i + 1 < static_cast<int>(children.size()); ++i) {
                                // The sparks are spread evenly, 36 degrees apart when there are
                                // ten, and end on two flattened ellipses: half-axes of 240 and 105
                                // units for the odd ones, 176 and 77 for the even ones.
                                const float angle =
                                    2 * kPi * static_cast<float>(i) / static_cast<float>(sparks);
                                const float reach = (i % 2 ? 150.0f : 110.0f) * out;
                                children[static_cast<size_t>(i) + 1]->SetLocalPosition(
                                    {std::cos(angle) * reach * 1.6f, std::sin(angle) * reach * 0.7f, 0});
                                children[static_cast<size_t>(i) + 1]->SetLocalScale(Vec3(1.2f - 0.8f * t));
                            }
                            // Alpha is still 0.75 at half time and reaches 0 at the end, so hiding
                            // the finished copy causes no visible jump.
                            engine::AnimationClip::SetAlpha(o, 1 - t * t);
                        },
                        kBurstSeconds, false});
    animation->clip = "burst";
    // TopBar::Burst does not play this clip itself, it only shows the copy. Without the automatic
    // start, RetireBursts would find nothing playing and hide the copy again on the next Update.
    animation->playAutomatically = true;  // each time the burst is shown
    return burst;
}

// The flash of the signed amount: it rises a little and fades over its 0.4 s.
engine::Animation* FlashAnimation(GameObject* object) {
    // The clip's length has to match the wait in TopBar::Flash, which hides the label when that
    // time is over: a longer clip would be cut off before it had faded.
    auto* animation = object->AddComponent<engine::Animation>();
    animation->playAutomatically = false;
    animation->AddClip({"flash",
                        [](GameObject& o, float t) {
                            // A single swell in the first half: 1.25 at t = 0.25, back to 1 at t =
                            // 0.5 and, held there by the min, for the rest.
                            o.transform().SetLocalScale(
                                Vec3(1.0f + 0.25f * std::sin(kPi * std::min(1.0f, t * 2))));
                            if (auto* rt = o.GetComponent<engine::RectTransform>())
                                rt->SetAnchoredPositionY(-46.0f - 22.0f * t);
                            engine::AnimationClip::SetAlpha(o, t < 0.6f ? 1.0f : 1.0f - (t - 0.6f) / 0.4f);
                        },
                        0.4f, false});
    animation->clip = "flash";
    return animation;
}

}  // namespace

TopBar* BuildTopBar(engine::Transform* canvas, TopBarMode mode, MenuBawah* menu) {
    engine::BuildScope scope;  // every field is set before the bar wakes up
    GameObject* root = GameObject::Create("TopBar", canvas);
    auto* rootRect = root->AddComponent<engine::RectTransform>();
    rootRect->SetAnchors({0, 1}, {1, 1});
    rootRect->pivot = {0.5f, 1};
    rootRect->sizeDelta = {0, 280};
    rootRect->SetAnchoredPosition({0, 0});
    // Added before its children because its colour defaults are read while they are built.
    TopBar* bar = root->AddComponent<TopBar>();

    /* SCORE GROUP: the bursts and the highlight in a layer of their own behind every label (a burst
       copy goes under the same parent as the template, so it never covers the text); the score over
       its drop shadow, the streak label and its count in front, each outlined */
    GameObject* score = Child("Score", &root->transform(), {0.5f, 1}, {0.5f, 1}, {0, -36}, {640, 260});
    GameObject* effects = Child("Bursts", &score->transform(), {0.5f, 1}, {0.5f, 1}, {0, 0}, {640, 260});
    GameObject* line = Child("LineOn", &effects->transform(), {0.5f, 1}, {0.5f, 0.5f}, {0, -244}, {220, 6});
    Panel(line, kGold.WithAlpha(0.85f), 3);
    line->SetActive(false);
    bar->LineOn = line;

    bar->particlePerfect = BuildBurst("particlePerfect", &effects->transform(), kGold, 10)
                               ->GetComponent<engine::ParticleSystem>();
    // -166 is also the centre of the streak label below, so the bursts open behind it.
    // TopBar::Burst gives every copy, of either kind, the place of particlePerfect, so move it and
    // the label together.
    bar->particlePerfect->gameObject()->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, -166});
    bar->particlePerfect->gameObject()->SetActive(false);
    bar->particleGood = BuildBurst("particleGood", &effects->transform(), bar->goodColor, 6)
                            ->GetComponent<engine::ParticleSystem>();
    bar->particleGood->gameObject()->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, -166});
    bar->particleGood->gameObject()->SetActive(false);
    // The builder keeps the colour as it is now. Changing the bar's goodColor later recolours the
    // label but not new bursts.
    const Color goodColor = bar->goodColor;
    bar->particlePerfectCopy = [](engine::Transform* parent) {
        return BuildBurst("PerfectBurst", parent, kGold, 10);
    };
    bar->particleGoodCopy = [goodColor](engine::Transform* parent) {
        return BuildBurst("GoodBurst", parent, goodColor, 6);
    };

    // Must stay a direct child of the score group: TopBar::ToggleScore shows and hides whatever
    // object is this label's parent. Being created before ScoreWhite puts it underneath, 9 units
    // lower as the shadow.
    GameObject* black = Child("ScoreBlack", &score->transform(), {0.5f, 1}, {0.5f, 1}, {0, -9}, {600, 140});
    bar->scoreTextBlack = Label(black, "0", 124, true, Color(0, 0, 0, 0.3f));
    InGameLook::Outline(bar->scoreTextBlack);
    bar->scoreTextBlack->outlineColor = Color(0, 0, 0, 0.3f);
    GameObject* white = Child("ScoreWhite", &score->transform(), {0.5f, 1}, {0.5f, 1}, {0, 0}, {600, 140});
    bar->scoreTextWhite = Label(white, "0", 124, true, Color::White());
    InGameLook::Outline(bar->scoreTextWhite);

    GameObject* ket = Child("ScoreKet", &score->transform(), {0.5f, 1}, {0.5f, 0.5f}, {0, -166}, {420, 60});
    bar->scoreKetText = Label(ket, "", 44, true, bar->perfectColor);
    InGameLook::Outline(bar->scoreKetText);
    // The result is not stored, because TopBar::SetScoreText fetches the Animation from the
    // label's own object; the clip has to stay on this one.
    Pulse(ket, "pulse", 0.28f, 0.25f);
    GameObject* number =
        Child("ScoreKetNumber", &score->transform(), {0.5f, 1}, {0.5f, 0.5f}, {0, -214}, {240, 48});
    bar->scoreKetTextNumber = Label(number, "", 38, true, Color::White());
    InGameLook::Outline(bar->scoreKetTextNumber, 5);
    bar->scoreKetAnim = Pulse(number, "pop", 0.2f, 0.2f);

    /* DIAMONDS: the balance in a pill at the top right, its flash under it, the shop's "+" */
    GameObject* diamonds = Child("Diamond", &root->transform(), {1, 1}, {1, 1}, {-24, -28}, {260, 72});
    Panel(diamonds, kPanel, 36);
    GameObject* gem = Child("Gem", &diamonds->transform(), {0, 0.5f}, {0.5f, 0.5f}, {40, 0}, {56, 56});
    Icon(gem, kGem, 36, kGemColor);
    GameObject* balance =
        Child("DiamondText", &diamonds->transform(), {0, 0.5f}, {0, 0.5f}, {74, 0}, {110, 60});
    // TopBar::Update reads the balance back from this text and adds to it, so it must hold a bare
    // number: "1,200" would be read as 1.
    bar->diamiondText = Label(balance, "0", 36, true, Color::White());
    bar->diamiondText->alignment = engine::TextAnchor::MiddleLeft;
    GameObject* plus =
        Child("DiamondPlus", &diamonds->transform(), {0.5f, 0}, {0.5f, 0.5f}, {0, -46}, {200, 44});
    bar->diamondPlusText = Label(plus, "", 34, true, bar->flashGainColor);
    bar->diamondPlusAnim = FlashAnimation(plus);
    plus->SetActive(false);
    bar->diamondContainer = diamonds;

    /* HOME BUTTONS */
    if (mode == TopBarMode::Home) {
        // The menu may be destroyed before the bar, so the click handlers hold a Ref and test it.
        // The bar needs none: the buttons are in its own tree and go with it.
        engine::Ref<MenuBawah> menuRef(menu);
        // Created before the shop button and on the same centre, so it lies behind it, and its 84
        // units leave a rim of 15 around the button's 54.
        GameObject* tokoGlow =
            Child("Toko", &diamonds->transform(), {1, 0.5f}, {0.5f, 0.5f}, {-34, 0}, {84, 84});
        engine::Button* shop =
            RoundButton("Shop", &diamonds->transform(), {1, 0.5f}, {-34, 0}, 54, kGold, kPlus, kInk);
        shop->onClick.AddListener([bar, menuRef] {
            bar->ShowShop();
            if (menuRef) menuRef->pilihToko();
        });
        GameObject* buttons = Child("Buttons", &root->transform(), {0, 1}, {0, 1}, {24, -28}, {200, 80});
        engine::Button* board =
            RoundButton("LeaderBoard", &buttons->transform(), {0, 0.5f}, {38, 0}, 76, kPanel, kTrophy, kGold);
        board->onClick.AddListener([bar] { bar->ShowLeaderBoard(); });
        GameObject* giftGlow =
            Child("Gift", &buttons->transform(), {0, 0.5f}, {0.5f, 0.5f}, {130, 0}, {108, 108});
        engine::Button* video = RoundButton("FreeVideo", &buttons->transform(), {0, 0.5f}, {130, 0}, 76,
                                            kPanel, kVideo, kGemColor);
        video->onClick.AddListener([bar, menuRef] {
            bar->ShowFreeVideo();
            if (menuRef) menuRef->pilihGift();
        });
        if (menu) {
            menu->toko = MenuBawah::AddHighlight(tokoGlow);
            menu->gift = MenuBawah::AddHighlight(giftGlow);
        }
        // TopBar::GamePrepare brings the score group back and hides the diamonds, should this same
        // bar go into a run.
        score->SetActive(false);
    } else {
        diamonds->SetActive(false);  // a run hides the balance
    }
    return bar;
}
