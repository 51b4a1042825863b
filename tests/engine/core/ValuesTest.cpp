// Time, dates, random numbers, curves, gradients, colours, transforms and input.
#include <cmath>
#include <set>

#include "CoreFixture.h"
#include "engine/core/Color.h"
#include "engine/core/Curve.h"
#include "engine/core/GameObject.h"
#include "engine/core/Gradient.h"
#include "engine/core/Random.h"

using namespace engine;

namespace {

TEST(Time, ScaledClockFollowsTheTimeScaleAndLongFramesAreClipped) {
    // The clock is shared by the whole program and this test has no fixture, so it resets the
    // clock at both ends.
    Time::Reset();
    Time::BeginFrame(0.5);
    // The frame of 0.5 s is clipped to 1/3 s. The next one, 0.1 s at half speed, adds 0.05, so
    // time() ends at about 0.383. The new scale does not touch time that has already passed.
    EXPECT_NEAR(Time::unscaledDeltaTime(), 1.0 / 3.0, 1e-6);
    Time::SetTimeScale(0.5f);
    Time::BeginFrame(0.1);
    EXPECT_NEAR(Time::deltaTime(), 0.05, 1e-6);
    EXPECT_NEAR(Time::time(), 1.0 / 3.0 + 0.05, 1e-9);
    EXPECT_EQ(Time::frameCount(), 2);
    Time::Reset();
}

TEST(DateTime, TextFormParsesBackToTheSameTime) {
    DateTime t(2026, 12, 29, 22, 49, 41);
    EXPECT_EQ(t.ToString(), "12/29/2026 10:49:41 PM");
    EXPECT_EQ(DateTime::TryParse(t.ToString()), t);
    EXPECT_EQ(DateTime::TryParse(t.ToIsoString()), t);
    // Hour 0 is the awkward case of the 12-hour form: it prints as 12 AM and must be read back as
    // 0, not 12.
    DateTime midnight(2027, 1, 1, 0, 0, 5);
    EXPECT_EQ(midnight.ToString(), "1/1/2027 12:00:05 AM");
    EXPECT_EQ(DateTime::TryParse(midnight.ToString()), midnight);
}

TEST(DateTime, RejectsTextThatIsNotADate) {
    // Several rows have the right shape but an impossible value: month 13, 30 February, hour 13
    // with PM, 29 February in a year that is no leap year, minute 61, and a year too large for an
    // int.
    for (const char* bad : {"", "yesterday", "13/1/2026 1:00:00 PM", "2/30/2026", "1/1/2026 13:00:00 PM",
                            "2026-02-29", "1/1/2026 10:61:00 AM", "99999999999/1/1"})
        EXPECT_FALSE(DateTime::TryParse(bad)) << bad;
}

TEST(DateTime, ArithmeticAcrossMonthsAndTheInjectedClock) {
    // 2028 is a leap year, so two hours after 23:00 on 28 February is 01:00 on the 29th, not 1
    // March.
    DateTime t(2028, 2, 28, 23, 0, 0);
    DateTime next = t.AddHours(2);
    EXPECT_EQ(next.Month(), 2);
    EXPECT_EQ(next.Day(), 29);
    EXPECT_EQ(next.Hour(), 1);
    EXPECT_DOUBLE_EQ((next - t).TotalMinutes(), 120);
    EXPECT_EQ(DateTime(2026, 12, 29).DayOfWeek(), 2);  // a Tuesday
    // The replaced clock serves every later caller too, so it is put back before the test ends.
    // Today() keeps the date of the injected time and drops its hours.
    DateTime::SetClock([] { return DateTime(2030, 5, 6, 7, 8, 9); });
    EXPECT_EQ(DateTime::Now().Year(), 2030);
    EXPECT_EQ(DateTime::Today(), DateTime(2030, 5, 6));
    DateTime::ResetClock();
    EXPECT_GE(DateTime::Now().Year(), 2024);
}

TEST(Random, IntegerRangesExcludeTheMaximumAndSeedsRepeat) {
    Random::InitState(42);
    std::set<int> seen;
    // With 2000 draws over four values, each is all but certain to turn up, and the fixed seed
    // makes every run draw the same numbers.
    for (int i = 0; i < 2000; ++i) seen.insert(Random::Range(0, 4));
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));
    // An empty range returns its bound.
    EXPECT_EQ(Random::Range(5, 5), 5);
    Random::InitState(7);
    float a = Random::Range(0.0f, 1.0f);
    Random::InitState(7);
    EXPECT_EQ(a, Random::Range(0.0f, 1.0f));
    for (int i = 0; i < 1000; ++i) {
        float f = Random::Range(2.0f, 3.0f);
        // Unlike the integer form, the float form may return its maximum.
        EXPECT_TRUE(f >= 2.0f && f <= 3.0f);
        EXPECT_LE(glm::length(Random::insideUnitSphere()), 1.0f + 1e-6f);
    }
}

TEST(Curve, EvaluatesHermiteSegmentsAndHoldsTheEnds) {
    // The line climbs 5 per unit of time, so it is 5 at time 1. Outside the keys it holds the end
    // values: at time 3 it gives 10, not 15.
    Curve line = Curve::Linear(0, 0, 2, 10);
    EXPECT_NEAR(line.Evaluate(1), 5, 1e-5);
    EXPECT_NEAR(line.Evaluate(-1), 0, 1e-5);
    EXPECT_NEAR(line.Evaluate(3), 10, 1e-5);
    Curve ease = Curve::EaseInOut(0, 0, 1, 1);
    EXPECT_NEAR(ease.Evaluate(0.5f), 0.5f, 1e-5);
    // With flat tangents the curve is 3t² - 2t³, which at 0.1 gives 0.028.
    EXPECT_LT(ease.Evaluate(0.1f), 0.1f) << "flat tangents start slowly";
    // A curve without keys evaluates to 0.
    EXPECT_EQ(Curve().Evaluate(1), 0);
}

TEST(Gradient, BlendsColourAndAlphaKeysSeparately) {
    // Red turns to blue while alpha falls from 1 to 0, each from its own list of keys. Past the
    // last key the end colour holds, so time 2 is still fully blue.
    Gradient g({{Color(1, 0, 0), 0}, {Color(0, 0, 1), 1}}, {{1, 0}, {0, 1}});
    Color mid = g.Evaluate(0.5f);
    EXPECT_NEAR(mid.r, 0.5f, 1e-5);
    EXPECT_NEAR(mid.b, 0.5f, 1e-5);
    EXPECT_NEAR(mid.a, 0.5f, 1e-5);
    EXPECT_EQ(g.Evaluate(2).b, 1);
}

TEST(Gradient, KeysSetOutOfOrderAreSortedByTimeAndTiesKeepTheirOrder) {
    Gradient g;
    // The times arrive as 1, 0.5, 0.5, 0 and are sorted to white, red, green, blue; red stays
    // ahead of green because it was given first. The alpha keys are reversed as well: from 1 at
    // time 0 to 0 at time 1, which is 0.75 at 0.25.
    g.SetKeys({{Color(0, 0, 1), 1}, {Color(1, 0, 0), 0.5f}, {Color(0, 1, 0), 0.5f}, {Color(1, 1, 1), 0}},
              {{0, 1}, {1, 0}});
    ASSERT_EQ(g.colorKeys().size(), 4u);
    EXPECT_EQ(g.colorKeys()[0].time, 0);
    EXPECT_EQ(g.colorKeys()[1].color.r, 1);  // of the two keys at 0.5, the one given first
    EXPECT_EQ(g.colorKeys()[2].color.g, 1);
    EXPECT_EQ(g.colorKeys()[3].color.b, 1);
    EXPECT_NEAR(g.Evaluate(0.25f).a, 0.75f, 1e-5);
}

TEST(Color, HexRoundTripAndBadText) {
    EXPECT_EQ(Color::FromHex("#00E031")->ToHex(), "00E031");
    EXPECT_FALSE(Color::FromHex("#00E0"));
    EXPECT_FALSE(Color::FromHex("#GG0000"));
    // Hex() falls back to white where FromHex() returns nothing.
    EXPECT_EQ(Color::Hex("nonsense"), Color::White());
}

class TransformTest : public CoreTest {};

TEST_F(TransformTest, WorldPositionStaysWhenReparentingUnlessAskedNotTo) {
    GameObject* parent = GameObject::Create("P");
    // Under this parent, world x is 10 + 2 * local x. The child keeps world 12 and so gets local
    // 1; the other object keeps local 1 and so moves to world 12.
    parent->transform().SetLocalPosition({10, 0, 0});
    parent->transform().SetLocalScale({2, 2, 2});
    GameObject* child = GameObject::Create("C");
    child->transform().SetPosition({12, 0, 0});
    child->transform().SetParent(&parent->transform(), true);
    EXPECT_NEAR(child->transform().position().x, 12, 1e-5);
    EXPECT_NEAR(child->transform().localPosition().x, 1, 1e-5);
    GameObject* other = GameObject::Create("O");
    other->transform().SetLocalPosition({1, 0, 0});
    other->transform().SetParent(&parent->transform(), false);
    EXPECT_NEAR(other->transform().position().x, 12, 1e-5);
}

TEST_F(TransformTest, RotationAndSiblingOrder) {
    GameObject* parent = GameObject::Create("P");
    // A quarter turn about y carries the local z axis onto world x, so the child at (0, 0, 1)
    // appears at (1, 0, 0).
    parent->transform().SetLocalEulerAngles({0, 90, 0});
    GameObject* a = GameObject::Create("A", &parent->transform());
    GameObject* b = GameObject::Create("B", &parent->transform());
    a->transform().SetLocalPosition({0, 0, 1});
    Vec3 p = a->transform().position();
    EXPECT_NEAR(p.x, 1, 1e-5);
    EXPECT_NEAR(p.z, 0, 1e-5);
    EXPECT_NEAR(parent->transform().localEulerAngles().y, 90, 1e-3);
    // Moving b to the front pushes a from index 0 to 1.
    b->transform().SetAsFirstSibling();
    EXPECT_EQ(parent->transform().GetChild(0), &b->transform());
    EXPECT_EQ(a->transform().GetSiblingIndex(), 1);
    EXPECT_EQ(a->transform().path(), "P/A");
}

TEST(Input, APressAndItsReleaseLandInSeparateFrames) {
    Input::Reset();
    // Both events are queued before a single frame begins. The release is held back for the second
    // frame, so a tap shorter than a frame is still seen as pressed once.
    Input::QueuePointerDown({10, 20});
    Input::QueuePointerUp({10, 20});
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition(), Vec2(10, 20));
    // The release is reported for one frame only.
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    Input::Reset();
}

}  // namespace
