#include "status/DestroyObjectC.h"

#include "core/ByName.h"
#include "platform/engine/World.h"

namespace aq {

AQ_REGISTER(DestroyObjectC) {
    r.field("duration", &DestroyObjectC::duration);
    r.field("DestroyEffect", &DestroyObjectC::DestroyEffect);
}

void DestroyObjectC::Start() {
    GameObject& go = gameObject();
    if (DestroyEffect) {
        StartRoutine(WithEffect());
    } else if (go.CompareTag("DeathBody") && ByName::Find(go, "Rigidbody")) {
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
    ByName::SetEnabled(gameObject(), "BoxCollider", false);
    world().Destroy(&gameObject(), 3);
}

Routine DestroyObjectC::DropBody() {
    co_await Wait(duration);
    // The routine dies with the object, so reaching here means the body still exists.
    if (Component* body = ByName::Find(gameObject(), "Rigidbody")) {
        ByName::SetField(*body, "isKinematic", "false");
        ByName::SetField(*body, "useGravity", "true");
    }
    world().Destroy(&gameObject(), 5);
}

}  // namespace aq
