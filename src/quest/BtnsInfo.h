#pragma once

#include <string>

#include "platform/engine/Ref.h"
#include "platform/engine/Reflection.h"

namespace aq {

class GameObject;

// One step of the first-run tutorial: the control it introduces, the hand pointing at it and
// the explanation typed meanwhile.
struct BtnsInfo {
    Ref<GameObject> Obj;
    Ref<GameObject> animatedHand;
    std::string info;

    static void Reflect(Fields<BtnsInfo>& r);
};

}  // namespace aq
