#pragma once

#include <cstddef>

// Heap allocations so far in this benchmark program: every program links a replacement
// operator new that counts them, so a benchmark can report its allocations per frame.
size_t AllocationCount();
