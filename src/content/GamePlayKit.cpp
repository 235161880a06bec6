// The character kit's part of the level scene: ground for the characters' motors, the status
// display on both playable characters (setting it up loads the player's saved stats), the
// minimap on the scene's minimap object, and the floating-number template for experience and ice
// popups.
#include "content/GamePlayScene.h"
#include "kit/FloatingNumber.h"
#include "kit/Minimap.h"
#include "kit/StatusCanvas.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"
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
    // The characters' motors need ground under them: a terrain left without a collider gets a flat
    // one with its top at the terrain's height.
    if (GameObject* ground = b.world.Find("Terrain"); ground && !ground->GetComponent<Collider>())
        ground->AddComponent<BoxCollider>().center = {0, -0.5f, 0};
    for (GameObject* who : {&b.player, &b.cub}) {
        who->GetOrAddComponent<StatusCanvas>();
        if (auto* st = who->GetComponent<StatusC>(); st && !st->Popup) st->Popup = PopUp();
    }
    if (auto* survival = b.player.GetComponent<GamePlay>(); survival && !survival->PopUpsPrefab)
        survival->PopUpsPrefab = PopUp();
    if (GameObject* map = b.world.Find("Minimap"); map && !map->GetComponent<Minimap>()) {
        auto& m = map->AddComponent<Minimap>();
        m.target = &b.player.transform();
        m.panel = b.world.Find("Canvas/MapPanel");  // hidden with the minimap panel
    }
}

const bool registered = (RegisterGamePlayExtra(20, AddKit), true);

}  // namespace
}  // namespace aq
