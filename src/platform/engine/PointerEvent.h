#pragma once

#include "platform/engine/Math.h"

namespace aq {

// A press, drag or release of the pointer (mouse or touch) over something that can be picked.
struct PointerEvent {
    Vec2 position{0, 0};  // screen pixels, origin top-left
    Vec2 delta{0, 0};     // since the previous event of this press
    Vec3 worldPosition{0, 0, 0};
    int pointerId = 0;
};

}  // namespace aq
