#pragma once
// Tweens: a value driven from where it is to a target over a duration along an easing curve.
//
//   Tween::LocalMoveY(window.transform(), 0, 0.3f).SetEase(Ease::OutExpo);
//   Tween::Fade(backdrop, 1, 0.3f);                       // an Image's colour alpha
//   auto t = Tween::Value(0, 1, 2, [&](float v) { ... }).SetUnscaled().OnComplete([] { ... });
//   t.Kill();                                             // stops it where it is
//
// Every tween is advanced once per frame by the hidden TweenRunner component (a persistent object
// "[Tweens]" created with the first tween; its Update runs on scaled time, or unscaled time for
// tweens with SetUnscaled). The start value is read when the tween starts (after its delay), so a
// tween created right after setting a value starts from that value. A tween on an object or
// component is killed (without completing) once that target is destroyed. The default ease is
// OutQuad. Handles are cheap to copy; an empty handle ignores every call.
#include <functional>
#include <memory>

#include "engine/core/Math.h"
#include "engine/fx/Ease.h"

namespace engine {

class CanvasGroup;
class GameObject;
class Graphic;
class Object;
class RectTransform;
class Transform;
struct TweenCore;

class Tween {
  public:
    Tween() = default;

    /* MOVE (world or local; one axis or all) */
    static Tween Move(Transform& t, Vec3 to, float duration);
    static Tween MoveX(Transform& t, float to, float duration);
    static Tween MoveY(Transform& t, float to, float duration);
    static Tween MoveZ(Transform& t, float to, float duration);
    static Tween LocalMove(Transform& t, Vec3 to, float duration);
    static Tween LocalMoveX(Transform& t, float to, float duration);
    static Tween LocalMoveY(Transform& t, float to, float duration);
    static Tween LocalMoveZ(Transform& t, float to, float duration);
    static Tween AnchorPos(RectTransform& rt, Vec2 to, float duration);  // anchoredPosition

    /* SCALE AND ROTATION */
    static Tween Scale(Transform& t, Vec3 to, float duration);  // local scale
    static Tween Scale(Transform& t, float to, float duration) { return Scale(t, Vec3(to), duration); }
    static Tween LocalRotate(Transform& t, Vec3 toEulerDegrees, float duration);

    /* SHAKE: random offsets vibrato times a second, up to strength per axis, back to rest at the end */
    static Tween ShakePosition(Transform& t, float duration, Vec3 strength, int vibrato = 10,
                               bool fadeOut = true);
    static Tween ShakeScale(Transform& t, float duration, Vec3 strength, int vibrato = 10,
                            bool fadeOut = true);

    /* FADES */
    static Tween Fade(Graphic& g, float toAlpha, float duration);          // colour alpha
    static Tween FadeRendered(Graphic& g, float toAlpha, float duration);  // rendered alpha (SetAlpha)
    static Tween Fade(CanvasGroup& group, float toAlpha, float duration);  // the group's alpha

    /* VALUES */
    static Tween Float(std::function<float()> getter, std::function<void(float)> setter, float to,
                       float duration);
    static Tween Value(float from, float to, float duration, std::function<void(float)> onValue);
    static Tween Delay(float seconds, std::function<void()> then);  // a timer

    /* SETTINGS (chainable, before or while it runs) */
    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    Tween& SetUnscaled(bool unscaled = true);       // advance on unscaled time (runs at time scale 0)
    Tween& SetLoops(int loops, bool yoyo = false);  // -1: forever; yoyo: every other loop backwards
    Tween& SetTarget(Object* target);               // killed when the target is destroyed
    Tween& OnComplete(std::function<void()> callback);

    /* CONTROL */
    void Kill(bool complete = false);  // complete: jump to the end and run OnComplete
    bool IsActive() const;             // neither finished nor killed
    float elapsedFraction() const;     // 0..1 of the current loop
    explicit operator bool() const { return IsActive(); }

    /* ALL TWEENS */
    static int KillAll(const Object* target, bool complete = false);  // every tween on that target
    static void UpdateAll(float deltaTime, float unscaledDeltaTime);  // the runner's step
    static size_t activeCount();
    static void Clear();  // drops every tween (tests)

    static Tween Make(Object* target, std::function<void()> start, std::function<void(float)> apply,
                      float duration);

  private:
    explicit Tween(std::shared_ptr<TweenCore> core) : core_(std::move(core)) {}
    std::shared_ptr<TweenCore> core_;
};

}  // namespace engine
