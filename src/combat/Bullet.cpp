/*
 * Schedules its own removal at start, then steps forward once per frame by a distance that is not
 * scaled by frame time.
 */
#include "combat/Bullet.h"

#include "platform/engine/World.h"
#include "platform/physics/Collider.h"

namespace aq {

AQ_REGISTER(Bullet) {}

void Bullet::Start() {
    world().Destroy(&gameObject(), kLife);
}

void Bullet::Update() {
    transform().Translate(Vec3(0, 0, kStep), Space::Self);
}

void Bullet::OnTriggerEnter(Collider& other) {
    if (other.gameObject().name != "Cube") return;
    world().Destroy(&other.gameObject());
    world().Destroy(&gameObject());
}

}  // namespace aq
