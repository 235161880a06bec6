#pragma once

#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/Reflection.h"

namespace aq {

class GameObject;

// The pieces of a set of armour and its price.
struct ArmorSet {
    std::vector<Ref<GameObject>> armoreParts;
    int Price = 0;

    static void Reflect(Fields<ArmorSet>& r);
};

}  // namespace aq
