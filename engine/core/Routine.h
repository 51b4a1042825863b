#pragma once
// Routines: C++20 coroutines bound to a component and advanced once per frame, after Update.
//
//   Routine Blink() {
//       co_await Seconds(0.4f);           // scaled time: stands still at time scale 0
//       co_await RealSeconds(1.0f);       // unscaled time
//       co_await NextFrame();
//       co_await Until([&] { return ready; });
//       co_await loadOperation;           // anything with isDone() (or a shared_ptr to it)
//       co_await OtherRoutine();          // runs it to its end
//   }
//   handle = StartRoutine(Blink());
//
// A routine runs at once up to its first co_await; every co_await then waits at least one frame.
// GCC 12 destroys a lambda written inside `co_await Until(...)` twice: capture only what needs no
// destruction there (pointers, numbers, references), or await the operation itself (`co_await op;`).
// A coroutine lambda must not capture by reference anything that dies before it ends.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/RoutineFramePool.h"

namespace engine {

class Component;

struct NextFrame {};
struct Seconds {
    explicit Seconds(double s) : seconds(s) {}
    double seconds;
};
struct RealSeconds {
    explicit RealSeconds(double s) : seconds(s) {}
    double seconds;
};
struct Until {
    explicit Until(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
};

template <typename T>
concept Pollable = requires(const T& t) {
    { t.isDone() } -> std::convertible_to<bool>;
};

// What a suspended routine waits for; checked by the scheduler once per frame.
struct RoutineWait {
    enum class Kind { Frame, Scaled, Unscaled, Predicate } kind = Kind::Frame;
    double until = 0;
    std::function<bool()> predicate;
};

class Routine;

using RoutineHandle = uint64_t;  // 0 = none

class Routine {
  public:
    struct promise_type {
        RoutineWait wait;
        std::exception_ptr error;

        // Frames come from a pool: routines started every frame or every hop allocate nothing.
        static void* operator new(size_t size) { return RoutineFramePool::Allocate(size); }
        static void operator delete(void* frame, size_t size) noexcept { RoutineFramePool::Free(frame, size); }

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        struct Awaiter {
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        Awaiter await_transform(NextFrame);
        Awaiter await_transform(Seconds s);
        Awaiter await_transform(RealSeconds s);
        Awaiter await_transform(Until u);
        Awaiter await_transform(Routine&& child);
        template <Pollable T>
        Awaiter await_transform(const T& operation) {
            return await_transform(Until([&operation] { return static_cast<bool>(operation.isDone()); }));
        }
        template <Pollable T>
        Awaiter await_transform(const std::shared_ptr<T>& operation) {
            return await_transform(Until([operation] { return !operation || operation->isDone(); }));
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    Handle release() { return std::exchange(handle_, {}); }  // hands the frame to the scheduler
    bool valid() const { return static_cast<bool>(handle_); }

  private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_{};
};

// The scheduler of every running routine, driven by the frame loop.
class Routines {
  public:
    static RoutineHandle Start(Component* owner, Routine routine);  // runs it to its first co_await
    static void Stop(RoutineHandle handle);                         // safe for unknown or finished handles
    static void StopAll(Component* owner);
    static bool IsRunning(RoutineHandle handle);
    static void Tick();     // resumes every routine whose wait is over
    static size_t count();  // routines alive (tests, the tree)
    static void Clear();    // stops everything (tests)
};

}  // namespace engine
