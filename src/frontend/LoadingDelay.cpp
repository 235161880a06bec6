#include "frontend/LoadingDelay.h"

#include "platform/engine/World.h"

namespace aq {

AQ_REGISTER(LoadingDelay) {
    r.field("sceneToLoad", &LoadingDelay::sceneToLoad);
    r.field("delay", &LoadingDelay::delay);
}

void LoadingDelay::Start() {
    StartRoutine(OpenLater());
}

Routine LoadingDelay::OpenLater() {
    co_await Wait(delay);
    world().LoadScene(sceneToLoad);
}

}  // namespace aq
