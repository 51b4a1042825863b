/*
 * Runs each layer as its own state machine over one shared set of parameters. Tick takes the
 * layers in index order: it enters an entry state if there is none, follows at most one
 * transition, advances the time and samples the clip on the object. A later layer therefore
 * overwrites what an earlier one wrote to the same property, and a trigger consumed by an earlier
 * layer is already reset when a later one tests it.
 */
#include "engine/fx/Animator.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

// Grows the list on demand and treats a negative index as 0. Asking for layer 2 of an empty
// animator also creates layers 0 and 1, which Tick skips while they have no states. Growing may
// move the layers, so a reference from an earlier call must not be kept across this one.
Animator::Layer& Animator::LayerAt(int layer) {
    if (layer < 0) layer = 0;
    if (static_cast<size_t>(layer) >= layers_.size()) layers_.resize(layer + 1);
    return layers_[layer];
}

void Animator::AddState(const std::string& name, AnimationClip clip, float stateSpeed, int layer) {
    Layer& l = LayerAt(layer);
    if (clip.name.empty()) clip.name = name;
    l.states[name] = {std::move(clip), stateSpeed};
    // Set once: adding a name again replaces its state but not the layer's entry choice.
    if (l.firstState.empty()) l.firstState = name;
}

void Animator::AddTransition(Transition transition) { transitions_.push_back(std::move(transition)); }

void Animator::AddTransition(const std::string& from, const std::string& to,
                             std::vector<Condition> conditions, float exitTime, int layer) {
    transitions_.push_back({from, to, std::move(conditions), exitTime, layer});
}

void Animator::SetDefaultState(const std::string& name, int layer) { LayerAt(layer).defaultState = name; }

bool Animator::HasState(const std::string& name, int layer) const {
    return layer >= 0 && static_cast<size_t>(layer) < layers_.size() && layers_[layer].states.count(name) > 0;
}

/* PARAMETERS */

void Animator::SetFloat(const std::string& n, float v) { parameters_[n] = {ParameterType::Float, v}; }
void Animator::SetInteger(const std::string& n, int v) {
    // A float holds whole numbers exactly up to 16777216; larger ones may be rounded.
    parameters_[n] = {ParameterType::Int, static_cast<float>(v)};
}
void Animator::SetBool(const std::string& n, bool v) {
    parameters_[n] = {ParameterType::Bool, v ? 1.0f : 0.0f};
}
void Animator::SetTrigger(const std::string& n) { parameters_[n] = {ParameterType::Trigger, 1.0f}; }
void Animator::ResetTrigger(const std::string& n) { parameters_[n] = {ParameterType::Trigger, 0.0f}; }

float Animator::GetFloat(const std::string& n) const {
    auto it = parameters_.find(n);
    return it == parameters_.end() ? 0.0f : it->second.value;
}
int Animator::GetInteger(const std::string& n) const { return static_cast<int>(std::lround(GetFloat(n))); }
bool Animator::GetBool(const std::string& n) const { return GetFloat(n) != 0.0f; }

bool Animator::Holds(const Condition& c) const {
    // A parameter never set reads 0, so IfNot holds for it, and so does Less with a positive
    // threshold.
    float v = GetFloat(c.parameter);
    switch (c.mode) {
        case Condition::Mode::If:
            return v != 0;
        case Condition::Mode::IfNot:
            return v == 0;
        case Condition::Mode::Greater:
            return v > c.threshold;
        case Condition::Mode::Less:
            return v < c.threshold;
        case Condition::Mode::Equals:
            return v == c.threshold;
        case Condition::Mode::NotEqual:
            return v != c.threshold;
    }
    return false;
}

/* PLAYING */

void Animator::Enter(Layer& layer, const std::string& state, float normalizedTime) {
    layer.current = state;
    layer.normalizedTime = normalizedTime;
    Apply(layer);
}

void Animator::Apply(Layer& layer) {
    auto it = layer.states.find(layer.current);
    if (it == layer.states.end() || !it->second.clip.sample) return;
    const AnimationClip& clip = it->second.clip;
    float t = layer.normalizedTime;
    // Play accepts any start time, so both ends are handled: a loop turns 2.5 into 0.5 and -0.25
    // into 0.75, while other clips are clamped to 0..1.
    if (clip.loop)
        t = t - std::floor(t);
    else
        t = std::min(1.0f, std::max(0.0f, t));
    clip.sample(*gameObject(), t);
}

void Animator::Play(const std::string& state, int layer, float normalizedTime) {
    if (layer < 0) {
        for (size_t i = 0; i < layers_.size(); ++i)
            if (layers_[i].states.count(state)) layer = static_cast<int>(i);
        if (layer < 0) {
            Log::Warning("Animator on " + gameObject()->name + ": no state " + state);
            return;
        }
    }
    Layer& l = LayerAt(layer);
    if (!l.states.count(state)) {
        Log::Warning("Animator on " + gameObject()->name + ": no state " + state);
        return;
    }
    // kKeepTime has to become a real time before Enter, since taking the fraction of an infinity
    // gives NaN.
    if (std::isinf(normalizedTime) && normalizedTime < 0)
        normalizedTime = l.current == state ? l.normalizedTime : 0.0f;
    Enter(l, state, normalizedTime);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    if (layer < 0 || static_cast<size_t>(layer) >= layers_.size()) return info;
    const Layer& l = layers_[layer];
    auto it = l.states.find(l.current);
    if (it == l.states.end()) return info;
    info.name = l.current;
    info.normalizedTime = l.normalizedTime;
    info.length = it->second.clip.length;
    info.loop = it->second.clip.loop;
    return info;
}

void Animator::OnEnable() {
    for (Layer& l : layers_) {
        // A layer that already has a state resumes where it was when the component is enabled
        // again.
        if (!l.current.empty()) continue;
        std::string entry = !l.defaultState.empty() ? l.defaultState : l.firstState;
        if (!entry.empty()) Enter(l, entry, 0);
    }
}

void Animator::Update() { Tick(unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

void Animator::Tick(float dt) {
    for (size_t i = 0; i < layers_.size(); ++i) {
        Layer& l = layers_[i];
        if (l.current.empty()) {  // states added after it was enabled
            std::string entry = !l.defaultState.empty() ? l.defaultState : l.firstState;
            if (entry.empty()) continue;
            Enter(l, entry, 0);
        }
        // Transitions first, so a trigger set this frame shows this frame.
        for (const Transition& tr : transitions_) {
            // Skipping a transition into the current state keeps a from-any transition from
            // restarting its own target on every tick.
            if (tr.layer != static_cast<int>(i) || (!tr.from.empty() && tr.from != l.current) ||
                tr.to == l.current)
                continue;
            // Time counts whole plays, so an exitTime of 0.9 holds back a looping state only
            // during its first play.
            if (tr.exitTime >= 0 && l.normalizedTime < tr.exitTime) continue;
            bool all = true;
            for (const Condition& c : tr.conditions) all = all && Holds(c);
            // The target is checked before the triggers are reset, so a transition to an unknown
            // state does not use them up.
            if (!all || !l.states.count(tr.to)) continue;
            for (const Condition& c : tr.conditions)
                if (auto p = parameters_.find(c.parameter);
                    p != parameters_.end() && p->second.type == ParameterType::Trigger)
                    p->second.value = 0;
            // Set directly instead of through Enter, because Apply below samples the new state
            // after this tick's time is added. The first match in the order added wins.
            l.current = tr.to;
            l.normalizedTime = 0;
            break;
        }
        const State& s = l.states[l.current];
        // A length of zero or less counts as one second, which avoids dividing by zero. With dt
        // 0.1, state speed 2 and length 0.5, the time advances by 0.4.
        float length = s.clip.length > 0 ? s.clip.length : 1.0f;
        l.normalizedTime += dt * speed * s.speed / length;
        Apply(l);
    }
}

}  // namespace engine
