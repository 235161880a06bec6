/*
 * Passes a trigger volume tagged CheckPoint to the counter's own CheckPoint when this object
 * enters it; without a counter nothing happens.
 */
#include "survival/CheckPointReach.h"

#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"
#include "survival/GamePlay.h"

namespace aq {

AQ_REGISTER(CheckPointReach) {
    r.field("counter", &CheckPointReach::counter);
}

void CheckPointReach::OnTriggerEnter(Collider& other) {
    if (counter && other.gameObject().CompareTag("CheckPoint")) counter->CheckPoint(other);
}

}  // namespace aq
