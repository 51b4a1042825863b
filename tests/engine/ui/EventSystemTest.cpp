/*
 * Builds small canvases of boxes and checks which object a screen point hits, how a queued press
 * and release become a button click, and how the text commands click and query treat the same kind
 * of scene. Boxes are laid out in canvas units while hit points are in pixels, at 0.75 pixels per
 * unit on the fixture's screen. Raycast answers without a frame being run, whereas queued pointer
 * events take effect as frames run.
 */
#include "engine/ui/EventSystem.h"

#include "engine/platform/DriverCommands.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::testing {
namespace {

class UiHitTest : public UiFixture {};

TEST_F(UiHitTest, TheFrontMostTargetUnderThePointerWins) {
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* back = MakeBox("Back", canvas, {0, 0}, {300, 300});
    GameObject* front = MakeBox("Front", canvas, {50, 0}, {300, 300});
    GameObject* deep = MakeBox("Deep", back, {0, 0}, {50, 50});  // inside Back, drawn before Front
    // In pixels Back spans x 157.5 to 382.5 and Front 195 to 420. This point, x 290, lies in both;
    // the one 100 pixels left of Back's centre, x 170, lies in Back alone.
    Vec2 overlap = Centre(back) + Vec2(20, 0);

    EXPECT_EQ(EventSystem::Raycast(overlap), front);
    EXPECT_EQ(EventSystem::Raycast(Centre(back) - Vec2(100, 0)), back);
    EXPECT_EQ(EventSystem::Raycast(Centre(deep)), front)
        << "a later sibling covers an earlier sibling's children";
    EXPECT_EQ(EventSystem::Raycast({2, 2}), nullptr);

    // Each case takes Front out of hit testing in one way and then restores it. The hit must fall
    // through to Back and then return to Front, which proves that the next case starts from a
    // blocking Front.
    struct Case {
        const char* what;
        std::function<void()> change, undo;
    };
    Case skipped[] = {
        {"raycast target off", [&] { front->GetComponent<Image>()->raycastTarget = false; },
         [&] { front->GetComponent<Image>()->raycastTarget = true; }},
        {"inactive", [&] { front->SetActive(false); }, [&] { front->SetActive(true); }},
        {"graphic disabled", [&] { front->GetComponent<Image>()->SetEnabled(false); },
         [&] { front->GetComponent<Image>()->SetEnabled(true); }},
        {"group does not block", [&] { front->AddComponent<CanvasGroup>()->blocksRaycasts = false; },
         [&] {
             // The removal is flushed here because the next Raycast comes without a frame in
             // between, and a group left behind would keep Front unhittable.
             Destroy(front->GetComponent<CanvasGroup>());
             World::FlushDestroys();
         }},
    };
    for (Case& c : skipped) {
        SCOPED_TRACE(c.what);
        c.change();
        EXPECT_EQ(EventSystem::Raycast(overlap), back);
        c.undo();
        EXPECT_EQ(EventSystem::Raycast(overlap), front);
    }
}

TEST_F(UiHitTest, AHigherSortOrderCanvasIsHitFirstAndMasksClip) {
    GameObject* top = MakeCanvas("Top", 5);
    GameObject* low = MakeCanvas("Low", 0);  // created later, sorted behind
    GameObject* a = MakeBox("A", top, {0, 0}, {100, 100});
    // B covers the same area as A and is created later, so creation order would favour it; the
    // sort order, 5 against 0, must decide.
    MakeBox("B", low, {0, 0}, {100, 100});
    EXPECT_EQ(EventSystem::Raycast(Centre(a)), a);

    GameObject* window = MakeBox("Window", low, {0, 300}, {200, 100});
    window->AddComponent<RectMask>();
    GameObject* row = MakeBox("Row", window, {0, 80}, {200, 100});  // half outside the window
    // The window reaches 50 units above its centre and Row covers 30 to 130. 30 pixels are 40
    // units, inside both; 60 pixels are 80 units, on Row's own centre but past the window's edge.
    EXPECT_EQ(EventSystem::Raycast(Centre(window) + Vec2(0, 30)), row);
    EXPECT_EQ(EventSystem::Raycast(Centre(window) + Vec2(0, 60)), nullptr) << "clipped by the mask";
}

class UiButton : public UiFixture {};

TEST_F(UiButton, APressAndReleaseThroughInputClicksOnceAndShrinksWhileHeld) {
    GameObject* canvas = MakeCanvas();
    GameObject* go = MakeBox("Play", canvas, {0, 0}, {200, 80});
    GameObject* label = GameObject::Create("Label", &go->transform());
    label->AddComponent<Text>()->text = "PLAY";
    auto* button = go->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    Frames(1);  // the event system starts

    Vec2 at = Centre(go);
    Input::QueuePointerDown(at);
    Frames(1);
    EXPECT_TRUE(button->pressed());
    EXPECT_FLOAT_EQ(go->transform().localScale().x, 0.95f);
    EXPECT_EQ(clicks, 0);
    Input::QueuePointerUp(at);
    Frames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(go->transform().localScale().x, 1.0f);

    // Released elsewhere: no click.
    Input::QueuePointerDown(at);
    // The button covers x 195 to 345 and y 450 to 510 in pixels, so this release is outside it.
    // The count still holds the 1 from the first click.
    Input::QueuePointerUp({5, 5});
    Frames(2);
    EXPECT_EQ(clicks, 1);

    button->interactable = false;
    Input::QueuePointerDown(at);
    Input::QueuePointerUp(at);
    Frames(2);
    EXPECT_EQ(clicks, 1);
}

class UiDriver : public UiFixture {};

TEST_F(UiDriver, ClickHitTestsAndRefusesMissingInactiveOrCoveredObjects) {
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* play = MakeBox("Play", canvas, {0, -200}, {200, 80});
    GameObject* shop = MakeBox("Shop", canvas, {0, 200}, {200, 80});
    GameObject* hidden = MakeBox("Hidden", canvas, {0, 400}, {200, 80});
    int plays = 0, shops = 0;
    play->AddComponent<Button>()->onClick.AddListener([&] { ++plays; });
    shop->AddComponent<Button>()->onClick.AddListener([&] { ++shops; });
    hidden->AddComponent<Button>();
    hidden->SetActive(false);
    // Created last, so it lies in front of its siblings. It spans 50 to 350 units above the canvas
    // centre: Shop at 160 to 240 is under it, while Hidden at 360 to 440 is clear of it and can be
    // refused for being inactive.
    MakeBox("Veil", canvas, {0, 200}, {720, 300});  // covers Shop only
    Frames(1);

    nlohmann::json ok = DriverCommands::Run("click Canvas/Play");
    EXPECT_TRUE(ok["ok"].get<bool>()) << ok.dump();
    // The test runs no frame after the command, so the click must be complete when Run returns.
    EXPECT_EQ(plays, 1);

    for (const char* line : {"click Canvas/Shop", "click Canvas/Nothing", "click Canvas/Hidden", "click"}) {
        SCOPED_TRACE(line);
        nlohmann::json refused = DriverCommands::Run(line);
        EXPECT_FALSE(refused["ok"].get<bool>()) << refused.dump();
    }
    EXPECT_NE(
        DriverCommands::Run("click Canvas/Shop")["error"].get<std::string>().find("covered by Canvas/Veil"),
        std::string::npos);
    EXPECT_EQ(shops, 0);
}

TEST_F(UiDriver, QueryAnswersRectVisibilityTextFillAndGenericFields) {
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* bar = MakeRect("Bar", canvas, {0, 0}, {0, 0}, {0, 0}, {100, 200}, {400, 40});
    auto* image = bar->GetComponent<Image>();
    image->type = Image::Type::Filled;
    image->fillAmount = 0.25f;
    image->renderedAlpha = 0;
    GameObject* label = GameObject::Create("Label", &bar->transform());
    label->AddComponent<Text>()->text = "Score 7";
    GameObject* plain = GameObject::Create("World");
    plain->transform().SetPosition({1, 2, 3});
    plain->SetActive(false);

    nlohmann::json q = DriverCommands::Run("query Canvas/Bar");
    ASSERT_TRUE(q["ok"].get<bool>()) << q.dump();
    // The answer is in pixels: 100, 200 and a width of 400 units become 75, 150 and 300.
    EXPECT_FLOAT_EQ(q["rect"]["x"].get<float>(), 75);
    EXPECT_FLOAT_EQ(q["rect"]["y"].get<float>(), 150);
    EXPECT_FLOAT_EQ(q["rect"]["width"].get<float>(), 300);
    EXPECT_FLOAT_EQ(q["fill"].get<float>(), 0.25f);
    EXPECT_FALSE(q["visible"].get<bool>()) << "rendered alpha 0 hides it";
    EXPECT_TRUE(q["active"].get<bool>());

    // A bare name finds an object nested under others, and query also answers for inactive
    // objects, which click refuses.
    EXPECT_EQ(DriverCommands::Run("query Label")["text"], "Score 7");
    nlohmann::json w = DriverCommands::Run("query World");
    ASSERT_TRUE(w["ok"].get<bool>()) << w.dump();
    EXPECT_FALSE(w["active"].get<bool>());
    EXPECT_EQ(w["position"], nlohmann::json({1.0, 2.0, 3.0}));
    EXPECT_FALSE(w.contains("rect"));
    EXPECT_FALSE(DriverCommands::Run("query Nowhere")["ok"].get<bool>());
}

}  // namespace
}  // namespace engine::testing
