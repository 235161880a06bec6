// The level offers videos (revival, double reward, attack charges): one object keeps one loaded.
#include "content/GamePlayPieces.h"
#include "content/LevelObjects.h"
#include "frontend/LoadRewarded.h"
#include "platform/engine/World.h"

namespace aq {

void BuildVideoUpkeep(GamePlayBuild& b) {
    level::Make(b.world, "LoadRewarded").AddComponent<LoadRewarded>();
}

}  // namespace aq
