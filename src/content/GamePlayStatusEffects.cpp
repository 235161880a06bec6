// What poison, silence, stun and web look like on the playable characters and the animals
// already in the level; the spawned ones get theirs from their templates.
#include "content/CreatureBars.h"
#include "content/GamePlayPieces.h"
#include "content/StatusLooks.h"
#include "platform/engine/World.h"
#include "status/StatusC.h"

namespace aq {
namespace {

void Equip(GameObject& o) {
    if (auto* s = o.GetComponent<StatusC>()) {
        StatusLooks::Equip(*s, CreatureBars::HeightOf(o));
    }
    for (Transform* t : o.transform().children())
        Equip(t->gameObject());
}

}  // namespace

void BuildStatusEffects(GamePlayBuild& b) {
    for (GameObject* o : {b.player, b.cub, b.wildAnimals, b.companions})
        if (o) Equip(*o);
    for (const Ref<GameObject>& row : b.questRows)
        if (row) Equip(*row);
}

}  // namespace aq
