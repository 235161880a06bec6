#include "app/AdTicker.h"

#include "platform/engine/World.h"
#include "platform/services/Services.h"

namespace aq {

void AdTicker::BeforeUpdate() {
    // Unscaled: a video counts down in a paused game too.
    if (Services* s = world_.services()) s->ads().Tick(world_.time.unscaledDeltaTime);
}

}  // namespace aq
