/*
 * Implements the enabled switch and forwards routines, delayed calls and shared services to the
 * world. The per-frame hooks start with all tick bits set, and a base version clears its own bit
 * the first time it runs. An override that calls its base version therefore clears the bit as
 * well.
 */
#include "platform/engine/Behaviour.h"

#include "platform/engine/World.h"

namespace aq {

AQ_REGISTER(Behaviour) {
    r.field("enabled", &Behaviour::enabled_, &Behaviour::setEnabled);
}

// The base hooks mean "this class has no such per-frame work": the world stops ticking it.
void Behaviour::FixedUpdate() {
    ticks_ &= static_cast<uint8_t>(~kFixed);
}
void Behaviour::Update() {
    ticks_ &= static_cast<uint8_t>(~kUpdate);
}
void Behaviour::LateUpdate() {
    ticks_ &= static_cast<uint8_t>(~kLate);
}
void Behaviour::OnGUI() {
    ticks_ &= static_cast<uint8_t>(~kGui);
}
// Likewise for trigger stays, which the physics then stops delivering to this behaviour.
void Behaviour::OnTriggerStay(Collider&) {
    hearsStay_ = false;
}

void Behaviour::setEnabled(bool on) {
    // Setting the same value again does nothing. On a real change the flag is stored first, so
    // isActiveAndEnabled already gives the new answer during RefreshLive.
    if (enabled_ == on) return;
    enabled_ = on;
    world().RefreshLive(*this);
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && gameObject().activeInHierarchy();
}

RoutineId Behaviour::StartRoutine(Routine routine) {
    return world().StartRoutine(*this, std::move(routine));
}
void Behaviour::StopRoutine(RoutineId id) {
    world().StopRoutine(*this, id);
}
void Behaviour::StopAllRoutines() {
    world().StopAllRoutines(*this);
}

void Behaviour::Invoke(const std::string& method, float delay) {
    // An interval of -1 marks a single call; InvokeRepeating passes a real interval through the
    // same function.
    world().Invoke(*this, method, delay, -1);
}
void Behaviour::InvokeRepeating(const std::string& method, float delay, float interval) {
    world().Invoke(*this, method, delay, interval);
}
void Behaviour::CancelInvoke() {
    // A null name cancels every pending call of this behaviour, where the overload below passes
    // one name.
    world().CancelInvoke(*this, nullptr);
}
void Behaviour::CancelInvoke(const std::string& method) {
    world().CancelInvoke(*this, &method);
}
bool Behaviour::IsInvoking(const std::string& method) const {
    return world().IsInvoking(*this, method);
}

Random& Behaviour::random() const {
    return world().random;
}
DevLog& Behaviour::log() const {
    return world().log;
}
Input& Behaviour::input() const {
    return world().input();
}

}  // namespace aq
