#pragma once

#include <algorithm>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Reflection.h"

namespace aq {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

// A condition of a transition on one parameter.
struct AnimatorCondition {
    enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
    std::string parameter;
    Mode mode = Mode::If;
    float threshold = 0;
};

struct AnimatorTransition {
    std::string from;  // empty: from any state
    std::string to;
    std::vector<AnimatorCondition> conditions;
    // Taken only once the state has played this far (normalized time; 1 = its end).
    bool hasExitTime = false;
    float exitTime = 1.0f;
    float duration = 0.1f;  // blend time into the next state, seconds
};

struct AnimatorStateInfo {
    std::string name;
    float length = 1.0f;
    bool loop = true;
    float speed = 1.0f;
    // Operations called by name on the animated object when the state passes a point of its
    // play (normalized time, 0..1; 0 fires on entering the state).
    struct Event {
        float normalizedTime = 0;
        std::string method;
        Value arg;
    };
    std::vector<Event> events;
};

// A state machine over named states with bool, float, int and trigger parameters. It holds the
// state only (what plays, for how long, the blend from the previous state); drawing is the
// renderer's. It advances in LateUpdate with the scaled frame time times `speed`; each advance
// takes at most one transition, and a trigger that a taken transition used is consumed.
//
// Parameters are created by the first Set of a name (typed by that setter); reading a parameter
// nobody set gives false / 0. Playing a state nobody added adds it (1 second, looping) when
// `acceptUnknownStates` is set, so a character built without a full state table still shows
// which pose it is in; otherwise the call is refused with a line in the developer log.
class Animator : public Behaviour {
    AQ_CLASS(Animator, Behaviour)
  public:
    float speed = 1.0f;
    bool acceptUnknownStates = true;
    // The state entered when the object is first enabled; the first added state when empty.
    std::string defaultState;

    AnimatorStateInfo& AddState(std::string name, float length = 1.0f, bool loop = true);
    bool HasState(std::string_view name) const;
    // Seconds the state lasts at speed 1; 0 for a state the animator does not have.
    float StateLength(std::string_view name) const;
    bool AddStateEvent(std::string_view state, float normalizedTime, std::string method, Value arg = {});
    AnimatorTransition& AddTransition(std::string from, std::string to,
                                      std::vector<AnimatorCondition> conditions = {});
    AnimatorTransition& AddAnyStateTransition(std::string to, std::vector<AnimatorCondition> conditions = {});
    void AddParameter(std::string name, AnimatorParameterType type, float defaultValue = 0);

    void SetBool(std::string name, bool value);
    void SetFloat(std::string name, float value);
    void SetInteger(std::string name, int value);
    void SetTrigger(std::string name);
    void ResetTrigger(std::string name);
    bool GetBool(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    // Set and not yet consumed.
    bool IsTriggerSet(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    // Jumps to the state and plays it from its start.
    bool Play(std::string name);
    // Moves to the state, blending from the current one over `duration` seconds.
    bool CrossFade(std::string name, float duration);

    const std::string& currentState() const { return current_; }
    bool IsInState(std::string_view name) const { return current_ == name; }
    float stateTime() const { return stateTime_; }
    float normalizedTime() const;
    // The state being blended out, and how far the blend into the current state is (1 when none).
    const std::string& previousState() const { return previous_; }
    float blend() const { return blendDuration_ > 0 ? std::min(1.0f, blendTime_ / blendDuration_) : 1.0f; }

    void SetLayerWeight(int layer, float weight);
    float GetLayerWeight(int layer) const;

    void Advance(float dt);

    void OnEnable() override;
    void LateUpdate() override;

  private:
    struct Parameter {
        std::string name;
        AnimatorParameterType type;
        float value = 0;
    };
    Parameter* Find(std::string_view name);
    const Parameter* Find(std::string_view name) const;
    Parameter& Ensure(std::string name, AnimatorParameterType type);
    AnimatorStateInfo* StateInfo(std::string_view name);
    const AnimatorStateInfo* StateInfo(std::string_view name) const;
    bool Passes(const AnimatorTransition& t) const;
    void Take(const AnimatorTransition& t);
    bool Enter(std::string name, float duration);

    void FireEvents(float from, float to);
    std::deque<AnimatorStateInfo> states_;
    bool entered_ =
        false;  // a state was entered since the last advance  // stable addresses while states are added
    std::deque<AnimatorTransition> transitions_;
    std::vector<Parameter> parameters_;
    std::vector<float> layerWeights_{1.0f};
    std::string current_, previous_;
    float stateTime_ = 0;
    float blendTime_ = 0, blendDuration_ = 0;
};

}  // namespace aq
