/*
 * Tests motion, contact events, contact filtering and raycasts by running real frames or single
 * physics steps on small scenes. Box and Ball build objects that each carry a Recorder, which
 * turns every contact callback into a line in the fixture's log; Take returns those lines and
 * empties the log. Most tests then compare the exact lines, so the order of events and the absence
 * of extra ones are checked too. World, clock, frame hooks and physics settings are global, so
 * they are reset before and after each test.
 */
#include "engine/physics/Physics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace {

// Writes every contact it hears as "<object>: enter|exit|hit <other object>".
struct Recorder : Component {
    // Points to the fixture's log and is set by Listen; it must be set before the first contact,
    // as Note does not check it.
    std::vector<std::string>* log = nullptr;
    void Note(const char* what, Collider* other) {
        log->push_back(gameObject()->name + ": " + what + " " + other->gameObject()->name);
    }
    void OnTriggerEnter(Collider* other) override { Note("enter", other); }
    void OnTriggerExit(Collider* other) override { Note("exit", other); }
    void OnCollisionEnter(Collider* other) override { Note("hit", other); }
};

class PhysicsWorld : public ::testing::Test {
  protected:
    void SetUp() override {
        World::Clear();
        FrameLoop::ClearHooks();
        Time::Reset();
        Physics::Reset();
        // Comes after ClearHooks and Reset so that neither can undo what it sets up.
        Physics::Install();
    }
    void TearDown() override {
        World::Clear();
        FrameLoop::ClearHooks();
        Time::Reset();
        Physics::Reset();
    }

    // Makes a collider without a Rigidbody, so it moves only when a test moves its transform. The
    // size holds full edge lengths: a height of 0.2 puts the top 0.1 above the centre.
    GameObject* Box(const std::string& name, Vec3 position, Vec3 size, bool trigger) {
        GameObject* o = GameObject::Create(name);
        o->transform().SetPosition(position);
        auto* box = o->AddComponent<BoxCollider>();
        box->size = size;
        box->isTrigger = trigger;
        Listen(o);
        return o;
    }
    // Unlike Box, adds a Rigidbody, so gravity and velocity move the object.
    GameObject* Ball(const std::string& name, Vec3 position, float radius, bool trigger) {
        GameObject* o = GameObject::Create(name);
        o->transform().SetPosition(position);
        auto* sphere = o->AddComponent<SphereCollider>();
        sphere->radius = radius;
        sphere->isTrigger = trigger;
        o->AddComponent<Rigidbody>();
        Listen(o);
        return o;
    }
    // Each call adds one more Recorder, so an object that is listened to twice writes two lines
    // per event.
    Recorder* Listen(GameObject* o) {
        auto* r = o->AddComponent<Recorder>();
        r->log = &log;
        return r;
    }
    void Frames(int count, double dt = 1.0 / 60) {
        for (int i = 0; i < count; ++i) FrameLoop::Frame(dt);
    }
    // Empties the log as it reads it, so each check covers just the events since the previous
    // Take.
    std::vector<std::string> Take() { return std::exchange(log, {}); }

    std::vector<std::string> log;
};

using Lines = std::vector<std::string>;

/* ---- motion ---- */

class HopAtFrameRate : public PhysicsWorld, public ::testing::WithParamInterface<int> {};

TEST_P(HopAtFrameRate, FollowsTheExactParabolaAndLandsOnTime) {
    const int fps = GetParam();
    const double dt = 1.0 / fps;
    const float v = 4.1f, g = 20.0f, gap = 0.05f;  // hop of 2v/g = 0.41 s
    Physics::SetGravity({0, -g, 0});
    GameObject* ball = Ball("Ball", {0, 0, 0}, 0.25f, true);
    // The ball's bottom starts at -0.25 and the tile's centre is at -0.4, which puts its top at
    // -0.3. Both are triggers, so the ball falls on through and its path is not disturbed.
    Box("Tile", {0, -0.25f - gap - 0.1f, 0}, {2, 0.2f, 2}, true);  // its top is `gap` below the ball
    ball->GetComponent<Rigidbody>()->velocity = {0, v, 0};

    std::vector<double> times;
    std::vector<double> heights;
    double t = 0, landedAt = -1;
    while (t < 0.5) {
        FrameLoop::Frame(dt);
        // Adds up the time step the engine really used, so the formula is evaluated at the
        // engine's own time.
        t += Time::deltaTime();
        double y = ball->transform().position().y;
        // The path must match the formula at every frame rate. Updating the velocity first and
        // then moving by it would be off by g*t*dt/2, about 0.17 at t = 0.5 and 30 frames a
        // second.
        ASSERT_NEAR(y, v * t - 0.5 * g * t * t, 1e-4) << "at t=" << t;
        times.push_back(t);
        heights.push_back(y);
        // Keeps the end time of the first frame that logged a contact.
        if (landedAt < 0 && !log.empty()) landedAt = t;
    }
    // No exit is expected: at 0.5 s the ball is at about y = -0.45, and it would have to sink
    // below -0.75 to leave the tile.
    EXPECT_EQ(Take(), (Lines{"Ball: enter Tile", "Tile: enter Ball"}));

    // The landing frame is the one during which the ball first reaches the tile.
    double reach = (v + std::sqrt(v * v + 2 * g * gap)) / g;
    // reach solves v*t - g*t²/2 = -gap, which gives (4.1 + √18.81) / 20, about 0.422 s. At 60
    // frames a second that falls within frame 26, which ends at 0.433 s.
    EXPECT_GE(landedAt, reach - 1e-6);
    EXPECT_LT(landedAt, reach + dt + 1e-6);

    // The samples lie on one parabola, so the return to launch height follows from any three of them.
    size_t mid = times.size() / 2, last = times.size() - 1;
    double t0 = times[0], t1 = times[mid], t2 = times[last];
    double y0 = heights[0], y1 = heights[mid], y2 = heights[last];
    // Fits y = a + b*t + c*t² through three samples by divided differences; c should come out as
    // -g/2 = -10.
    double c = ((y2 - y0) / (t2 - t0) - (y1 - y0) / (t1 - t0)) / (t2 - t1);
    double b = (y1 - y0) / (t1 - t0) - c * (t0 + t1);
    double a = y0 - b * t0 - c * t0 * t0;
    // As c is negative, the minus sign before the root picks the later crossing: (-4.1 - 4.1) /
    // -20 = 0.41 s. The other root is the launch itself.
    double back = (-b - std::sqrt(b * b - 4 * a * c)) / (2 * c);
    EXPECT_NEAR(back, 2 * v / g, 1e-4);
}

// Covers a coarse, a usual and a fine time step.
INSTANTIATE_TEST_SUITE_P(Physics, HopAtFrameRate, ::testing::Values(30, 60, 144));

TEST_F(PhysicsWorld, TimeScaleZeroFreezesBodiesAndContacts) {
    GameObject* ball = Ball("Ball", {0, 5, 0}, 0.5f, true);
    ball->GetComponent<Rigidbody>()->velocity = {1, 0, 0};
    GameObject* gate = Box("Gate", {10, 0, 0}, {1, 1, 1}, true);
    Frames(1);
    Vec3 before = ball->transform().position();
    Vec3 speed = ball->GetComponent<Rigidbody>()->velocity;

    Time::SetTimeScale(0);
    // Moves the gate onto the ball while time stands still. The overlap exists from here on but
    // must not be reported yet.
    gate->transform().SetPosition(before);
    Frames(10);
    EXPECT_EQ(ball->transform().position(), before);
    EXPECT_EQ(ball->GetComponent<Rigidbody>()->velocity, speed);
    EXPECT_TRUE(Take().empty());

    Time::SetTimeScale(1);
    // The first frame with running time reports the overlap that arose during the freeze.
    Frames(1);
    EXPECT_EQ(Take(), (Lines{"Ball: enter Gate", "Gate: enter Ball"}));
    EXPECT_GT(ball->transform().position().x, before.x);
}

TEST_F(PhysicsWorld, ForcesImpulsesAndFrozenAxesChangeTheMotionAsAsked) {
    Physics::SetGravity({0, 0, 0});
    GameObject* o = GameObject::Create("Body");
    auto* body = o->AddComponent<Rigidbody>();
    body->mass = 2;
    body->AddForce({4, 0, 0}, ForceMode::Impulse);         // +2 at once
    body->AddForce({0, 0, 3}, ForceMode::VelocityChange);  // +3 at once
    body->AddForce({0, 8, 0}, ForceMode::Force);           // 4 units/s² for one step
    // The impulse is divided by the mass, 4 / 2 = 2, while VelocityChange ignores it. The plain
    // force does not show yet, since it acts during the next step.
    EXPECT_EQ(body->velocity, Vec3(2, 0, 3));
    Physics::Step(0.5f);
    EXPECT_NEAR(o->transform().position().x, 1.0f, 1e-6);
    EXPECT_NEAR(o->transform().position().y, 0.5f, 1e-6);  // 4 * 0.5² / 2
    EXPECT_NEAR(body->velocity.y, 2.0f, 1e-6);
    Physics::Step(0.5f);  // the force is spent
    EXPECT_NEAR(body->velocity.y, 2.0f, 1e-6);

    Physics::SetGravity({0, -10, 0});
    // The body still has a velocity of 2 along y and 3 along z, and gravity now pulls as well, so
    // holding both positions shows that the freeze overrides them.
    body->constraints = FreezePositionY | FreezePositionZ;
    Vec3 at = o->transform().position();
    Physics::Step(0.5f);
    EXPECT_EQ(o->transform().position().y, at.y);
    EXPECT_EQ(o->transform().position().z, at.z);
    EXPECT_GT(o->transform().position().x, at.x);

    // A kinematic body is moved by neither its remaining velocity nor gravity.
    body->isKinematic = true;
    at = o->transform().position();
    Physics::Step(0.5f);
    EXPECT_EQ(o->transform().position(), at);
}

/* ---- sweeping ---- */

class FastFall : public PhysicsWorld, public ::testing::WithParamInterface<bool> {};

TEST_P(FastFall, ThroughAThinTileIsCaught) {
    const bool trigger = GetParam();
    Physics::SetGravity({0, 0, 0});
    // One unit per frame; at no frame's end does the ball touch the 0.2 thick tile.
    GameObject* ball = Ball("Ball", {0, 5.5f, 0}, 0.1f, false);
    auto* body = ball->GetComponent<Rigidbody>();
    body->velocity = {3, -60, 0};
    Box("Tile", {0, 0, 0}, {40, 0.2f, 2}, trigger);
    // Eight frames take a ball that nothing stops from y = 5.5 to -2.5. It is at 0.5 and then -0.5
    // around the tile, so only a test along the path can find the contact.
    Frames(8);

    if (trigger) {
        // Enter and exit must both be reported, although no frame ends with the two overlapping.
        EXPECT_EQ(Take(),
                  (Lines{"Ball: enter Tile", "Tile: enter Ball", "Ball: exit Tile", "Tile: exit Ball"}));
        EXPECT_LT(ball->transform().position().y, -1.0f);
        return;
    }
    EXPECT_EQ(Take(), (Lines{"Ball: hit Tile", "Tile: hit Ball"}));
    // Half the tile's thickness plus the radius: 0.1 + 0.1.
    EXPECT_NEAR(ball->transform().position().y, 0.2f, 1e-3);  // resting on the top face
    EXPECT_EQ(body->velocity.y, 0);
    EXPECT_EQ(body->velocity.x, 3);  // slides on
    // Keeps the velocity from before the hit, whose downward part has by now been removed from
    // velocity.
    EXPECT_EQ(body->preContactVelocity(), Vec3(3, -60, 0));

    Physics::SetGravity({0, -9.81f, 0});  // resting under gravity: no new hits
    Frames(30);
    EXPECT_TRUE(Take().empty());
    EXPECT_NEAR(ball->transform().position().y, 0.2f, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Physics, FastFall, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Trigger" : "Solid"; });

TEST_F(PhysicsWorld, ABallStartingInsideASolidBoxIsPushedOutTheShortestWay) {
    Physics::SetGravity({0, 0, 0});
    GameObject* ball = Ball("Ball", {0.9f, 0.3f, 0}, 0.2f, false);
    ball->GetComponent<Rigidbody>()->velocity = {-1, 0, 0};
    Box("Wall", {0, 0, 0}, {2, 2, 2}, false);  // the ball's centre is 0.1 inside the +x face
    // The step is so short that the ball's own motion, 0.0001, is lost in the tolerance; what is
    // measured is the push out.
    Physics::Step(1e-4f);
    // The +x face at 1 is the nearest, so the centre ends one radius beyond it at 1.2, while y
    // stays the same.
    EXPECT_NEAR(ball->transform().position().x, 1.2f, 1e-3);
    EXPECT_NEAR(ball->transform().position().y, 0.3f, 1e-6);
    // The speed into the wall must be gone, or the next step would drive the ball back in.
    EXPECT_GE(ball->GetComponent<Rigidbody>()->velocity.x, 0);
    EXPECT_EQ(Take(), (Lines{"Ball: hit Wall", "Wall: hit Ball"}));
}

/* ---- triggers moved by their transform ---- */

TEST_F(PhysicsWorld, ATriggerMovedByItsTransformEntersAndLeaves) {
    Box("Tile", {0, 0, 0}, {1, 0.2f, 1}, true);
    GameObject* collector = Box("Collector", {0, 0, -3}, {4, 1, 0.5f}, true);
    std::vector<std::string> seen;
    for (int i = 0; i < 12; ++i) {
        collector->transform().Translate({0, 0, 0.5f});
        Frames(1);
        // Step i leaves the collector at z = -3 + 0.5 * (i + 1): -0.5 at step 4, where it enters,
        // and 1.0 at step 7, where it is clear again.
        for (auto& line : Take()) seen.push_back(std::to_string(i) + " " + line);
    }
    // Overlapping while the collector's z is within 0.75 of the tile's: z = -0.5 ... 0.5.
    EXPECT_EQ(seen, (Lines{"4 Tile: enter Collector", "4 Collector: enter Tile", "7 Tile: exit Collector",
                           "7 Collector: exit Tile"}));
}

TEST_F(PhysicsWorld, DeactivatingAnOverlappingColliderGivesTheOtherSideAnExit) {
    GameObject* tile = Box("Tile", {0, 0, 0}, {1, 1, 1}, true);
    Box("Zone", {0.5f, 0, 0}, {1, 1, 1}, true);
    Frames(1);
    // Discards the enter events, which are not the subject here.
    Take();

    tile->SetActive(false);
    Frames(2);
    // The inactive tile's own Recorder hears nothing, so there is one line and not two. The second
    // frame would show a repeated exit.
    EXPECT_EQ(Take(), (Lines{"Zone: exit Tile"}));

    tile->SetActive(true);
    Frames(1);
    EXPECT_EQ(Take(), (Lines{"Tile: enter Zone", "Zone: enter Tile"}));

    // Turns off just the collider; the object and its Recorder stay active, so both sides report
    // the exit.
    tile->GetComponent<BoxCollider>()->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(Take(), (Lines{"Tile: exit Zone", "Zone: exit Tile"}));  // the object still listens
}

TEST_F(PhysicsWorld, EventsReachEveryEnabledComponentOfBothObjectsButNotTheDestroyed) {
    Physics::SetGravity({0, 0, 0});
    GameObject* ball = Ball("Ball", {0, 0, 0}, 0.5f, true);
    Listen(ball);                     // a second listener on the ball
    Listen(ball)->SetEnabled(false);  // a disabled one hears nothing
    GameObject* near = Box("Near", {0.6f, 0, 0}, {1, 1, 1}, false);
    GameObject* doomed = Box("Doomed", {-0.6f, 0, 0}, {1, 1, 1}, false);
    Destroy(doomed);  // gone at the end of this frame
    Frames(1);
    // The ball has two enabled listeners and so writes its line twice. Doomed overlaps the ball as
    // well but appears in no line, as it was destroyed before the contacts were reported.
    EXPECT_EQ(Take(), (Lines{"Ball: enter Near", "Ball: enter Near", "Near: enter Ball"}));

    // A handler destroying the other object: that object's components hear nothing more.
    struct Breaker : Component {
        void OnTriggerExit(Collider* other) override { Destroy(other->gameObject()); }
    };
    // Added after the Recorders: both of them write their line, then Breaker destroys Near before
    // Near's own Recorder is told.
    ball->AddComponent<Breaker>();
    near->transform().SetPosition({5, 0, 0});
    Frames(2);
    EXPECT_EQ(Take(), (Lines{"Ball: exit Near", "Ball: exit Near"}));
    EXPECT_EQ(Physics::contactCount(), 0u);
}

// Colliders that stand still keep their pairs without being tested again; every way a standing
// collider can change must still end or start its contacts.
TEST_F(PhysicsWorld, AStandingPairLastsUntilEitherSideChangesInAnyWay) {
    GameObject* holder = GameObject::Create("Holder");
    GameObject* tile = Box("Tile", {0, 0, 0}, {1, 1, 1}, true);
    tile->transform().SetParent(&holder->transform());
    // The boxes overlap by just 0.1 along x, from 0.4 to 0.5, so a small change is enough to part
    // them.
    GameObject* zone = Box("Zone", {0.9f, 0, 0}, {1, 1, 1}, true);
    Frames(1);
    EXPECT_EQ(Take(), (Lines{"Tile: enter Zone", "Zone: enter Tile"}));
    Frames(3);
    EXPECT_TRUE(Take().empty()) << "a standing pair lasts";
    EXPECT_EQ(Physics::contactCount(), 1u);

    auto* box = tile->GetComponent<BoxCollider>();
    // Each apart must end the contact and each back must restore it, because the next case starts
    // from the touching state.
    struct Change {
        const char* what;
        std::function<void()> apart, back;
    };
    // Each entry changes something else that decides whether the pair touches or counts. The box
    // shrunk to 0.5 ends at x = 0.25, short of the zone at 0.4. The layer case leaves layers 0 and
    // 4 ignoring each other, which no longer matters once the tile is back on layer 0.
    const std::vector<Change> changes = {
        {"the parent moved", [&] { holder->transform().SetPosition({-1, 0, 0}); },
         [&] { holder->transform().SetPosition({0, 0, 0}); }},
        {"the parent turned", [&] { holder->transform().SetLocalEulerAngles({0, 0, 90}); holder->transform().SetPosition({0, 3, 0}); },
         [&] { holder->transform().SetLocalEulerAngles({0, 0, 0}); holder->transform().SetPosition({0, 0, 0}); }},
        {"the box shrank", [&] { box->size = {0.5f, 1, 1}; }, [&] { box->size = {1, 1, 1}; }},
        {"the box's centre moved", [&] { box->center = {-1, 0, 0}; }, [&] { box->center = {0, 0, 0}; }},
        {"the layer changed", [&] { Physics::IgnoreLayerCollision(0, 4); tile->layer = 4; },
         [&] { tile->layer = 0; }},
        {"the layers stopped meeting", [&] { Physics::IgnoreLayerCollision(0, 0); },
         [&] { Physics::IgnoreLayerCollision(0, 0, false); }},
        {"the rule on bodies changed", [&] { Physics::SetTriggersNeedRigidbody(true); },
         [&] { Physics::SetTriggersNeedRigidbody(false); }},
        {"it stopped being a trigger with no body beside it", [&] { box->isTrigger = false; zone->GetComponent<BoxCollider>()->isTrigger = false; },
         [&] { box->isTrigger = true; zone->GetComponent<BoxCollider>()->isTrigger = true; }},
    };
    for (const Change& change : changes) {
        change.apart();
        // The change must be noticed within two frames, and the exact comparison also rules out a
        // second report of it.
        Frames(2);
        EXPECT_EQ(Take(), (Lines{"Tile: exit Zone", "Zone: exit Tile"})) << change.what;
        change.back();
        Frames(2);
        EXPECT_EQ(Take(), (Lines{"Tile: enter Zone", "Zone: enter Tile"})) << change.what << ", undone";
    }
}

/* ---- options and queries ---- */

TEST_F(PhysicsWorld, IgnoredLayersAndTheRigidbodyRuleFilterTriggerPairs) {
    GameObject* a = Box("A", {0, 0, 0}, {1, 1, 1}, true);
    GameObject* b = Box("B", {0.5f, 0, 0}, {1, 1, 1}, false);
    a->layer = 3;
    b->layer = 5;
    // Names the layers in the opposite order to the objects, and the call below undoes it as (3,
    // 5): the rule holds both ways.
    Physics::IgnoreLayerCollision(5, 3);
    Frames(1);
    EXPECT_TRUE(Take().empty());

    Physics::IgnoreLayerCollision(3, 5, false);
    // The layers may meet again, but neither box has a body, so now this rule alone keeps the pair
    // silent.
    Physics::SetTriggersNeedRigidbody(true);
    Frames(1);
    EXPECT_TRUE(Take().empty());
    // A kinematic body on one side is enough to satisfy the rule.
    b->AddComponent<Rigidbody>()->isKinematic = true;
    Frames(1);
    EXPECT_EQ(Take(), (Lines{"A: enter B", "B: enter A"}));
}

TEST_F(PhysicsWorld, ARaycastFindsTheNearestColliderItDoesNotStartIn) {
    GameObject* far = Box("Far", {0, 0, 10}, {2, 2, 2}, false);
    GameObject* near = Box("Near", {0, 0, 5}, {2, 2, 2}, true);
    Box("Around", {0, 0, 0}, {1, 1, 1}, false);  // contains the origin
    RaycastHit hit;
    // The direction has length 2, yet the distance must come out in world units: the near box's
    // front face is at z = 5 - 1 = 4.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 2}, &hit));
    EXPECT_EQ(hit.collider->gameObject(), near);
    EXPECT_NEAR(hit.distance, 4.0f, 1e-5);
    EXPECT_EQ(hit.normal, Vec3(0, 0, -1));
    // The last argument leaves out triggers, so the ray passes Near and hits the solid box behind
    // it.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, &hit, 100, ~0, false));
    EXPECT_EQ(hit.collider->gameObject(), far);
    // The range of 3.5 ends before the first face at 4, and the box around the origin does not
    // count as a hit.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, &hit, 3.5f));
}

}  // namespace
