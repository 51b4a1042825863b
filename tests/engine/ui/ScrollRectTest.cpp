/*
 * Drives a scrolling list through queued pointer input and checks dragging, inertia, the spring at
 * the ends, normalized positions and how a drag and a click on a row exclude each other. Input is
 * in pixels while the content position is in canvas units, so 3 pixels of finger travel stand for
 * 4 units. The setup leaves the list at its top, and each test then moves it by dragging or by
 * setting its position.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectMask.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::testing {
namespace {

// A 400 x 600 view in the middle of the canvas over a 400 x 2000 list anchored at its top.
class UiScrollRect : public UiFixture {
  protected:
    void SetUp() override {
        // Must come first: it clears the world and the input state, and sets the screen size that
        // the canvas scales to.
        UiFixture::SetUp();
        GameObject* canvas = MakeCanvas();
        view = MakeBox("View", canvas, {0, 0}, {400, 600});
        view->AddComponent<RectMask>();
        GameObject* contentObject =
            MakeRect("Content", view, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {400, 2000});
        content = contentObject->GetComponent<RectTransform>();
        row = MakeBox("Row", contentObject, {0, 300}, {400, 100});  // 700 below the top
        scroll = view->AddComponent<ScrollRect>();
        scroll->content = content;
        scroll->onValueChanged.AddListener([this](Vec2) { ++changes; });
        Frames(1);
    }

    // Drags by `pixels` in `steps` frames, then releases.
    void Drag(Vec2 from, Vec2 pixels, int steps) {
        // The press gets a frame of its own, so the moves that follow are seen as a held pointer.
        // With the release frame the call runs steps + 2 frames.
        Input::QueuePointerDown(from);
        Frames(1);
        for (int i = 1; i <= steps; ++i) {
            Input::QueuePointerMove(from + pixels * (static_cast<float>(i) / steps));
            Frames(1);
        }
        Input::QueuePointerUp(from + pixels);
        Frames(1);
    }

    // How far the list is scrolled, in canvas units: 0 shows the top, and 2000 - 600 = 1400 shows
    // the bottom. Negative values are past the top.
    float y() { return content->anchoredPosition().y; }

    GameObject* view = nullptr;
    GameObject* row = nullptr;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
    int changes = 0;
};

TEST_F(UiScrollRect, AFlickGlidesOnSlowingDownUntilStopped) {
    Drag(Centre(view), {0, 150}, 5);  // 150 px = 200 canvas units up in 5 frames
    float released = y();
    EXPECT_GT(released, 150);
    // 200 units in 5 frames of 1/60 s is about 2400 units per second, so the bound leaves ample
    // room for smoothing.
    EXPECT_GT(scroll->velocity.y, 1000) << "fast flick";
    float v0 = scroll->velocity.y;

    Frames(10);
    EXPECT_GT(y(), released) << "inertia carries the content on";
    EXPECT_LT(scroll->velocity.y, v0) << "and it slows down";
    EXPECT_GT(changes, 5);

    scroll->StopMovement();
    float stopped = y();
    Frames(30);
    EXPECT_EQ(scroll->velocity, Vec2(0));
    EXPECT_FLOAT_EQ(y(), stopped);
}

TEST_F(UiScrollRect, InertiaDiesOutOnItsOwnAndATouchStopsIt) {
    Drag(Centre(view), {0, 60}, 6);
    Frames(600);
    // Compared exactly: after 10 seconds the velocity must have been cut to zero, not merely have
    // decayed to something small.
    EXPECT_EQ(scroll->velocity.y, 0);
    float rest = y();
    Frames(5);
    EXPECT_FLOAT_EQ(y(), rest);

    Drag(Centre(view), {0, 100}, 4);
    // Without speed at this point, the zero expected after the press would prove nothing.
    ASSERT_GT(scroll->velocity.y, 0);
    Input::QueuePointerDown(Centre(view));
    Frames(1);
    EXPECT_EQ(scroll->velocity.y, 0) << "a new press holds the list";
    Input::QueuePointerUp(Centre(view));
    Frames(1);
}

TEST_F(UiScrollRect, PulledPastTheTopItSpringsBack) {
    Drag(Centre(view), {0, -150}, 5);  // down: past the top end
    EXPECT_LT(y(), 0);
    // The finger moves 150 pixels, which is 200 units, so a list that followed it fully would
    // stand at -200.
    EXPECT_GT(y(), -200) << "rubber band: less than the finger moved";
    Frames(120);
    EXPECT_NEAR(y(), 0, 0.5f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-3f);
}

TEST_F(UiScrollRect, NormalizedPositionAndSettingTheContentPosition) {
    scroll->SetVerticalNormalizedPosition(0);
    // Normalized 0 is the bottom end and 1 the top, so 700 of 1400 reads as 0.5 below.
    EXPECT_NEAR(y(), 1400, 0.01f);
    scroll->SetContentAnchoredPosition({50, 700});
    EXPECT_EQ(content->anchoredPosition(), Vec2(0, 700)) << "horizontal is off";
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5f, 1e-4f);
}

TEST_F(UiScrollRect, DraggingAcrossAButtonScrollsInsteadOfClicking) {
    int clicks = 0;
    row->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    // Row's centre is 700 below the content's top, so this puts it 100 below the top of the 600
    // high view.
    content->SetAnchoredPosition({0, 600});  // the row now sits in the view
    Frames(1);
    Vec2 at = Centre(row);
    ASSERT_EQ(EventSystem::Raycast(at), row);
    Drag(at, {0, 30}, 3);
    EXPECT_EQ(clicks, 0);
    EXPECT_GT(y(), 600);
    // The centre is taken again because the drag moved the row along with the list.
    Input::QueuePointerDown(Centre(row));
    Input::QueuePointerUp(Centre(row));
    // The drag left the list with inertia. Stopping it before the next frame keeps the row under
    // the queued tap.
    scroll->StopMovement();
    Frames(2);
    EXPECT_EQ(clicks, 1) << "a tap still clicks";
}

// The app going to the background, as the app's runtime signals it.
void SendAppAway() {
    // The touch is cancelled before the pause is announced. No frame runs in here, so the checks
    // that follow see the effect of these calls alone.
    Input::CancelPointer();
    World::BroadcastApplicationPause(true);
    World::BroadcastApplicationPause(false);
}

TEST_F(UiScrollRect, ATouchHeldAsTheAppGoesAwayEndsCancelledItsDragStopsAndItsReleaseClicksNothing) {
    int clicks = 0;
    auto* button = row->AddComponent<Button>();
    button->onClick.AddListener([&] { ++clicks; });
    // Without inertia the list has no motion of its own, so its position can be compared exactly
    // with the one held before the interruption.
    scroll->inertia = false;
    content->SetAnchoredPosition({0, 600});  // the row now sits in the view
    Frames(1);
    const Vec2 at = Centre(row);
    for (const bool dragged : {false, true}) {
        SCOPED_TRACE(dragged ? "dragging the list" : "pressing the row");
        Input::QueuePointerDown(at);
        Frames(1);
        if (dragged) {
            for (int i = 1; i <= 3; ++i) {
                Input::QueuePointerMove(at + Vec2(0, 15.0f * static_cast<float>(i)));
                Frames(1);
            }
            ASSERT_TRUE(scroll->dragging());
        } else {
            ASSERT_TRUE(button->pressed());
        }
        const float left = y();
        // The drag has reached 45 pixels, so applying this move would carry the list on by another
        // 15 pixels, or 20 units.
        Input::QueuePointerMove(at + Vec2(0, 60));  // queued, never applied
        SendAppAway();
        EXPECT_FALSE(scroll->dragging());
        EXPECT_FALSE(button->pressed());
        EXPECT_FALSE(Input::GetMouseButton(0));
        Frames(1);
        Input::QueuePointerMove(at + Vec2(0, 90));  // the old finger after the return
        // This release lands on the row where the press began and would count as a click if the
        // old touch were still alive.
        Input::QueuePointerUp(at);
        Frames(1);
        EXPECT_FALSE(Input::GetMouseButtonUp(0)) << "the touch was over already";
        Frames(1);
        EXPECT_EQ(y(), left) << "the list no longer follows the old finger";
        EXPECT_EQ(clicks, 0);
    }
    Input::QueuePointerDown(at);
    Input::QueuePointerUp(at);
    Frames(2);
    EXPECT_EQ(clicks, 1) << "a new tap clicks";
}

}  // namespace
}  // namespace engine::testing
