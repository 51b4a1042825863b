/*
 * Keeps one registered runner component alive across scene loads and has it pass both frame times
 * to Tween::UpdateAll.
 */
#include "engine/fx/TweenRunner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/fx/Tween.h"

namespace engine {
namespace {
Ref<TweenRunner>& Live() {
    static Ref<TweenRunner> runner;
    return runner;
}
}  // namespace

void TweenRunner::Ensure() {
    // A runner already being destroyed counts as missing, so a tween made during teardown gets a
    // fresh one.
    if (TweenRunner* r = Live().get(); r && !r->destroying() && !r->gameObject()->destroying()) return;
    GameObject* object = GameObject::Create("[Tweens]");
    DontDestroyOnLoad(object);
    Live() = object->AddComponent<TweenRunner>();
}

void TweenRunner::Update() {
    // Only the registered runner steps; a second one would advance every tween twice per frame.
    if (Live().get() != this) return;
    Tween::UpdateAll(Time::deltaTime(), Time::unscaledDeltaTime());
}

void TweenRunner::OnDestroy() {
    if (Live().get() == this) Live() = nullptr;
}

}  // namespace engine
