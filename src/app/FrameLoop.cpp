#include "app/FrameLoop.h"

#include "app/AdTicker.h"
#include "platform/engine/World.h"
#if __has_include("platform/services/Services.h")
#include "platform/services/Services.h"
#define AQ_HAVE_SERVICES 1
#endif

namespace aq {

FrameLoop::FrameLoop(World& world) : world_(world) {
    // Created once; it ticks the advertising service inside every frame.
    world_.system<AdTicker>();
}

bool FrameLoop::quitRequested() const {
#ifdef AQ_HAVE_SERVICES
    if (Services* s = world_.services()) return s->app().quitRequested();
#endif
    return false;
}

bool FrameLoop::Step() {
    if (quitRequested()) return false;
    world_.Step(kFrameSeconds);
    ++frames_;
    if (afterFrame) afterFrame();
    return true;
}

int64_t FrameLoop::Run(int64_t frames) {
    int64_t done = 0;
    while (done < frames && Step())
        ++done;
    return done;
}

}  // namespace aq
