/*
 * Turns collisions and trigger entries into one call, Bumped, which plays the sound picked by the
 * thing's name and shakes it. Things without a clip are neither remembered nor shaken.
 */
#include "frontend/BumpSounds.h"

#include <algorithm>

#include "frontend/ShakeObject.h"
#include "frontend/SoundManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

namespace aq {

AQ_REGISTER(BumpSounds) {
    r.field("quiet", &BumpSounds::quiet);
}

void BumpSounds::OnCollisionEnter(Collision& c) {
    if (c.gameObject) Bumped(*c.gameObject);
}

void BumpSounds::OnTriggerEnter(Collider& other) {
    Bumped(other.gameObject());
}

void BumpSounds::Bumped(GameObject& thing) {
    SoundManager* sounds = SoundManager::ins.get();
    if (!sounds || !sounds->ClipFor(thing.name)) return;
    const double now = world().time.time;
    // Old entries and destroyed things go first, so whatever is left is still quiet. With quiet at
    // 0.8, a bump at 10.0 mutes one at 10.5 but not one at 10.9; the muted bump does not renew the
    // time.
    std::erase_if(recent_, [&](const Recent& r) { return !r.thing || now - r.at >= quiet; });
    const Handle h = thing.handle();
    if (std::any_of(recent_.begin(), recent_.end(), [h](const Recent& r) { return r.thing.handle() == h; }))
        return;
    recent_.push_back({Ref<GameObject>(thing), now});
    sounds->PlaySound(thing.name);
    if (auto* shake = thing.GetComponent<ShakeObject>()) shake->Shake();
}

}  // namespace aq
