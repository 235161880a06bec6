/*
 * Start launches a routine that waits DeactiveTime and then deactivates the object, which is kept
 * rather than destroyed.
 */
#include "status/DeactivateAfterTime.h"

#include "platform/engine/GameObject.h"

namespace aq {

AQ_REGISTER(DeactivateAfterTime) {
    r.field("DeactiveTime", &DeactivateAfterTime::DeactiveTime);
}

void DeactivateAfterTime::Start() {
    StartRoutine(HideLater());
}

Routine DeactivateAfterTime::HideLater() {
    co_await Wait(DeactiveTime);
    gameObject().SetActive(false);
}

}  // namespace aq
