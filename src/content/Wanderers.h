#pragma once

#include <cstdint>
#include <iosfwd>
#include <vector>

namespace aq {

// The "wanderers" benchmark world: `animals` wandering capsules among `triggers` trigger
// spheres, stepped headless for 60 warm-up and 600 measured frames. Prints one JSON line of
// results on `out` and one diagnostic JSON line on `diag`; returns the process exit code
// (2 with a message on `diag` for counts out of range).
int RunWanderersBench(int animals, int triggers, std::ostream& out, std::ostream& diag);

// The world's heading draws (45 to 134 degrees) in order, from its seeded generator.
std::vector<int> WanderersDraws(int count);

}  // namespace aq
