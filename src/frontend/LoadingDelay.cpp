/*
 * Start launches a routine that waits and then loads sceneToLoad. The banner follows enabling and
 * disabling instead, so it also comes down when the scene goes away.
 */
#include "frontend/LoadingDelay.h"

#include "platform/engine/World.h"
#include "platform/services/Services.h"

namespace aq {

AQ_REGISTER(LoadingDelay) {
    r.field("sceneToLoad", &LoadingDelay::sceneToLoad);
    r.field("delay", &LoadingDelay::delay);
}

void LoadingDelay::OnEnable() {
    if (Services* s = world().services()) s->ads().ShowBanner(kBannerPlacement);
}

void LoadingDelay::OnDisable() {
    if (Services* s = world().services()) s->ads().HideBanner();
}

void LoadingDelay::Start() {
    StartRoutine(OpenLater());
}

Routine LoadingDelay::OpenLater() {
    co_await Wait(delay);
    world().LoadScene(sceneToLoad);
}

}  // namespace aq
