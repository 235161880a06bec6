/*
 * Keeps one list of enabled markers for the whole process, changed only by OnEnable and OnDisable.
 * Both also raise a counter, so a caller can compare two readings to see whether its findings are
 * stale.
 */
#include "kit/MinimapMarker.h"

#include <algorithm>

namespace aq {

AQ_REGISTER(MinimapMarker) {
    r.field("color", &MinimapMarker::color);
    r.field("size", &MinimapMarker::size);
    r.field("hidden", &MinimapMarker::hidden);
    r.method("Hide", &MinimapMarker::Hide);
    r.method("Show", &MinimapMarker::Show);
}

namespace {
// Entered on enabling and left on disabling, which removal always goes through.
std::vector<Ref<MinimapMarker>>& Registry() {
    static std::vector<Ref<MinimapMarker>> live;
    return live;
}
uint64_t gChanges = 0;
}  // namespace

uint64_t MinimapMarker::Changes() {
    return gChanges;
}

// Returns the registry itself, so enabling or disabling a marker while looping over it invalidates
// the loop's iterators.
const std::vector<Ref<MinimapMarker>>& MinimapMarker::Live() {
    return Registry();
}

void MinimapMarker::OnEnable() {
    ++gChanges;
    Registry().push_back(this);
}

void MinimapMarker::OnDisable() {
    ++gChanges;
    auto& live = Registry();
    Ref<MinimapMarker> self(this);
    // Empty references are swept out along with this marker.
    live.erase(std::remove_if(live.begin(), live.end(),
                              [&](const Ref<MinimapMarker>& m) { return !m || m == self; }),
               live.end());
}

}  // namespace aq
