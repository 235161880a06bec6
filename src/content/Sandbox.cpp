#include "content/Sandbox.h"

#include <vector>

namespace aq {
namespace {
// A function-local static so that extras registered from other files' static initialisers
// never meet an unconstructed list.
std::vector<SandboxExtra>& Extras() {
    static std::vector<SandboxExtra> extras;
    return extras;
}
}  // namespace

void RegisterSandboxExtra(SandboxExtra extra) {
    if (extra) Extras().push_back(std::move(extra));
}

namespace detail {
void RunSandboxExtras(World& world) {
    // A copy: an extra that registers another must not invalidate the walk.
    const std::vector<SandboxExtra> extras = Extras();
    for (const auto& extra : extras)
        extra(world);
}
}  // namespace detail

}  // namespace aq
