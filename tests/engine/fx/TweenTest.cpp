/*
 * Checks that tweens produce the right values at known times and end in the right way: by
 * finishing, by being killed, or by losing their target. The tests start a tween, advance the
 * shared clock with Frames, and compare the value or the target's property with one worked out
 * from the elapsed time. Callbacks write into locals by reference, so those locals must outlive
 * the frames that run the tween.
 */
#include "engine/fx/Tween.h"

#include <cmath>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "tests/engine/fx/FxFixture.h"

namespace engine::testing {
namespace {

class FxTween : public FxFixture {};

struct EaseCase {
    Ease ease;
    const char* name;
    float quarter, half;  // progress at 1/4 and 1/2 of the duration
};

const EaseCase kEases[] = {
    {Ease::Linear, "Linear", 0.25f, 0.5f},
    {Ease::InExpo, "InExpo", std::pow(2.0f, -7.5f), 1.0f / 32},
    {Ease::OutExpo, "OutExpo", 1 - std::pow(2.0f, -2.5f), 1 - 1.0f / 32},
    {Ease::InOutExpo, "InOutExpo", 1.0f / 64, 0.5f},
    {Ease::SmoothStep, "SmoothStep", 0.15625f, 0.5f},
    {Ease::OutQuad, "OutQuad", 0.4375f, 0.75f},
};

TEST_F(FxTween, EachEaseGivesItsValueAtAQuarterAndAtHalfTime) {
    for (const EaseCase& c : kEases) {
        SCOPED_TRACE(c.name);
        float value = -1;
        bool done = false;
        Tween::Value(0, 100, 1, [&](float v) { value = v; }).SetEase(c.ease).OnComplete([&] { done = true; });
        Frames(15);
        EXPECT_NEAR(value, 100 * c.quarter, 0.01f);
        Frames(15);
        EXPECT_NEAR(value, 100 * c.half, 0.01f);
        EXPECT_FALSE(done);
        // One frame more than the 30 that remain, so that rounding in the summed frame times
        // cannot leave the tween just short of its end.
        Frames(31);
        EXPECT_FLOAT_EQ(value, 100);
        EXPECT_TRUE(done);
    }
}

TEST_F(FxTween, MovesOneLocalAxisFromWhereItStartsAfterItsDelay) {
    GameObject* window = GameObject::Create("Window");
    window->transform().SetLocalPosition({5, 820, 7});
    Tween::LocalMoveY(window->transform(), 0, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f);
    // 29 frames are 0.483 s, still inside the 0.5 s delay, so the window must not have moved.
    Frames(29);
    EXPECT_EQ(window->transform().localPosition(), Vec3(5, 820, 7));
    Frames(1);
    // Another 15 frames are 0.25 s, half of the duration, which puts y halfway from 820 to 0.
    Frames(15);
    EXPECT_NEAR(window->transform().localPosition().y, 410, 0.1f);
    EXPECT_EQ(window->transform().localPosition().x, 5);
    Frames(20);
    EXPECT_EQ(window->transform().localPosition(), Vec3(5, 0, 7));
}

TEST_F(FxTween, KillStopsWhereItIsOrJumpsToTheEnd) {
    GameObject* o = GameObject::Create("Box");
    auto* image = o->AddComponent<Image>();
    image->color.a = 0;
    int completions = 0;
    Tween fade = Tween::Fade(*image, 1, 1).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    Frames(30);
    // A plain Kill keeps the value reached so far and does not run the completion callback.
    fade.Kill();
    float kept = image->color.a;
    Frames(60);
    EXPECT_NEAR(kept, 0.5f, 0.01f);
    EXPECT_FLOAT_EQ(image->color.a, kept);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(fade.IsActive());

    auto* group = o->AddComponent<CanvasGroup>();
    Tween out = Tween::Fade(*group, 0, 1).OnComplete([&] { ++completions; });
    Frames(10);
    // Kill(true) sets the end value, here alpha 0, and does run the completion callback.
    out.Kill(true);
    EXPECT_FLOAT_EQ(group->alpha, 0);
    EXPECT_EQ(completions, 1);
    out.Kill(true);
    EXPECT_EQ(completions, 1) << "a dead tween ignores a second kill";
}

TEST_F(FxTween, DestroyingTheTargetKillsItsTweens) {
    GameObject* o = GameObject::Create("Box");
    bool completed = false;
    Tween move = Tween::Scale(o->transform(), 2, 1).OnComplete([&] { completed = true; });
    Frames(5);
    Destroy(o);
    // Two seconds, twice the tween's duration, so a surviving tween would have completed by now.
    Frames(120);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(completed);
    EXPECT_EQ(Tween::activeCount(), 0u);
}

TEST_F(FxTween, UnscaledTweensRunWhileTimeStandsStill) {
    Time::SetTimeScale(0);
    float scaled = 0, unscaled = 0;
    Tween::Value(0, 1, 0.5f, [&](float v) { scaled = v; }).SetEase(Ease::Linear);
    Tween::Value(0, 1, 0.5f, [&](float v) { unscaled = v; })
        .SetEase(Ease::Linear)
        .SetUnscaled()
        .SetDelay(0.25f);
    // 0.5 s of real time less the 0.25 s delay leaves 0.25 s, half of the duration.
    Frames(30);
    EXPECT_NEAR(unscaled, 0.5f, 0.01f);
    Frames(16);
    EXPECT_FLOAT_EQ(unscaled, 1);
    EXPECT_FLOAT_EQ(scaled, 0);
}

TEST_F(FxTween, AShakeStaysWithinItsStrengthAndComesBackToRest) {
    GameObject* panel = GameObject::Create("Panel");
    panel->transform().SetLocalPosition({10, 20, 0});
    Tween::ShakePosition(panel->transform(), 0.1f, {2, 2, 0});
    bool moved = false;
    // Six frames cover the 0.1 s shake; each offset is measured from the rest position.
    for (int i = 0; i < 6; ++i) {
        Frames(1);
        Vec3 d = panel->transform().localPosition() - Vec3(10, 20, 0);
        EXPECT_LE(std::fabs(d.x), 2.0f);
        EXPECT_LE(std::fabs(d.y), 2.0f);
        EXPECT_EQ(d.z, 0);
        moved = moved || d != Vec3(0);
    }
    EXPECT_TRUE(moved);
    Frames(2);
    EXPECT_EQ(panel->transform().localPosition(), Vec3(10, 20, 0));
}

}  // namespace
}  // namespace engine::testing
