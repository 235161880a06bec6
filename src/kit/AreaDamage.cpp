/*
 * Start launches a routine that waits, pulses and finally destroys the object. Each pulse gathers
 * the colliders in range, reduces them to characters and lets the BulletDamage beside it deal the
 * blow.
 */
#include "kit/AreaDamage.h"

#include <algorithm>
#include <vector>

#include "kit/BulletDamage.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "status/StatusC.h"

namespace aq {

AQ_REGISTER(AreaDamage) {
    r.field("radius", &AreaDamage::radius);
    r.field("pulses", &AreaDamage::pulses);
    r.field("interval", &AreaDamage::interval);
    r.field("delay", &AreaDamage::delay);
    r.field("destroyAtEnd", &AreaDamage::destroyAtEnd);
    r.field("hits", &AreaDamage::hits);
    r.method("Pulse", &AreaDamage::Pulse);
}

void AreaDamage::Start() {
    StartRoutine(Run());
}

Routine AreaDamage::Run() {
    if (delay > 0) co_await Wait(delay);
    for (int i = 0; i < pulses; ++i) {
        Pulse();
        // The wait falls only between pulses: with delay 1, interval 0.5 and three pulses, blows
        // land at about 1, 1.5 and 2 seconds, and the object ends without a further wait.
        if (i + 1 < pulses) co_await Wait(interval);
    }
    if (destroyAtEnd) world().Destroy(&gameObject());
}

int AreaDamage::Pulse() {
    BulletDamage* damage = GetComponent<BulletDamage>();
    if (!damage) {
        log().Write("Please assign Bullet Damage to " + gameObject().name);
        return 0;
    }
    std::vector<Handle> struck;  // a character with several colliders is hit once
    int n = 0;
    for (Collider* c : Physics::OverlapSphere(world(), transform().position(), radius)) {
        StatusC* st = BulletDamage::StatusOf(c->gameObject());
        if (!st) continue;
        Handle key = st->gameObject().handle();
        if (std::find(struck.begin(), struck.end(), key) != struck.end()) continue;
        struck.push_back(key);
        // Deal is used because Hit remembers its targets and would let only the first pulse
        // through. A returned miss text counts here too.
        if (!damage->Deal(c->gameObject()).empty()) ++n;
    }
    hits += n;
    return n;
}

}  // namespace aq
