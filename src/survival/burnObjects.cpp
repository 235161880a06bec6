/*
 * When an object tagged CanBurn enters the trigger, places the fire prefab at its position and
 * leaves the entering collider solid instead of a trigger.
 */
#include "survival/burnObjects.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"

namespace aq {

AQ_REGISTER(burnObjects) {
    r.field("firePrefab", &burnObjects::firePrefab);
}

void burnObjects::OnTriggerEnter(Collider& other) {
    if (other.gameObject().tag() != "CanBurn") return;
    if (firePrefab) world().Instantiate(*firePrefab, other.transform().position());
    other.isTrigger = false;
}

}  // namespace aq
