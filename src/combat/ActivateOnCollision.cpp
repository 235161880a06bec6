/*
 * Shows part of a piece of scenery while an object tagged Player is inside its trigger sphere.
 * Start either sizes the sphere or disables it for one quest. Entering draws a count into x and
 * activates that many objects from the front of the list; leaving deactivates them and hides their
 * minimap markers.
 */
#include "combat/ActivateOnCollision.h"

#include "kit/MinimapMarker.h"
#include "platform/engine/World.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"
#include "quest/QuestManager.h"

namespace aq {

AQ_REGISTER(ActivateOnCollision) {
    r.field("Objects", &ActivateOnCollision::Objects);
    r.field("activeDistance", &ActivateOnCollision::activeDistance);
    r.field("stopCollision", &ActivateOnCollision::stopCollision);
    r.field("dontWorkInLevel", &ActivateOnCollision::dontWorkInLevel);
    r.field("x", &ActivateOnCollision::x);
}

SphereCollider* ActivateOnCollision::sphere() const {
    return GetComponent<SphereCollider>();
}

void ActivateOnCollision::Start() {
    SphereCollider* s = sphere();
    QuestManager* q = QuestManager::ins.get();
    // Decided once, at Start: a later change of currentQuest does not switch the sphere back on
    // here.
    if (stopCollision && q && q->currentQuest == dontWorkInLevel) {
        if (s) s->setEnabled(false);
        return;
    }
    if (s) s->radius = activeDistance;
}

void ActivateOnCollision::OnTriggerStay(Collider& other) {
    // Ignoring the pair stops the physics from reporting this body to the sphere on every step it
    // stays inside.
    if (other.gameObject().CompareTag("Player")) return;
    // Only the player keeps waking the scenery.
    if (SphereCollider* s = sphere()) Physics::IgnoreCollision(*s, other);
}

void ActivateOnCollision::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    const int n = static_cast<int>(Objects.size());
    x = n == 1 ? 1 : random().RangeInt(1, n - 1);
    log().Write(gameObject().name);
    // The i < n test covers an empty list, where x may still be 1 or more.
    for (int i = 0; i < x && i < n; ++i)
        if (const auto& o = Objects[static_cast<size_t>(i)]) o->gameObject().SetActive(true);
}

void ActivateOnCollision::OnTriggerExit(Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    // Walks the whole list, not just the first x, so an object switched on elsewhere is hidden
    // too.
    for (const auto& o : Objects) {
        if (!o || !o->gameObject().activeSelf()) continue;
        GameObject& shown = o->gameObject();
        shown.SetActive(false);
        if (auto* m = shown.GetComponent<MinimapMarker>())
            m->Hide();
        else if (auto* child = shown.GetComponentInChildren<MinimapMarker>(true))
            child->Hide();
    }
}

}  // namespace aq
