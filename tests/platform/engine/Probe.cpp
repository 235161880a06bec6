/*
 * Registers two counters and three methods of Probe by name, and owns the one event list that all
 * probes append to until a caller clears it.
 */
#include "Probe.h"

#include <algorithm>

namespace aq::test {

AQ_REGISTER(Probe) {
    r.field("updates", &Probe::updates);
    r.field("hits", &Probe::hits);
    r.method("Hit", &Probe::Hit);
    r.method("HitBy", &Probe::HitBy);
    r.method("Say", &Probe::Say);
}

std::vector<std::string>& Probe::events() {
    static std::vector<std::string> list;
    return list;
}

int Probe::Count(const std::string& event) {
    return static_cast<int>(std::count(events().begin(), events().end(), event));
}

}  // namespace aq::test
