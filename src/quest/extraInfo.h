#pragma once

#include <string>

#include "platform/engine/Ref.h"
#include "platform/engine/Reflection.h"

namespace aq {

class GameObject;

// One in-game hint: the quest index it is given in, its text and the hand pointing at what it
// explains.
struct extraInfo {
    int levelNo = 0;
    std::string instruction;
    Ref<GameObject> Hand;

    static void Reflect(Fields<extraInfo>& r);
};

}  // namespace aq
