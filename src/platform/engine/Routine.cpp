#include "platform/engine/Routine.h"

#include <cstdio>

namespace aq {

void Routine::promise_type::unhandled_exception() {
    // A routine that throws is a programmer's mistake; fail loudly rather than limp on.
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "routine threw: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "routine threw an unknown exception\n");
    }
    std::terminate();
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = std::exchange(o.h_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();
}

}  // namespace aq
