#pragma once

#include <string>

#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reflection.h"
#include "status/TextDialogue.h"

namespace aq {

class GameObject;

// One playable character of the kit's character selection.
struct PlayerData {
    std::string playerName;
    const Prefab* playerPrefab = nullptr;
    Ref<GameObject> characterSelectModel;
    TextDialogue description;
    std::string guiDescription;  // texture

    static void Reflect(Fields<PlayerData>& r);
};

}  // namespace aq
