/*
 * Hangs two hidden marks on an enemy as child objects, so that they move with it, and hands both
 * to its PatrolAI, which holds the pointers to them.
 */
#include "content/SuperAttackMarks.h"

#include "content/LevelObjects.h"
#include "kit/PatrolAI.h"
#include "platform/engine/World.h"

namespace aq {

void SuperAttackMarks::Add(GameObject& enemy, float height) {
    auto* ai = enemy.GetComponent<PatrolAI>();
    // An enemy without a PatrolAI gets no marks, since nothing would hold them.
    if (!ai) return;
    World& w = enemy.world();
    GameObject& marker = level::Make(w, "TargetMarker", &enemy, false);
    marker.transform().setLocalPosition({0, height + 0.9f, 0});
    // A red arrow pointing down at the animal.
    Visual& arrow = level::Look(marker, MeshKind::Cone, {1, 0.15f, 0.1f, 1});
    arrow.size = {0.7f, 0.8f, 0.7f};
    arrow.unlit = true;
    // The half turn about x is what points the cone's tip down.
    marker.transform().setLocalEulerAngles({180, 0, 0});
    GameObject& picked = level::Make(w, "PickedGlow", &enemy, false);
    Visual& ring = level::Look(picked, MeshKind::Cylinder, {1, 0.85f, 0.2f, 0.8f});
    ring.size = {2.2f, 0.06f, 2.2f};
    ring.center = {0, 0.05f, 0};
    ring.unlit = true;
    ai->Target = &marker;
    ai->SelectedParticles = &picked;
}

}  // namespace aq
