/*
 * Sets the orientation every frame, and counts interval down to request a rewarded video when none
 * is available.
 */
#include "frontend/LoadRewarded.h"

#include "platform/engine/Screen.h"
#include "platform/engine/World.h"
#include "platform/services/Services.h"

namespace aq {

AQ_REGISTER(LoadRewarded) {
    r.field("interval", &LoadRewarded::interval);
}

void LoadRewarded::Update() {
    world().system<Screen>().orientation = ScreenOrientation::LandscapeLeft;
    if (interval > 0) {
        interval -= time().deltaTime;
        return;
    }
    // Restarted before the services test, so a world without services also waits a full interval
    // between tries.
    interval = kInterval;
    Services* s = world().services();
    if (!s) return;
    AdService& ads = s->ads();
    if (!ads.IsRewardedVideoAvailable(AdService::kRewardedPlacement))
        ads.LoadRewardedVideo(AdService::kRewardedPlacement);
}

}  // namespace aq
