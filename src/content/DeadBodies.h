#pragma once

namespace aq {

struct Prefab;

// What a hunted animal leaves behind: an eatable body that drops through the ground later.
class DeadBodies {
  public:
    // Seconds every body waits before it drops (it is gone 5 seconds later).
    static constexpr float kSeconds = 20;

    // The bodies of the level's own animals (the spawned ones have theirs in EnemyTemplates). A
    // hare's body keeps "Hare" in its name: the hare quest counts those.
    static const Prefab* Plain();
    static const Prefab* Hare();
};

}  // namespace aq
