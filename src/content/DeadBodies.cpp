/*
 * Builds the eatable bodies: both prefabs share one recipe, a trigger volume tagged DeathBody with
 * a timer, and differ only in name.
 */
#include "content/DeadBodies.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "status/DestroyObjectC.h"

namespace aq {

namespace {

void Build(GameObject& root) {
    root.setTag("DeathBody");
    auto& volume = root.AddComponent<BoxCollider>();
    volume.isTrigger = true;
    volume.size = {1.5f, 1, 1.5f};
    auto& rb = root.AddComponent<Rigidbody>();
    // Kinematic and without gravity, so the body rests where it was put.
    rb.isKinematic = true;
    rb.useGravity = false;
    root.AddComponent<DestroyObjectC>().duration = DeadBodies::kSeconds;
}

}  // namespace

// The function static registers the prefab on the first call; later calls return the same pointer.
const Prefab* DeadBodies::Plain() {
    static const Prefab* body = Prefab::Register("DeadBody", Build);
    return body;
}

const Prefab* DeadBodies::Hare() {
    static const Prefab* body = Prefab::Register("HareBody", Build);
    return body;
}

}  // namespace aq
