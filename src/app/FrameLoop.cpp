/*
 * Runs the world frame by frame, with Step as the single path that Run and RunUntilQuit repeat. A
 * frame goes in this order: quit test, beforeFrame, step length, frameStep, world step,
 * afterFrame. Once beforeFrame returns false the loop stays closed, and later calls do nothing.
 */
#include "app/FrameLoop.h"

#include "app/AdTicker.h"
#include "platform/engine/World.h"
#include "platform/services/Services.h"

namespace aq {

FrameLoop::FrameLoop(World& world, Pace pace) : world_(world), pace_(pace), last_(Clock::now()) {
    // Created once; it ticks the advertising service inside every frame.
    world_.system<AdTicker>();
}

bool FrameLoop::quitRequested() const {
    if (closed_) return true;
    if (Services* s = world_.services()) return s->app().quitRequested();
    return false;
}

bool FrameLoop::Step() {
    if (quitRequested()) return false;
    if (beforeFrame && !beforeFrame()) {
        closed_ = true;
        return false;
    }
    const Clock::time_point now = Clock::now();
    float dt = pace_ == Pace::Fixed ? kFrameSeconds : std::chrono::duration<float>(now - last_).count();
    if (frameStep) dt = frameStep(dt);
    // Set to the frame's start, so the next real-time step also counts the time this frame takes.
    last_ = now;
    world_.Step(dt);
    lastStepSeconds_ = std::chrono::duration<double>(Clock::now() - now).count();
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

int64_t FrameLoop::RunUntilQuit() {
    int64_t done = 0;
    while (Step())
        ++done;
    return done;
}

}  // namespace aq
