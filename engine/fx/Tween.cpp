/*
 * Runs tweens from one shared list of reference-counted TweenCore records, with each Tween handle
 * pointing at one record. The factories build a pair of closures, one that captures the starting
 * value and one that writes the blended value, and Make registers them. UpdateAll then takes each
 * record through its delay, start, cycles and completion, and erases the finished ones after the
 * pass. Nothing is applied when a tween is created, so settings chained on the returned handle are
 * in place before its first step.
 */
#include "engine/fx/Tween.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/fx/TweenRunner.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

struct TweenCore {
    Ref<Object> target;
    // Tells a tween that never had a target from one whose target has been destroyed, since
    // target.get() gives null in both cases.
    bool hasTarget = false;
    float duration = 0;
    float delayLeft = 0;
    float elapsed = 0;
    Ease ease = Ease::OutQuad;
    bool unscaled = false;
    int loops = 1;
    bool yoyo = false;
    bool started = false;
    bool finished = false;  // completed or killed
    float fraction = 0;     // of the current loop
    std::function<void()> start;
    std::function<void(float)> apply;  // eased progress 0..1
    std::function<void()> onComplete;

    bool TargetLost() const { return hasTarget && !target.get(); }
    // Runs the start closure at most once. UpdateAll calls it once the delay is over, and Complete
    // calls it too, so a tween killed with completion during its delay still captures its starting
    // value before the final one is applied.
    void Start() {
        if (started) return;
        started = true;
        if (start) start();
    }
    void Apply(float t) {
        // The fraction is kept before easing, so elapsedFraction reports progress in time and not
        // the eased value.
        fraction = t;
        if (apply) apply(Easing::Evaluate(ease, t));
    }
    void Complete() {
        Start();
        // An even number of yoyo loops ends where it began: 2 loops finish at 0, 3 loops at 1. An
        // endless yoyo that is completed by Kill finishes at 1.
        bool backwards = yoyo && loops > 0 && loops % 2 == 0;
        Apply(backwards ? 0.0f : 1.0f);
        // Set before the callback runs, so a Kill on this tween from inside its own onComplete
        // returns early and cannot complete it twice.
        finished = true;
        if (onComplete) {
            auto callback = onComplete;  // a callback may start or kill tweens
            callback();
        }
    }
};

namespace {

std::vector<std::shared_ptr<TweenCore>>& All() {
    static std::vector<std::shared_ptr<TweenCore>> tweens;
    return tweens;
}

// The counter starts from a fixed value and wraps as unsigned arithmetic, so successive shakes
// differ while the same order of shakes gets the same seeds in every run.
uint32_t NextShakeSeed() {
    static uint32_t counter = 0x9e3779b9u;
    counter = counter * 1664525u + 1013904223u;
    return counter;
}

// Offsets of a shake: a random point per step, shrinking towards the end when fadeOut, 0 at both ends.
std::function<Vec3(float)> ShakePath(float duration, Vec3 strength, int vibrato, bool fadeOut) {
    // At least two steps, so there is always one random point between the two zero ends. A vibrato
    // of 10 over 0.5 seconds gives 5 steps and 6 points.
    int steps = std::max(2, static_cast<int>(std::lround(std::max(1, vibrato) * duration)));
    std::mt19937 random(NextShakeSeed());
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    auto points = std::make_shared<std::vector<Vec3>>();
    points->push_back(Vec3(0));
    for (int i = 1; i < steps; ++i) {
        // With 5 steps the factor falls from 0.8 at the first random point to 0.2 at the last.
        float decay = fadeOut ? 1.0f - static_cast<float>(i) / steps : 1.0f;
        points->push_back(Vec3(unit(random), unit(random), unit(random)) * strength * decay);
    }
    points->push_back(Vec3(0));
    return [points, steps](float t) {
        float at = std::clamp(t, 0.0f, 1.0f) * steps;
        // Capped so that i + 1 stays a valid index. With 5 steps, t = 0.5 gives 2.5, halfway
        // between points 2 and 3, while t = 1 gives i = 4 and a blend of 1, which is exactly the
        // closing zero.
        int i = std::min(steps - 1, static_cast<int>(at));
        return glm::mix((*points)[i], (*points)[i + 1], at - i);
    };
}

// Shared by all the moves; an axis of -1 moves all three components, 0 to 2 only that one. The
// starting point sits in a shared_ptr because the start closure writes it and the apply closure
// reads it, and each closure holds its own copies of what it captures.
Tween MoveTween(Transform& t, bool local, int axis, Vec3 to, float duration) {
    auto from = std::make_shared<Vec3>();
    Transform* tr = &t;
    return Tween::Make(
        t.gameObject(), [=] { *from = local ? tr->localPosition() : tr->position(); },
        [=](float e) {
            // The position is read again at every step, so a single-axis move leaves the other two
            // axes to whatever else drives them; MoveX and MoveY can run together on one
            // transform.
            Vec3 now = local ? tr->localPosition() : tr->position();
            Vec3 v = glm::mix(*from, to, e);
            if (axis >= 0) {
                float value = v[axis];
                v = now;
                v[axis] = value;
            }
            if (local)
                tr->SetLocalPosition(v);
            else
                tr->SetPosition(v);
        },
        duration);
}

}  // namespace

Tween Tween::Make(Object* target, std::function<void()> start, std::function<void(float)> apply,
                  float duration) {
    TweenRunner::Ensure();
    auto core = std::make_shared<TweenCore>();
    if (target) {
        core->target = target;
        core->hasTarget = true;
    }
    // A negative duration becomes 0, which UpdateAll completes on the first step after any delay.
    core->duration = std::max(0.0f, duration);
    core->start = std::move(start);
    core->apply = std::move(apply);
    All().push_back(core);
    return Tween(core);
}

/* MOVE */

Tween Tween::Move(Transform& t, Vec3 to, float d) { return MoveTween(t, false, -1, to, d); }
// Vec3(to) fills all three components, but only the chosen axis is used.
Tween Tween::MoveX(Transform& t, float to, float d) { return MoveTween(t, false, 0, Vec3(to), d); }
Tween Tween::MoveY(Transform& t, float to, float d) { return MoveTween(t, false, 1, Vec3(to), d); }
Tween Tween::MoveZ(Transform& t, float to, float d) { return MoveTween(t, false, 2, Vec3(to), d); }
Tween Tween::LocalMove(Transform& t, Vec3 to, float d) { return MoveTween(t, true, -1, to, d); }
Tween Tween::LocalMoveX(Transform& t, float to, float d) { return MoveTween(t, true, 0, Vec3(to), d); }
Tween Tween::LocalMoveY(Transform& t, float to, float d) { return MoveTween(t, true, 1, Vec3(to), d); }
Tween Tween::LocalMoveZ(Transform& t, float to, float d) { return MoveTween(t, true, 2, Vec3(to), d); }

Tween Tween::AnchorPos(RectTransform& rt, Vec2 to, float duration) {
    auto from = std::make_shared<Vec2>();
    RectTransform* r = &rt;
    return Make(
        &rt, [=] { *from = r->anchoredPosition(); },
        [=](float e) { r->SetAnchoredPosition(glm::mix(*from, to, e)); }, duration);
}

/* SCALE AND ROTATION */

Tween Tween::Scale(Transform& t, Vec3 to, float duration) {
    auto from = std::make_shared<Vec3>();
    Transform* tr = &t;
    return Make(
        t.gameObject(), [=] { *from = tr->localScale(); },
        [=](float e) { tr->SetLocalScale(glm::mix(*from, to, e)); }, duration);
}

Tween Tween::LocalRotate(Transform& t, Vec3 to, float duration) {
    auto from = std::make_shared<Vec3>();
    Transform* tr = &t;
    return Make(
        t.gameObject(), [=] { *from = tr->localEulerAngles(); },
        [=](float e) { tr->SetLocalEulerAngles(glm::mix(*from, to, e)); }, duration);
}

/* SHAKE */

Tween Tween::ShakePosition(Transform& t, float duration, Vec3 strength, int vibrato, bool fadeOut) {
    auto rest = std::make_shared<Vec3>();
    // The path is drawn once, at creation, and holds offsets only; the rest value they are added
    // to is read when the tween starts. Linear easing keeps the steps evenly spaced in time.
    auto path = ShakePath(duration, strength, vibrato, fadeOut);
    Transform* tr = &t;
    return Make(
               t.gameObject(), [=] { *rest = tr->localPosition(); },
               [=](float e) { tr->SetLocalPosition(*rest + path(e)); }, duration)
        .SetEase(Ease::Linear);
}

Tween Tween::ShakeScale(Transform& t, float duration, Vec3 strength, int vibrato, bool fadeOut) {
    auto rest = std::make_shared<Vec3>();
    auto path = ShakePath(duration, strength, vibrato, fadeOut);
    Transform* tr = &t;
    return Make(
               t.gameObject(), [=] { *rest = tr->localScale(); },
               [=](float e) { tr->SetLocalScale(*rest + path(e)); }, duration)
        .SetEase(Ease::Linear);
}

/* FADES */

Tween Tween::Fade(Graphic& g, float to, float duration) {
    auto from = std::make_shared<float>();
    Graphic* graphic = &g;
    return Make(
        &g, [=] { *from = graphic->color.a; }, [=](float e) { graphic->color.a = *from + (to - *from) * e; },
        duration);
}

Tween Tween::FadeRendered(Graphic& g, float to, float duration) {
    auto from = std::make_shared<float>();
    Graphic* graphic = &g;
    return Make(
        &g, [=] { *from = graphic->renderedAlpha; },
        [=](float e) { graphic->renderedAlpha = *from + (to - *from) * e; }, duration);
}

Tween Tween::Fade(CanvasGroup& group, float to, float duration) {
    auto from = std::make_shared<float>();
    CanvasGroup* g = &group;
    return Make(
        &group, [=] { *from = g->alpha; }, [=](float e) { g->alpha = *from + (to - *from) * e; }, duration);
}

/* VALUES */

Tween Tween::Float(std::function<float()> getter, std::function<void(float)> setter, float to,
                   float duration) {
    auto from = std::make_shared<float>();
    return Make(
        nullptr, [=] { *from = getter ? getter() : 0.0f; },
        [=](float e) {
            if (setter) setter(*from + (to - *from) * e);
        },
        duration);
}

Tween Tween::Value(float from, float to, float duration, std::function<void(float)> onValue) {
    return Make(
        nullptr, nullptr,
        [=](float e) {
            if (onValue) onValue(from + (to - from) * e);
        },
        duration);
}

Tween Tween::Delay(float seconds, std::function<void()> then) {
    // With no closures to run, only the duration counts down, and the work is done by the
    // completion callback.
    return Make(nullptr, nullptr, nullptr, seconds).SetEase(Ease::Linear).OnComplete(std::move(then));
}

/* SETTINGS */

Tween& Tween::SetEase(Ease ease) {
    if (core_) core_->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // Ignored once the tween has started, because its starting value has already been captured.
    if (core_ && !core_->started) core_->delayLeft = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    if (core_) core_->unscaled = unscaled;
    return *this;
}

Tween& Tween::SetLoops(int loops, bool yoyo) {
    if (core_) {
        // Zero is treated as a single run; a negative count never meets the end test in UpdateAll,
        // so the tween repeats until killed.
        core_->loops = loops == 0 ? 1 : loops;
        core_->yoyo = yoyo;
    }
    return *this;
}

Tween& Tween::SetTarget(Object* target) {
    if (core_) {
        // Changes only whose destruction ends the tween and what KillAll matches; the closures go
        // on driving the object they were made with.
        core_->target = target;
        core_->hasTarget = target != nullptr;
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (core_) core_->onComplete = std::move(callback);
    return *this;
}

/* CONTROL */

void Tween::Kill(bool complete) {
    if (!core_ || core_->finished) return;
    // A lost target skips completion, since the apply closure would write through a pointer to a
    // destroyed object.
    if (complete && !core_->TargetLost()) core_->Complete();
    core_->finished = true;
}

bool Tween::IsActive() const { return core_ && !core_->finished && !core_->TargetLost(); }

float Tween::elapsedFraction() const { return core_ ? core_->fraction : 0.0f; }

int Tween::KillAll(const Object* target, bool complete) {
    int killed = 0;
    // Works on a copy of the list, because completion callbacks may add tweens to the real one.
    // Matching is by exact object: transform tweens are registered under the GameObject, fades and
    // AnchorPos under the component itself.
    auto tweens = All();
    for (auto& core : tweens) {
        if (core->finished || !core->hasTarget || core->target.get() != target) continue;
        Tween(core).Kill(complete);
        ++killed;
    }
    return killed;
}

void Tween::UpdateAll(float deltaTime, float unscaledDeltaTime) {
    auto& all = All();
    size_t count = all.size();  // tweens made by callbacks start next frame
    // Indexed, with the size checked again each time, because a callback may grow the list and
    // move its storage, or empty it through Clear.
    for (size_t i = 0; i < count && i < all.size(); ++i) {
        // This copy of the pointer keeps the record alive even if a callback clears the list.
        std::shared_ptr<TweenCore> core = all[i];
        if (core->finished) continue;
        if (core->TargetLost()) {
            core->finished = true;
            continue;
        }
        float dt = core->unscaled ? unscaledDeltaTime : deltaTime;
        if (core->delayLeft > 0) {
            core->delayLeft -= dt;
            if (core->delayLeft > 0) continue;
            // Time left over from the delay goes to the tween: with 0.03 left and a step of 0.1,
            // it starts 0.07 in.
            dt = -core->delayLeft;
            core->delayLeft = 0;
        }
        core->Start();
        core->elapsed += dt;
        if (core->duration <= 0) {
            core->Complete();
            continue;
        }
        float cycles = core->elapsed / core->duration;
        if (core->loops > 0 && cycles >= core->loops) {
            core->Complete();
            continue;
        }
        // The whole part is the loop index and the rest is the position within it. With a duration
        // of 2 and 6.5 elapsed, cycles is 3.25, so t is 0.25 in loop 3, and yoyo turns that odd
        // loop round to 0.75.
        int cycle = static_cast<int>(cycles);
        float t = cycles - cycle;
        if (core->yoyo && cycle % 2 == 1) t = 1 - t;
        core->Apply(t);
    }
    all.erase(std::remove_if(all.begin(), all.end(), [](auto& c) { return c->finished; }), all.end());
}

size_t Tween::activeCount() {
    size_t n = 0;
    // Finished or orphaned tweens can stay in the list until the next UpdateAll, so they are left
    // out here.
    for (auto& c : All()) n += c->finished || c->TargetLost() ? 0 : 1;
    return n;
}

void Tween::Clear() { All().clear(); }

}  // namespace engine
