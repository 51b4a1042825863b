/*
 * Runs coroutines cooperatively, with one Entry per started routine. Start resumes a routine at
 * once; each co_await stores a RoutineWait in its promise, and Tick polls these waits and resumes
 * the routines whose wait is over. Stopping only marks an entry, and Sweep destroys the frame
 * later, when it is not executing. The scheduler is shared state without a lock, so all calls
 * belong on one thread.
 */
#include "engine/core/Routine.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

struct Entry {
    RoutineHandle id = 0;
    Component* owner = nullptr;
    // Tells whether owner still exists, so the raw pointer is not followed after the owner's
    // death. Null means no owner, and such a routine runs until it ends or is stopped.
    std::shared_ptr<LifeToken> ownerLife;
    Routine::Handle frame;
    bool stopped = false;
    bool running = false;
};

struct Scheduler {
    // Held by pointer, so an Entry stays in place when a routine being resumed starts others and
    // the vector grows.
    std::vector<std::unique_ptr<Entry>> entries;  // start order
    std::vector<std::unique_ptr<Entry>> spare;    // swept entries, reused by Start
    RoutineHandle nextId = 1;
    Entry* current = nullptr;  // the routine being resumed
};

Scheduler& S() {
    static Scheduler scheduler;
    return scheduler;
}

Entry* FindEntry(RoutineHandle id) {
    for (auto& e : S().entries)
        if (e->id == id && !e->stopped) return e.get();
    return nullptr;
}

bool WaitIsOver(const RoutineWait& wait) {
    switch (wait.kind) {
        case RoutineWait::Kind::Frame:
            return true;
        case RoutineWait::Kind::Scaled:
            return Time::time() >= wait.until;
        case RoutineWait::Kind::Unscaled:
            return Time::unscaledTime() >= wait.until;
        case RoutineWait::Kind::Predicate:
            // An empty predicate counts as fulfilled, so it cannot block a routine for good.
            return !wait.predicate || wait.predicate();
    }
    return true;
}

void Resume(Entry& e) {
    Scheduler& s = S();
    // Resumes nest when a routine starts another, so the outer one must become current again
    // afterwards.
    Entry* previous = s.current;
    s.current = &e;
    e.running = true;
    e.frame.resume();
    e.running = false;
    s.current = previous;
    if (e.frame.done()) {
        // An exception is kept in the promise; rethrowing it here gets its message for the log,
        // and only this routine ends.
        if (e.frame.promise().error) {
            try {
                std::rethrow_exception(e.frame.promise().error);
            } catch (const std::exception& ex) {
                Log::Error("Routine of " +
                           (e.ownerLife && e.ownerLife->alive ? e.owner->typeName() : std::string("?")) +
                           " ended by exception: " + ex.what());
            } catch (...) {
                Log::Error("Routine ended by an unknown exception");
            }
        }
        e.stopped = true;
    }
}

// Frees the frames of stopped routines that are not on the call stack; their entries are kept for
// the routines started next.
void Sweep() {
    Scheduler& s = S();
    size_t kept = 0;
    for (size_t i = 0; i < s.entries.size(); ++i) {
        std::unique_ptr<Entry>& e = s.entries[i];
        if (e->stopped && !e->running) {
            e->frame.destroy();
            e->ownerLife.reset();
            s.spare.push_back(std::move(e));
        } else if (kept != i) {
            s.entries[kept++] = std::move(e);
        } else {
            ++kept;
        }
    }
    s.entries.resize(kept);
}

}  // namespace

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

// Frees a frame that was not handed on. Once Start has released it to an Entry, Sweep is what
// destroys it.
Routine::~Routine() {
    if (handle_) handle_.destroy();
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(NextFrame) {
    wait = {RoutineWait::Kind::Frame, 0, nullptr};
    return {};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(Seconds s) {
    // The deadline is fixed at the co_await: waiting 2.5 seconds at time 10 ends on the first Tick
    // where time is at least 12.5.
    wait = {RoutineWait::Kind::Scaled, Time::time() + s.seconds, nullptr};
    return {};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(RealSeconds s) {
    wait = {RoutineWait::Kind::Unscaled, Time::unscaledTime() + s.seconds, nullptr};
    return {};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(Until u) {
    wait = {RoutineWait::Kind::Predicate, 0, std::move(u.predicate)};
    return {};
}

// The child becomes an entry of its own under the same owner, and the parent polls until it is
// gone. The parent comes earlier in the list, so when a child finishes during a Tick the parent
// resumes on the next one. Stopping the parent does not stop the child.
Routine::promise_type::Awaiter Routine::promise_type::await_transform(Routine&& child) {
    Entry* current = S().current;
    RoutineHandle id = current ? Routines::Start(current->owner, std::move(child)) : 0;
    // Captures the id rather than the Entry, because entries are reused and ids are not. Id 0
    // never counts as running, so that wait is over at once.
    wait = {RoutineWait::Kind::Predicate, 0, [id] { return !Routines::IsRunning(id); }};
    return {};
}

RoutineHandle Routines::Start(Component* owner, Routine routine) {
    if (!routine.valid()) return 0;
    Scheduler& s = S();
    std::unique_ptr<Entry> entry;
    if (s.spare.empty()) {
        entry = std::make_unique<Entry>();
    } else {
        entry = std::move(s.spare.back());
        s.spare.pop_back();
        *entry = Entry{};
    }
    entry->id = s.nextId++;
    entry->owner = owner;
    entry->ownerLife = owner ? owner->life() : nullptr;
    entry->frame = routine.release();
    Entry* e = entry.get();
    s.entries.push_back(std::move(entry));
    Resume(*e);
    // The routine may already have finished inside Resume; the id is still valid to pass on, and
    // IsRunning then reports false.
    return e->id;
}

// A routine that stops itself runs on to its next co_await and is not resumed after that.
void Routines::Stop(RoutineHandle handle) {
    if (Entry* e = FindEntry(handle)) e->stopped = true;
    // While a routine is running, the sweep is left to the end of Tick, since stopped frames may
    // be on the call stack and Tick may be walking the list.
    if (!S().current) Sweep();
}

void Routines::StopAll(Component* owner) {
    for (auto& e : S().entries)
        if (e->owner == owner) e->stopped = true;
    if (!S().current) Sweep();
}

bool Routines::IsRunning(RoutineHandle handle) { return handle != 0 && FindEntry(handle) != nullptr; }

void Routines::Tick() {
    auto& entries = S().entries;
    // Routines started during this pass wait for the next frame; index loop because they append.
    size_t count = entries.size();
    // The second bound matters when a routine calls Clear, which can shrink the list during the
    // pass.
    for (size_t i = 0; i < count && i < entries.size(); ++i) {
        Entry& e = *entries[i];
        if (e.stopped) continue;
        if (e.ownerLife && !e.ownerLife->alive) {
            e.stopped = true;
            continue;
        }
        if (WaitIsOver(e.frame.promise().wait)) Resume(e);
    }
    Sweep();
}

size_t Routines::count() {
    size_t n = 0;
    // Stopped entries can linger until the next Sweep and are left out.
    for (auto& e : S().entries) n += e->stopped ? 0 : 1;
    return n;
}

void Routines::Clear() {
    for (auto& e : S().entries) e->stopped = true;
    Sweep();
}

}  // namespace engine
