#pragma once

#include <cstdint>

namespace aq {

// Clock values of the current frame, owned by the world.
struct Time {
    double time = 0;          // scaled seconds since the world started
    double unscaledTime = 0;  // real seconds (the frame loop's own clock)
    float deltaTime = 0;      // scaled duration of this frame
    float unscaledDeltaTime = 0;
    float smoothDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;
    float maximumDeltaTime = 1.0f / 3.0f;  // a long stall does not run dozens of fixed steps
    int64_t frameCount = 0;
    bool inFixedStep = false;
};

}  // namespace aq
