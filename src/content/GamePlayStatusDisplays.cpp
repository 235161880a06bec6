// The character kit's status display on both playable characters (setting it up loads the
// player's saved stats), and the floating-number template for experience and ice pop-ups.
#include "content/GamePlayPieces.h"
#include "kit/FloatingNumber.h"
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

}  // namespace

void BuildStatusDisplays(GamePlayBuild& b) {
    for (GameObject* who : {b.player, b.cub}) {
        who->AddComponent<StatusCanvas>();
        who->GetComponent<StatusC>()->Popup = PopUp();
    }
    b.player->GetComponent<GamePlay>()->PopUpsPrefab = PopUp();
}

}  // namespace aq
