#pragma once

#include <string>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/Reflection.h"

namespace aq {

class GameObject;

// A cut-scene record: the quest index it plays in, its dialogue lines and its scene object.
struct cutSceneManager {
    int UseInLevel = 0;
    std::vector<std::string> Dialogues;
    Ref<GameObject> CutScene;

    static void Reflect(Fields<cutSceneManager>& r);
};

}  // namespace aq
