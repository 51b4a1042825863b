/*
 * Exercises routines that run on a component: when they resume, what ends them, and how they wait
 * for time, for a child routine or for an operation. The routines report through a Flags object
 * that each test owns and passes by reference. Host gives them a component to run on, and they
 * stop with its object. The last test covers the pool that hands out memory for routine frames.
 */
#include <vector>

#include "CoreFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/RoutineFramePool.h"

using namespace engine;

namespace {

class Host : public Component {};

// Routines hold a reference to it, so it must outlive the last frame in which they run.
struct Flags {
    bool scaledDone = false, realDone = false, untilDone = false, childDone = false;
    int steps = 0;
};

Routine WaitScaled(Flags& f, double s) {
    co_await Seconds(s);
    f.scaledDone = true;
}

Routine WaitReal(Flags& f, double s) {
    co_await RealSeconds(s);
    f.realDone = true;
}

Routine CountFrames(Flags& f) {
    for (;;) {
        // Counts before the first wait, so starting the routine already gives 1 and each frame
        // adds one more.
        ++f.steps;
        co_await NextFrame();
    }
}

Routine Child(Flags& f) {
    co_await Seconds(0.1);
    f.childDone = true;
}

Routine Parent(Flags& f) {
    co_await Child(f);
    f.untilDone = f.childDone;  // the child ran to its end first
}

// Having isDone() is enough for a type to be awaited.
struct Operation {
    bool done = false;
    bool isDone() const { return done; }
};

// The operation is taken by reference, so the routine sees done change after it began to wait.
Routine AwaitOperation(Flags& f, const Operation& op) {
    co_await op;
    f.untilDone = true;
}

class RoutineTest : public CoreTest {
  protected:
    Host* host = nullptr;
    void SetUp() override {
        CoreTest::SetUp();
        host = GameObject::Create("Host")->AddComponent<Host>();
    }
};

TEST_F(RoutineTest, ScaledWaitStandsStillAtTimeScaleZeroWhileRealSecondsGoesOn) {
    Flags f;
    host->StartRoutine(WaitScaled(f, 0.5));
    host->StartRoutine(WaitReal(f, 0.5));
    Time::SetTimeScale(0);
    // Sixty frames of 1/60 s make one real second, enough for the real wait of 0.5 s, while scaled
    // time does not move.
    Frame(60);
    EXPECT_FALSE(f.scaledDone);
    EXPECT_TRUE(f.realDone);
    Time::SetTimeScale(1);
    // 29 frames are 0.483 s, just short of 0.5; two more make 0.517, which leaves a frame to spare
    // for rounding.
    Frame(29);
    EXPECT_FALSE(f.scaledDone);
    Frame(2);
    EXPECT_TRUE(f.scaledDone);
}

TEST_F(RoutineTest, RunsAtOnceToItsFirstAwaitThenOncePerFrame) {
    Flags f;
    host->StartRoutine(CountFrames(f));
    EXPECT_EQ(f.steps, 1);
    Frame(3);
    EXPECT_EQ(f.steps, 4);
}

TEST_F(RoutineTest, StopsWhenItsObjectIsDeactivatedOrDestroyed) {
    Flags f;
    host->StartRoutine(CountFrames(f));
    host->gameObject()->SetActive(false);
    // Switching the object back on does not revive the routine: steps keeps the 1 from its start.
    host->gameObject()->SetActive(true);
    Frame(3);
    EXPECT_EQ(f.steps, 1);
    EXPECT_EQ(Routines::count(), 0u);

    host->StartRoutine(CountFrames(f));
    Destroy(host->gameObject());
    Frame(3);
    EXPECT_EQ(Routines::count(), 0u);
    EXPECT_EQ(f.steps, 3) << "one more frame runs before the end-of-frame destroy";
}

TEST_F(RoutineTest, StopByHandleAndRefuseOnInactiveObject) {
    Flags f;
    RoutineHandle h = host->StartRoutine(CountFrames(f));
    EXPECT_TRUE(Routines::IsRunning(h));
    host->StopRoutine(h);
    Frame(2);
    EXPECT_EQ(f.steps, 1);
    host->StopRoutine(h);  // stopping twice is harmless
    host->gameObject()->SetActive(false);
    // A refused start returns 0 as its handle.
    EXPECT_EQ(host->StartRoutine(CountFrames(f)), 0u);
}

TEST_F(RoutineTest, AwaitsAChildRoutineAndAnAsynchronousOperation) {
    Flags f;
    host->StartRoutine(Parent(f));
    // The child's 0.1 s take about six frames; the rest leave room for the parent to resume.
    Frame(10);
    EXPECT_TRUE(f.childDone);
    EXPECT_TRUE(f.untilDone);

    Flags g;
    Operation op;
    host->StartRoutine(AwaitOperation(g, op));
    Frame(5);
    EXPECT_FALSE(g.untilDone);
    op.done = true;
    Frame();
    EXPECT_TRUE(g.untilDone);
}

TEST_F(RoutineTest, AnExceptionEndsOnlyThatRoutine) {
    auto throwing = []() -> Routine {
        // Waiting first makes the throw happen in a later frame, not inside StartRoutine.
        co_await NextFrame();
        throw std::runtime_error("boom");
    };
    Flags f;
    host->StartRoutine(throwing());
    host->StartRoutine(CountFrames(f));
    Frame(3);
    EXPECT_EQ(f.steps, 4);
    EXPECT_EQ(Routines::count(), 1u);
}

// A routine started after another ended gets that one's frame back, so routines started over and
// over do not allocate; frames too large for the pool's classes come and go from the heap.
TEST(RoutineFramePool, AFreedFrameIsHandedOutAgainForAFrameOfItsClass) {
    // Sizes 100 and 120 both round up to 128 bytes, so the freed block fits the second request.
    // Each Free is given the size used to allocate.
    void* a = RoutineFramePool::Allocate(100);
    RoutineFramePool::Free(a, 100);
    void* b = RoutineFramePool::Allocate(120);  // the same 64-byte class
    EXPECT_EQ(b, a);
    void* c = RoutineFramePool::Allocate(100);  // the class is empty now
    EXPECT_NE(c, b);
    // One byte more than the largest class holds; writing the last byte checks that the full size
    // is usable.
    const size_t huge = RoutineFramePool::kGranule * RoutineFramePool::kClasses + 1;
    void* d = RoutineFramePool::Allocate(huge);
    static_cast<char*>(d)[huge - 1] = 1;
    RoutineFramePool::Free(d, huge);
    RoutineFramePool::Free(c, 100);
    RoutineFramePool::Free(b, 120);
}

}  // namespace
