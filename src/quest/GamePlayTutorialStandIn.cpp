/*
 * Stores the tutorial as seen and then loads the Loading scene, with the setting written before
 * the change.
 */
#include "quest/GamePlayTutorialStandIn.h"

#include "core/SavedSettings.h"
#include "platform/engine/World.h"

namespace aq {

AQ_REGISTER(GamePlayTutorialStandIn) {
    r.method("Skip", &GamePlayTutorialStandIn::Skip);
}

void GamePlayTutorialStandIn::Skip() {
    SavedSettings::Set(world(), keys::Tutorial, 1);
    world().LoadScene("Loading");
}

}  // namespace aq
