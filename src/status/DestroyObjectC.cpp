#include "status/DestroyObjectC.h"

#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

namespace aq {

AQ_REGISTER(DestroyObjectC) {
    r.field("duration", &DestroyObjectC::duration);
    r.field("DestroyEffect", &DestroyObjectC::DestroyEffect);
}

void DestroyObjectC::Start() {
    GameObject& go = gameObject();
    if (DestroyEffect) {
        StartRoutine(WithEffect());
    } else if (go.CompareTag("DeathBody") && go.GetComponent<Rigidbody>()) {
        StartRoutine(DropBody());
    } else {
        world().Destroy(&go, duration);
    }
}

Routine DestroyObjectC::WithEffect() {
    // The effect keeps its template's own rotation.
    GameObject& effect = world().Instantiate(*DestroyEffect);
    effect.transform().setPosition(transform().position());
    co_await Wait(3);
    if (auto* box = GetComponent<BoxCollider>()) box->setEnabled(false);
    world().Destroy(&gameObject(), 3);
}

Routine DestroyObjectC::DropBody() {
    co_await Wait(duration);
    // The routine dies with the object, so reaching here means the body still exists. It is no
    // longer offered for eating (a dropped body), but it lies where it fell until it is removed:
    // with gravity and no solid collider it would sink through the ground in plain view.
    if (auto* body = GetComponent<Rigidbody>()) {
        body->isKinematic = true;
        body->useGravity = true;
    }
    world().Destroy(&gameObject(), 5);
}

}  // namespace aq
