/*
 * Tests one shared event counter against a threshold and, once it is reached, spawns, enables,
 * deletes or only messages an object. Start and Update both lead to CheckCondition, each behind
 * its own switch, and it can also be called by name through reflection. The counters and flags are
 * static, so a change made through one copy is seen by the others until ResetShared clears them.
 */
#include "quest/GlobalConditionC.h"

#include "platform/engine/SharedState.h"
#include "platform/engine/World.h"

namespace aq {

namespace {
// Shared with every copy of the class, and back to its first value in each new world.
[[maybe_unused]] const bool kSharedStateReset = SharedState::Register(&GlobalConditionC::ResetShared);
}  // namespace

AQ_REGISTER(GlobalConditionC) {
    r.field("eventId", &GlobalConditionC::eventId);
    r.field("conditionValue", &GlobalConditionC::conditionValue);
    r.field("targetObject", &GlobalConditionC::targetObject);
    r.field("targetTemplate", &GlobalConditionC::targetTemplate);
    r.field("eventAction", &GlobalConditionC::eventAction);
    r.field("sendMsgTo", &GlobalConditionC::sendMsgTo);
    r.field("keepUpdate", &GlobalConditionC::keepUpdate);
    r.field("checkFromStart", &GlobalConditionC::checkFromStart);
    r.field("destroyWhenPass", &GlobalConditionC::destroyWhenPass);
    // These properties go through lambdas because the flags are static members, with one value
    // behind every copy's property.
    r.property(
        "freezeAll", [](const GlobalConditionC&) { return GlobalConditionC::freezeAll; },
        [](GlobalConditionC&, bool v) { GlobalConditionC::freezeAll = v; });
    r.property(
        "freezePlayer", [](const GlobalConditionC&) { return GlobalConditionC::freezePlayer; },
        [](GlobalConditionC&, bool v) { GlobalConditionC::freezePlayer = v; });
    r.property(
        "interacting", [](const GlobalConditionC&) { return GlobalConditionC::interacting; },
        [](GlobalConditionC&, bool v) { GlobalConditionC::interacting = v; });
    r.property(
        "playerId", [](const GlobalConditionC&) { return GlobalConditionC::playerId; },
        [](GlobalConditionC&, int v) { GlobalConditionC::playerId = v; });
    r.method("CheckCondition", &GlobalConditionC::CheckCondition);
}

void GlobalConditionC::ResetShared() {
    eventVar.fill(0);
    freezeAll = false;
    freezePlayer = false;
    interacting = false;
    playerId = 0;
}

void GlobalConditionC::Start() {
    if (checkFromStart) CheckCondition();
}

// With keepUpdate on and destroyWhenPass off, a passed condition repeats its action on each
// update.
void GlobalConditionC::Update() {
    if (keepUpdate) CheckCondition();
}

void GlobalConditionC::CheckCondition() {
    if (eventId < 0 || eventId >= kEventCount) {
        // Outside the counters: never passes, rather than read past them.
        return;
    }
    // The test is at-least, so a counter that jumps past the value still passes: with
    // conditionValue 3, a count of 5 acts and 2 does not.
    if (eventVar[static_cast<size_t>(eventId)] < conditionValue) return;
    World& w = world();
    switch (eventAction) {
        case EvAction::Spawn:
            if (targetTemplate) {
                GameObject& copy =
                    w.Instantiate(*targetTemplate, transform().position(), transform().rotation());
                if (!sendMsgTo.empty()) copy.SendMessage(sendMsgTo);
            }
            break;
        case EvAction::Enable:
            if (targetObject) {
                targetObject->SetActive(true);
                if (!sendMsgTo.empty()) targetObject->SendMessage(sendMsgTo);
            }
            break;
        case EvAction::Delete:
            if (targetObject) w.Destroy(targetObject.get());
            break;
        // None still sends the message; it just leaves the target's active state alone.
        case EvAction::None:
            if (targetObject && !sendMsgTo.empty()) targetObject->SendMessage(sendMsgTo);
            break;
    }
    // Runs even when the action found no target, and removes the object carrying this condition,
    // not the target.
    if (destroyWhenPass) w.Destroy(&gameObject());
}

}  // namespace aq
