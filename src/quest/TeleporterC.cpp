/*
 * Moves the player to another scene on touching a trigger: the trigger passes the visitor to
 * Enter, which checks it and leaves the spawn point's name in its status before ChangeMap loads
 * the scene.
 */
#include "quest/TeleporterC.h"

#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "quest/GlobalConditionC.h"
#include "status/StatusC.h"

namespace aq {

AQ_REGISTER(TeleporterC) {
    r.field("teleportToMap", &TeleporterC::teleportToMap);
    r.field("spawnPointName", &TeleporterC::spawnPointName);
    r.field("allowMountEnter", &TeleporterC::allowMountEnter);
    r.method("ChangeMap", &TeleporterC::ChangeMap);
}

void TeleporterC::OnTriggerEnter(Collider& other) {
    Enter(other.gameObject());
}

void TeleporterC::Enter(GameObject& other) {
    if (!other.CompareTag("Player")) return;
    // With allowMountEnter off, a frozen player is turned away; with it on, the freeze flag is
    // ignored.
    if (!allowMountEnter && GlobalConditionC::freezePlayer) return;
    // The collider may sit on a child of the character that carries the status.
    if (StatusC* s = other.GetComponentInParent<StatusC>()) s->spawnPointName = spawnPointName;
    ChangeMap();
}

void TeleporterC::ChangeMap() {
    World& w = world();
    for (GameObject* mount : w.FindGameObjectsWithTag("Mount"))
        mount->SendMessage("DestroySelf");
    w.LoadScene(teleportToMap);
}

}  // namespace aq
