#include "app/AdTicker.h"

#include "platform/engine/World.h"
#if __has_include("platform/services/Services.h")
#include "platform/services/Services.h"
#define AQ_HAVE_SERVICES 1
#endif

namespace aq {

void AdTicker::BeforeUpdate() {
#ifdef AQ_HAVE_SERVICES
    // Unscaled: a video counts down in a paused game too.
    if (Services* s = world_.services()) s->ads().Tick(world_.time.unscaledDeltaTime);
#endif
}

}  // namespace aq
