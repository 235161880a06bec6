/*
 * Runs a state machine driven by named parameters. Setters store parameter values as floats; once
 * a frame LateUpdate calls Advance, which moves the current state's time on, sends the events
 * passed on the way, then tests the transitions against the parameters. Play, CrossFade and a
 * chosen transition all end in Enter, which swaps the current and previous state and restarts the
 * state and blend clocks. States and transitions sit in deques, so references handed out stay
 * valid while more are appended.
 */
#include "platform/anim/Animator.h"

#include <cmath>

#include "platform/engine/World.h"

namespace aq {

AQ_REGISTER(Animator) {
    r.field("speed", &Animator::speed);
    r.field("acceptUnknownStates", &Animator::acceptUnknownStates);
    r.field("defaultState", &Animator::defaultState);
    r.property(
        "currentState", [](const Animator& a) { return a.currentState(); }, nullptr);
    r.property(
        "stateTime", [](const Animator& a) { return a.stateTime(); }, nullptr);
    r.method("SetBool", &Animator::SetBool);
    r.method("SetFloat", &Animator::SetFloat);
    r.method("SetInteger", &Animator::SetInteger);
    r.method("SetTrigger", &Animator::SetTrigger);
    r.method("ResetTrigger", &Animator::ResetTrigger);
    r.method("Play", &Animator::Play);
    r.method("CrossFade", &Animator::CrossFade);
    // The parameter getters test for an empty argument list before reading args[0]; a call with no
    // argument answers like an unset parameter, false or 0.
    r.method("GetBool", {TypeKind::String}, [](Animator& a, std::span<const Value> args) {
        return std::string(!args.empty() && a.GetBool(detail::ToText(args[0])) ? "true" : "false");
    });
    r.method("GetFloat", {TypeKind::String}, [](Animator& a, std::span<const Value> args) {
        return detail::ResultText(args.empty() ? 0.0f : a.GetFloat(detail::ToText(args[0])));
    });
    r.method("GetInteger", {TypeKind::String}, [](Animator& a, std::span<const Value> args) {
        return detail::ResultText(args.empty() ? 0 : a.GetInteger(detail::ToText(args[0])));
    });
    r.method("IsInState", {TypeKind::String}, [](Animator& a, std::span<const Value> args) {
        return std::string(!args.empty() && a.IsInState(detail::ToText(args[0])) ? "true" : "false");
    });
}

AnimatorStateInfo& Animator::AddState(std::string name, float length, bool loop) {
    // Adding a name again updates the length and loop flag in place, so the state's speed and
    // events survive and names stay unique.
    if (AnimatorStateInfo* s = StateInfo(name)) {
        s->length = std::max(0.0f, length);
        s->loop = loop;
        return *s;
    }
    states_.push_back(AnimatorStateInfo{std::move(name), std::max(0.0f, length), loop, 1.0f, {}});
    return states_.back();
}

bool Animator::HasState(std::string_view name) const {
    return StateInfo(name) != nullptr;
}

float Animator::StateLength(std::string_view name) const {
    const AnimatorStateInfo* info = StateInfo(name);
    return info ? info->length : 0.0f;
}

AnimatorStateInfo* Animator::StateInfo(std::string_view name) {
    for (AnimatorStateInfo& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

const AnimatorStateInfo* Animator::StateInfo(std::string_view name) const {
    for (const AnimatorStateInfo& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

bool Animator::AddStateEvent(std::string_view state, float normalizedTime, std::string method, Value arg) {
    if (method.empty()) return false;
    AnimatorStateInfo* s = StateInfo(state);
    if (!s) return false;
    // The position is clamped to the state, so 1.5 is stored as 1 and fires at the end.
    s->events.push_back({math::Clamp01(normalizedTime), std::move(method), std::move(arg)});
    return true;
}

// Neither state name is checked here. Transitions are tested in the order they were added, so an
// earlier one wins when several pass. The caller sets exit time and duration through the returned
// reference.
AnimatorTransition& Animator::AddTransition(std::string from, std::string to,
                                            std::vector<AnimatorCondition> conditions) {
    AnimatorTransition t;
    t.from = std::move(from);
    t.to = std::move(to);
    t.conditions = std::move(conditions);
    transitions_.push_back(std::move(t));
    return transitions_.back();
}

AnimatorTransition& Animator::AddAnyStateTransition(std::string to,
                                                    std::vector<AnimatorCondition> conditions) {
    return AddTransition({}, std::move(to), std::move(conditions));
}

void Animator::AddParameter(std::string name, AnimatorParameterType type, float defaultValue) {
    Parameter& p = Ensure(std::move(name), type);
    // Ensure leaves an existing parameter's type alone, so it is assigned here: declaring a
    // parameter overrides the type an earlier setter gave it.
    p.type = type;
    p.value = defaultValue;
}

Animator::Parameter* Animator::Find(std::string_view name) {
    for (Parameter& p : parameters_)
        if (p.name == name) return &p;
    return nullptr;
}

const Animator::Parameter* Animator::Find(std::string_view name) const {
    for (const Parameter& p : parameters_)
        if (p.name == name) return &p;
    return nullptr;
}

// The type counts only for a new parameter. The reference points into a vector, so use it before
// another parameter is added.
Animator::Parameter& Animator::Ensure(std::string name, AnimatorParameterType type) {
    if (Parameter* p = Find(name)) return *p;
    parameters_.push_back(Parameter{std::move(name), type, 0});
    return parameters_.back();
}

namespace {
// Stores a value the way the parameter's own type holds it.
float AsType(AnimatorParameterType type, float v) {
    switch (type) {
        case AnimatorParameterType::Float:
            return v;
        case AnimatorParameterType::Int:
            return std::trunc(v);
        case AnimatorParameterType::Bool:
        case AnimatorParameterType::Trigger:
            return v != 0 ? 1.0f : 0.0f;
    }
    return v;
}
}  // namespace

void Animator::SetBool(std::string name, bool value) {
    Parameter& p = Ensure(std::move(name), AnimatorParameterType::Bool);
    p.value = AsType(p.type, value ? 1.0f : 0.0f);
}

void Animator::SetFloat(std::string name, float value) {
    Parameter& p = Ensure(std::move(name), AnimatorParameterType::Float);
    // The parameter's own type decides how the value is held, not the setter: 2.7 written to an
    // Int is kept as 2, to a Bool as 1.
    p.value = AsType(p.type, value);
}

void Animator::SetInteger(std::string name, int value) {
    Parameter& p = Ensure(std::move(name), AnimatorParameterType::Int);
    p.value = AsType(p.type, static_cast<float>(value));
}

void Animator::SetTrigger(std::string name) {
    Ensure(std::move(name), AnimatorParameterType::Trigger).value = 1;
}

void Animator::ResetTrigger(std::string name) {
    // The type check keeps a bool or number of the same name from being zeroed.
    if (Parameter* p = Find(name); p && p->type == AnimatorParameterType::Trigger) p->value = 0;
}

bool Animator::GetBool(std::string_view name) const {
    const Parameter* p = Find(name);
    return p && p->value != 0;
}

float Animator::GetFloat(std::string_view name) const {
    const Parameter* p = Find(name);
    return p ? p->value : 0;
}

int Animator::GetInteger(std::string_view name) const {
    const Parameter* p = Find(name);
    return p ? static_cast<int>(p->value) : 0;
}

bool Animator::IsTriggerSet(std::string_view name) const {
    const Parameter* p = Find(name);
    return p && p->type == AnimatorParameterType::Trigger && p->value != 0;
}

bool Animator::HasParameter(std::string_view name) const {
    return Find(name) != nullptr;
}

// A refused name returns before anything is changed, so the current state plays on. Entering the
// state that is already current restarts it, with itself as the previous state.
bool Animator::Enter(std::string name, float duration) {
    if (!HasState(name)) {
        if (!acceptUnknownStates) {
            world().log.Write("Animator on " + gameObject().name + ": no state " + name);
            return false;
        }
        AddState(name);
    }
    previous_ = current_;
    current_ = std::move(name);
    stateTime_ = 0;
    // Tells the next advance that events at time 0 are due.
    entered_ = true;
    blendTime_ = 0;
    // The first state has nothing to blend from, so its duration is 0 and blend() gives 1 at once.
    blendDuration_ = previous_.empty() ? 0 : std::max(0.0f, duration);
    return true;
}

bool Animator::Play(std::string name) {
    return Enter(std::move(name), 0);
}

bool Animator::CrossFade(std::string name, float duration) {
    return Enter(std::move(name), duration);
}

float Animator::normalizedTime() const {
    const AnimatorStateInfo* s = StateInfo(current_);
    // Time in a looping state is not wrapped, so this passes 1: 2.5 seconds into a 1 second loop
    // gives 2.5. A state of zero length stays at 0.
    return s && s->length > 0 ? stateTime_ / s->length : 0;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (layer < 0) return;
    if (static_cast<size_t>(layer) >= layerWeights_.size())
        layerWeights_.resize(static_cast<size_t>(layer) + 1, 0.0f);
    layerWeights_[static_cast<size_t>(layer)] = math::Clamp01(weight);
}

float Animator::GetLayerWeight(int layer) const {
    return layer >= 0 && static_cast<size_t>(layer) < layerWeights_.size()
               ? layerWeights_[static_cast<size_t>(layer)]
               : 0.0f;
}

bool Animator::Passes(const AnimatorTransition& t) const {
    // Since looping time keeps growing, an exit time of 1 stays satisfied from the end of the
    // first loop on.
    if (t.hasExitTime && normalizedTime() < t.exitTime) return false;
    for (const AnimatorCondition& c : t.conditions) {
        const Parameter* p = Find(c.parameter);
        // A parameter nobody set reads as 0, so IfNot passes on it, as does Less with a positive
        // threshold.
        const float v = p ? p->value : 0;
        bool ok = false;
        switch (c.mode) {
            case AnimatorCondition::Mode::If:
                ok = v != 0;
                break;
            case AnimatorCondition::Mode::IfNot:
                ok = v == 0;
                break;
            case AnimatorCondition::Mode::Greater:
                ok = v > c.threshold;
                break;
            case AnimatorCondition::Mode::Less:
                ok = v < c.threshold;
                break;
            case AnimatorCondition::Mode::Equals:
                ok = v == c.threshold;
                break;
            case AnimatorCondition::Mode::NotEqual:
                ok = v != c.threshold;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

void Animator::Take(const AnimatorTransition& t) {
    // Clears the triggers this transition names, whatever the condition's mode; left set, they
    // could drive another transition on the next advance. Other triggers stay set.
    for (const AnimatorCondition& c : t.conditions)
        if (Parameter* p = Find(c.parameter); p && p->type == AnimatorParameterType::Trigger) p->value = 0;
    Enter(t.to, t.duration);
}

void Animator::Advance(float dt) {
    if (current_.empty()) return;
    const float step = dt * speed;
    // Leaving here keeps entered_ set, so events at time 0 wait for the first advance that moves
    // time.
    if (step <= 0) return;  // paused: nothing moves, no trigger is consumed
    const AnimatorStateInfo* s = StateInfo(current_);
    const float from = stateTime_;
    stateTime_ += step * (s ? s->speed : 1.0f);
    // Holding at the length keeps normalizedTime at 1, and an event at the end fires once, because
    // later advances start from that same time.
    if (s && !s->loop && s->length > 0) stateTime_ = std::min(stateTime_, s->length);
    // The blend ignores the state's own speed: with dt 0.1, animator speed 2 and state speed 0.5,
    // the state moves 0.1 and the blend 0.2.
    blendTime_ += step;
    // Events go out before transitions are tested, so those reached in this step are sent even if
    // the state is left now.
    if (s && !s->events.empty()) FireEvents(from, stateTime_);
    entered_ = false;
    // Transitions from any state first, then from the current one; the first that passes wins.
    for (int pass = 0; pass < 2; ++pass)
        for (const AnimatorTransition& t : transitions_) {
            const bool fromAny = t.from.empty();
            if ((pass == 0) != fromAny) continue;
            if (!fromAny && t.from != current_) continue;
            // Without this, an any-state transition on a bool that stays true would restart its
            // target on each advance.
            if (fromAny && t.to == current_) continue;
            if (!Passes(t)) continue;
            const AnimatorTransition chosen = t;  // Enter may add a state; keep a copy
            Take(chosen);
            return;
        }
}

void Animator::FireEvents(float from, float to) {
    const AnimatorStateInfo* s = StateInfo(current_);
    if (!s) return;
    // Calls go out in the order the events were added, with repeats of one event together, not
    // sorted by time.
    std::vector<std::pair<std::string, Value>> due;
    const float len = s->length;
    for (const AnimatorStateInfo::Event& e : s->events) {
        const float at = e.normalizedTime * len;
        // The range tests below leave out `from`, so an event at 0 would be missed on entry
        // without this flag.
        if (entered_ && at == 0) due.emplace_back(e.method, e.arg);
        // Zero length must take this branch: the loop below steps by the length and would never
        // end.
        if (!s->loop || len <= 0) {
            if (at > from && at <= to) due.emplace_back(e.method, e.arg);
            continue;
        }
        // Walks the event's repeats. With length 2 and an event at 0.25, t runs 0.5, 2.5, 4.5; a
        // step from 2.3 to 2.6 fires the one at 2.5, and a long step can fire several. An event at
        // 0 starts from the length, as its first firing belongs to the entry check.
        for (float t = at > 0 ? at : len; t <= to; t += len)
            if (t > from) due.emplace_back(e.method, e.arg);
    }
    // The state list may change from a handler; `due` holds copies.
    for (const auto& [method, arg] : due)
        gameObject().SendMessage(method, arg);
}

void Animator::OnEnable() {
    // Enabling the object again resumes the state where it was.
    if (!current_.empty()) return;
    // With no default and no states, nothing is entered and Advance does nothing until a state is
    // played.
    if (!defaultState.empty())
        Play(defaultState);
    else if (!states_.empty())
        Play(states_.front().name);
}

void Animator::LateUpdate() {
    Advance(time().deltaTime);
}

}  // namespace aq
