/*
 * Play, registered under that name for the scene, loads the scene called "Loading".
 */
#include "frontend/MainMenuPlaceholder.h"

#include "platform/engine/World.h"

namespace aq {

AQ_REGISTER(MainMenuPlaceholder) {
    r.method("Play", &MainMenuPlaceholder::Play);
}

void MainMenuPlaceholder::Play() {
    world().LoadScene("Loading");
}

}  // namespace aq
