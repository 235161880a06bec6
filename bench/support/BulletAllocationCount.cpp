#include "BulletAllocationCount.h"

#include <LinearMath/btAlignedAllocator.h>

#include <cstdlib>

namespace {

size_t gBulletAllocations = 0;

void* Allocate(size_t size) {
    ++gBulletAllocations;
    return std::malloc(size);
}

void Free(void* p) {
    std::free(p);
}

// Before main: anything Bullet allocated earlier was malloc'd too, so freeing it here is right.
const bool gInstalled = (btAlignedAllocSetCustom(Allocate, Free), true);

}  // namespace

size_t BulletAllocationCount() {
    return gInstalled ? gBulletAllocations : 0;
}
