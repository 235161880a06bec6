#pragma once

#include <cstddef>

namespace aq {

// Where routines keep their coroutine frames. A finished routine's frame is kept for the next
// routine of about its size, so a game that starts an attack or a wait every few seconds stops
// asking the heap once each kind has run once. Single game thread, like the handle table.
class RoutineFrames {
  public:
    static void* Take(size_t size);
    static void Give(void* frame, size_t size) noexcept;

    // Frames asked from the heap so far (the kept ones are not counted again when reused).
    static size_t fromHeap();
    // Frames kept for reuse right now.
    static size_t kept();
};

}  // namespace aq
