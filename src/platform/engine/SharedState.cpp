/*
 * Collects reset functions and runs them in the order they were registered.
 */
#include "platform/engine/SharedState.h"

#include <vector>

namespace aq {

namespace {
std::vector<SharedState::Reset>& Resets() {
    static std::vector<SharedState::Reset> resets;
    return resets;
}
}  // namespace

bool SharedState::Register(Reset reset) {
    // Null is dropped here because ResetAll calls each entry unchecked.
    if (reset) Resets().push_back(reset);
    return true;
}

void SharedState::ResetAll() {
    for (Reset reset : Resets())
        reset();
}

}  // namespace aq
