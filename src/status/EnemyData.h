#pragma once

#include <vector>

#include "platform/engine/Prefab.h"
#include "platform/engine/Reflection.h"

namespace aq {

// What the drop spawner places around the player: the templates, how far, and how often.
struct EnemyData {
    std::vector<const Prefab*> Enemies;
    float Radius = 0;
    float delay = 2;

    static void Reflect(Fields<EnemyData>& r);
};

}  // namespace aq
