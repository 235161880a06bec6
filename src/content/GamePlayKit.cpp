// The character kit's part of the level scene: the status display on both playable characters
// (setting it up loads the player's saved stats), the minimap on the scene's minimap object, and
// the floating-number template for experience and ice popups.
#include "content/GamePlayScene.h"
#include "kit/FloatingNumber.h"
#include "kit/Minimap.h"
#include "kit/StatusCanvas.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/World.h"
#include "status/StatusC.h"
#include "survival/GamePlay.h"

namespace aq {
namespace {

const Prefab* PopUp() {
    static const Prefab* popup =
        Prefab::Register("FloatingNumber", [](GameObject& root) { root.AddComponent<FloatingNumber>(); });
    return popup;
}

void AddKit(GamePlayBuild& b) {
    for (GameObject* who : {&b.player, &b.cub}) {
        if (!who->GetComponent<StatusCanvas>()) who->AddComponent<StatusCanvas>();
        if (auto* st = who->GetComponent<StatusC>(); st && !st->Popup) st->Popup = PopUp();
    }
    if (auto* survival = b.player.GetComponent<GamePlay>(); survival && !survival->PopUpsPrefab)
        survival->PopUpsPrefab = PopUp();
    if (GameObject* map = b.world.Find("Minimap"); map && !map->GetComponent<Minimap>()) {
        auto& m = map->AddComponent<Minimap>();
        m.target = &b.player.transform();
    }
}

const bool registered = (RegisterGamePlayExtra(20, AddKit), true);

}  // namespace
}  // namespace aq
