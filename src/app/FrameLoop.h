#pragma once

#include <cstdint>
#include <functional>

namespace aq {

class World;

// Steps a world at a fixed 1/60 s of unscaled time per frame, as fast as the CPU allows, until
// the game asks to quit. The window hooks its drawing in after each frame.
class FrameLoop {
  public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    explicit FrameLoop(World& world);

    // One frame. False (and nothing run) once the game has asked to quit or the window closed.
    bool Step();
    // Up to `frames` frames; returns how many ran.
    int64_t Run(int64_t frames);

    bool quitRequested() const;
    int64_t framesRun() const { return frames_; }

    // Called before every frame (the window feeds its events here); false stops the loop, as
    // when the player closes the window.
    std::function<bool()> beforeFrame;
    // Called after every frame (the window presents here).
    std::function<void()> afterFrame;

  private:
    World& world_;
    int64_t frames_ = 0;
    bool closed_ = false;
};

}  // namespace aq
