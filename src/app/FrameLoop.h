#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace aq {

class World;

// The one outer loop every mode steps its world through. Fixed pace: 1/60 s of unscaled time
// per frame, as fast as the CPU allows (headless runs, the console, screenshots). Real time: each
// frame steps by the time since the previous one (the window a player plays in). Either way it
// runs until the game asks to quit; the window hooks its events and drawing in round each frame.
class FrameLoop {
  public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;
    enum class Pace { Fixed, RealTime };

    explicit FrameLoop(World& world, Pace pace = Pace::Fixed);

    // One frame. False (and nothing run) once the game has asked to quit or the window closed.
    bool Step();
    // Up to `frames` frames; returns how many ran.
    int64_t Run(int64_t frames);
    // Frames until the game quits or the window closes; returns how many ran.
    int64_t RunUntilQuit();

    bool quitRequested() const;
    int64_t framesRun() const { return frames_; }
    // Wall-clock seconds the last frame's world step took (what the window's statistics show).
    double lastStepSeconds() const { return lastStepSeconds_; }

    // Called before every frame (the window feeds its events here); false stops the loop, as
    // when the player closes the window.
    std::function<bool()> beforeFrame;
    // Called after every frame (the window presents here).
    std::function<void()> afterFrame;
    // Given each frame's step in seconds just before the world runs it; returns the step to run
    // (a recorder keeps it, a replay gives back the recorded one).
    std::function<float(float)> frameStep;

  private:
    using Clock = std::chrono::steady_clock;

    World& world_;
    Pace pace_;
    Clock::time_point last_;
    int64_t frames_ = 0;
    double lastStepSeconds_ = 0;
    bool closed_ = false;
};

}  // namespace aq
