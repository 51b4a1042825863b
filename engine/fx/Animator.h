#pragma once
// A state machine of procedural clips on its object: named states, each playing an AnimationClip
// at a speed; parameters (float, int, bool, trigger) that transitions test; layers that play side by
// side. Advanced in Update on scaled time (unscaledTime = true: real time).
//
//   anim->AddState("Idle", {"Idle", AnimationClip::Bob(rest, {0, 5, 0}), 2.0f, true});
//   anim->AddState("FadeInOut", {"FadeInOut", AnimationClip::FadeInOut(), 0.5f, false});
//   anim->AddTransition("Idle", "FadeInOut", {{"Flash", Condition::If}});   // on trigger "Flash"
//   anim->Play("FadeInOut", -1, 0);           // restart from its beginning
//
// Normalized time counts plays: 0 at the start, 1 at the end of the first play, 2.5 halfway
// through a looping state's third play. Past 1 a non-looping state holds its last frame.
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/fx/AnimationClip.h"

namespace engine {

struct AnimatorStateInfo {
    std::string name;  // empty when the layer has no state
    float normalizedTime = 0;
    float length = 0;  // seconds of one play at speed 1
    bool loop = false;
    bool IsName(const std::string& n) const { return name == n; }
};

class Animator : public Component {
  public:
    enum class ParameterType { Float, Int, Bool, Trigger };
    struct Condition {
        enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
        std::string parameter;
        Mode mode = Mode::If;  // If: bool true or trigger set; IfNot: bool false
        float threshold = 0;
    };
    struct Transition {
        std::string from;  // empty: from any state
        std::string to;
        std::vector<Condition> conditions;  // all must hold; triggers used are consumed
        float exitTime = -1;                // >= 0: only once the state's normalized time reached it
        int layer = 0;
    };

    /* SETTINGS */
    float speed = 1;  // multiplies every state's speed
    bool unscaledTime = false;

    /* BUILDING */
    void AddState(const std::string& name, AnimationClip clip, float stateSpeed = 1, int layer = 0);
    void AddTransition(Transition transition);
    void AddTransition(const std::string& from, const std::string& to, std::vector<Condition> conditions,
                       float exitTime = -1, int layer = 0);
    void SetDefaultState(const std::string& name,
                         int layer = 0);  // entered when enabled (else the first added)
    bool HasState(const std::string& name, int layer = 0) const;

    /* PARAMETERS (an unknown name is created on first set) */
    void SetFloat(const std::string& name, float value);
    void SetInteger(const std::string& name, int value);
    void SetBool(const std::string& name, bool value);
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    float GetFloat(const std::string& name) const;
    int GetInteger(const std::string& name) const;
    bool GetBool(const std::string& name) const;  // a trigger reads true while set

    /* PLAYING */
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();
    void Play(const std::string& state, int layer = -1, float normalizedTime = kKeepTime);
    // layer -1: the first layer with that state. normalizedTime: where to start; kKeepTime keeps a
    // playing state where it is and starts any other at 0. Applies the clip at once.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
    std::string GetCurrentStateName(int layer = 0) const { return GetCurrentAnimatorStateInfo(layer).name; }
    float GetCurrentNormalizedTime(int layer = 0) const {
        return GetCurrentAnimatorStateInfo(layer).normalizedTime;
    }
    int layerCount() const { return static_cast<int>(layers_.size()); }
    void Tick(float deltaSeconds);  // one Update step of the given length

    /* LIFECYCLE */
    void OnEnable() override;
    void Update() override;

  private:
    struct State {
        AnimationClip clip;
        float speed = 1;
    };
    struct Layer {
        std::map<std::string, State> states;
        std::string firstState, defaultState, current;
        float normalizedTime = 0;
    };
    struct Parameter {
        ParameterType type = ParameterType::Float;
        float value = 0;
    };
    Layer& LayerAt(int layer);
    void Enter(Layer& layer, const std::string& state, float normalizedTime);
    void Apply(Layer& layer);
    bool Holds(const Condition& c) const;

    std::vector<Layer> layers_;
    std::vector<Transition> transitions_;
    std::map<std::string, Parameter> parameters_;
};

}  // namespace engine
