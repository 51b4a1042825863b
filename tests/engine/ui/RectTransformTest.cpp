/*
 * Checks the layout arithmetic that turns anchors, pivot, position and size into a rect in canvas
 * units, a rect in pixels and a Transform position. The link is tested in both directions: layout
 * values place the Transform, and moving the Transform changes the anchored position. Expected
 * numbers are worked out by hand from a 720 x 1280 reference canvas whose scale depends on the
 * window.
 */
#include "engine/ui/RectTransform.h"

#include "tests/engine/ui/UiFixture.h"

namespace engine::testing {
namespace {

class UiRectTransform : public UiFixture {};

struct WindowCase {
    int width, height;
    float scale;  // pixels per canvas unit
    Vec2 canvas;  // canvas size in units
};

// Narrow windows match the width (720 units), wide ones the height (1280 units): the reference area
// always fits.
const WindowCase kWindows[] = {
    {540, 960, 0.75f, {720, 1280}},
    {500, 1200, 500.0f / 720, {720, 1728}},
    {1280, 720, 720.0f / 1280, {2275.556f, 1280}},
};

// The tolerance absorbs float rounding and rounded table values such as 2275.556. The trace names
// the rect, since a failure is otherwise reported at a line in this helper.
void ExpectRect(const Rect& r, float x, float y, float w, float h, const char* what) {
    SCOPED_TRACE(what);
    EXPECT_NEAR(r.x, x, 0.05f);
    EXPECT_NEAR(r.y, y, 0.05f);
    EXPECT_NEAR(r.width, w, 0.05f);
    EXPECT_NEAR(r.height, h, 0.05f);
}

TEST_F(UiRectTransform, AnchorsAndPivotsPlaceRectsOnEveryWindowSize) {
    for (const WindowCase& wc : kWindows) {
        SCOPED_TRACE(::testing::Message() << wc.width << "x" << wc.height);
        World::Clear();
        Screen::SetSize(wc.width, wc.height);
        GameObject* canvas = MakeCanvas();
        // The smaller of width / 720 and height / 1280 wins: 500 x 1200 gives 0.694 against
        // 0.9375, so the canvas is 720 units wide and 1200 / 0.694 = 1728 high.
        EXPECT_NEAR(canvas->GetComponent<Canvas>()->scaleFactor(), wc.scale, 1e-4f);
        Vec2 c = wc.canvas;
        float s = wc.scale;

        GameObject* corner = MakeRect("Corner", canvas, {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50});
        GameObject* stretched = MakeRect("Stretched", canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        // With anchors on opposite corners the offsets act as edge insets: 10 left, 20 bottom, 30
        // right and 40 top, so a 720 x 1280 canvas leaves 680 x 1220.
        stretched->GetComponent<RectTransform>()->SetOffsetMin({10, 20});
        stretched->GetComponent<RectTransform>()->SetOffsetMax({-30, -40});
        GameObject* panel = MakeRect("Panel", canvas, {0, 0}, {0, 0}, {0, 0}, {100, 200}, {300, 400});
        GameObject* child =
            MakeRect("Child", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 50});
        // The anchors span Panel's top edge, so the size's x is added to Panel's width: 300 - 20 =
        // 280. The top lies 10 below Panel's 600, at 590, and a height of 30 puts the bottom at
        // 560.
        GameObject* stripe = MakeRect("Stripe", panel, {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {-20, 30});

        ExpectRect(corner->GetComponent<RectTransform>()->canvasRect(), c.x - 110, c.y - 70, 100, 50,
                   "corner");
        ExpectRect(stretched->GetComponent<RectTransform>()->canvasRect(), 10, 20, c.x - 40, c.y - 60,
                   "stretched");
        ExpectRect(child->GetComponent<RectTransform>()->canvasRect(), 225, 375, 50, 50, "child");
        ExpectRect(stripe->GetComponent<RectTransform>()->canvasRect(), 110, 560, 280, 30, "stripe");
        ExpectRect(corner->GetComponent<RectTransform>()->screenRect(), (c.x - 110) * s, (c.y - 70) * s,
                   100 * s, 50 * s, "corner in pixels");

        // The Transform follows: the child's world position is its pivot in pixels.
        Vec3 world = child->transform().position();
        EXPECT_NEAR(world.x, 250 * s, 0.05f);
        EXPECT_NEAR(world.y, 400 * s, 0.05f);
    }
}

TEST_F(UiRectTransform, ResizingTheWindowKeepsAnchoredPositions) {
    GameObject* canvas = MakeCanvas();
    GameObject* corner = MakeRect("Corner", canvas, {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {40, 40});
    auto* rt = corner->GetComponent<RectTransform>();
    // Lets the scene run at the old window size first, so that the next frame has to deal with a
    // real change.
    Frames(1);
    Screen::SetSize(1280, 720);
    Frames(1);
    EXPECT_EQ(rt->anchoredPosition(), Vec2(-10, 10));
    ExpectRect(rt->canvasRect(), 1280.0f * 1280 / 720 - 50, 10, 40, 40, "after resize");
}

TEST_F(UiRectTransform, MovingTheTransformMovesTheAnchoredPosition) {
    GameObject* canvas = MakeCanvas();
    GameObject* box = MakeRect("Box", canvas, {0, 1}, {0, 1}, {0, 1}, {20, -30}, {100, 100});
    auto* rt = box->GetComponent<RectTransform>();
    // Top-left anchor in a centred 720 x 1280 canvas: the reference point is (-360, 640).
    EXPECT_EQ(Vec2(box->transform().localPosition()), Vec2(-340, 610));

    box->transform().SetLocalPosition({-340, 500, 0});
    // Read back against the same reference point: -340 + 360 = 20 and 500 - 640 = -140.
    EXPECT_EQ(rt->anchoredPosition(), Vec2(20, -140));

    rt->SetAnchoredPositionX(0);
    EXPECT_EQ(Vec2(box->transform().localPosition()), Vec2(-360, 500));
    // The pivot is the top-left corner, so the 100 x 100 box extends right and down from (0,
    // -140).
    EXPECT_EQ(rt->offsetMin(), Vec2(0, -240));
    EXPECT_EQ(rt->offsetMax(), Vec2(100, -140));
}

TEST_F(UiRectTransform, ScaledParentsScaleTheScreenRect) {
    GameObject* canvas = MakeCanvas();
    GameObject* box = MakeBox("Box", canvas, {0, 0}, {200, 100});
    box->transform().SetLocalScale(Vec3(0.5f));
    // 100 x 50 canvas units around the centre, at 0.75 pixels per unit.
    ExpectRect(box->GetComponent<RectTransform>()->screenRect(), 270 - 37.5f, 480 - 18.75f, 75, 37.5f,
               "scaled");
}

}  // namespace
}  // namespace engine::testing
