#pragma once

#include <cstddef>

// Bullet's own heap allocations so far in this benchmark program (Bullet allocates through
// btAlignedAlloc, which the counting operator new does not see).
size_t BulletAllocationCount();
