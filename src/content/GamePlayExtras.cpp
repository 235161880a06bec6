#include <algorithm>
#include <utility>
#include <vector>

#include "content/GamePlayScene.h"

namespace aq {

namespace {
struct Entry {
    int order;
    GamePlayExtra extra;
};
// Function-local so that extras registered from other files' static initialisers never meet an
// unconstructed list.
std::vector<Entry>& Extras() {
    static std::vector<Entry> extras;
    return extras;
}
}  // namespace

void RegisterGamePlayExtra(int order, GamePlayExtra extra) {
    if (!extra) return;
    auto& list = Extras();
    auto at =
        std::upper_bound(list.begin(), list.end(), order, [](int o, const Entry& e) { return o < e.order; });
    list.insert(at, Entry{order, std::move(extra)});
}

namespace detail {
void RunGamePlayExtras(GamePlayBuild& build) {
    // A copy: an extra that registers another must not invalidate the walk.
    const std::vector<Entry> extras = Extras();
    for (const auto& e : extras)
        e.extra(build);
}
}  // namespace detail

}  // namespace aq
