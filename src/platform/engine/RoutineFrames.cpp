#include "platform/engine/RoutineFrames.h"

#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define AQ_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define AQ_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define AQ_POISON(p, n) ((void)(p), (void)(n))
#define AQ_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace aq {
namespace {

// Frames are rounded up to 64 bytes; larger ones than the last class go straight to the heap.
constexpr size_t kGrain = 64;
constexpr size_t kClasses = 64;  // up to 4 KB

struct FreeFrame {
    FreeFrame* next;
};

struct Pool {
    FreeFrame* heads[kClasses] = {};
    size_t fromHeap = 0;
    size_t kept = 0;
};

Pool& Frames() {
    static Pool pool;
    return pool;
}

size_t ClassOf(size_t size) {
    return (size + kGrain - 1) / kGrain - 1;
}

}  // namespace

void* RoutineFrames::Take(size_t size) {
    const size_t c = ClassOf(size);
    Pool& pool = Frames();
    if (c >= kClasses) {
        ++pool.fromHeap;
        return ::operator new(size);
    }
    if (FreeFrame* f = pool.heads[c]) {
        AQ_UNPOISON(f + 1, (c + 1) * kGrain - sizeof(FreeFrame));
        pool.heads[c] = f->next;
        --pool.kept;
        return f;
    }
    ++pool.fromHeap;
    return ::operator new((c + 1) * kGrain);
}

void RoutineFrames::Give(void* frame, size_t size) noexcept {
    if (!frame) return;
    const size_t c = ClassOf(size);
    if (c >= kClasses) {
        ::operator delete(frame);
        return;
    }
    Pool& pool = Frames();
    auto* f = static_cast<FreeFrame*>(frame);
    f->next = pool.heads[c];
    pool.heads[c] = f;
    ++pool.kept;
    // A resumed routine whose frame was given back is a use after free: let the sanitizer see it.
    // The link stays readable, or the leak checker would not follow the list.
    AQ_POISON(f + 1, (c + 1) * kGrain - sizeof(FreeFrame));
}

size_t RoutineFrames::fromHeap() {
    return Frames().fromHeap;
}

size_t RoutineFrames::kept() {
    return Frames().kept;
}

}  // namespace aq
