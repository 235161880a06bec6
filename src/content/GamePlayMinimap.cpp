#include "content/GamePlayPieces.h"
#include "content/LevelObjects.h"
#include "kit/Minimap.h"
#include "platform/engine/World.h"
#include "quest/QuestManager.h"
#include "quest/TargetGuide.h"

namespace aq {

void BuildMinimap(GamePlayBuild& b) {
    GameObject& map = level::Make(b.world, "Minimap");
    auto& m = map.AddComponent<Minimap>();
    m.target = &b.player->transform();
    m.panel = b.mapPanel;          // hidden with the minimap panel
    m.screenPosition = {20, 160};  // on the panel, below the health overlay
    // The hunted animals' marks on the map and the arrow to the row's nearest target.
    map.AddComponent<TargetGuide>();
    b.wireQuestManager.push_back([map = &map](QuestManager& q) { q.mapScript = map; });
}

}  // namespace aq
