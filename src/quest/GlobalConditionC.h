#pragma once

#include <array>
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"

namespace aq {

class GameObject;

enum class EvAction { Spawn = 0, Enable = 1, Delete = 2, None = 3 };

// Watches one of the global event counters and, once it reaches a value, spawns, shows, deletes
// or messages an object. Also holds the freeze flags the character kit raises and lowers.
class GlobalConditionC : public Behaviour {
    AQ_CLASS(GlobalConditionC, Behaviour)
  public:
    static constexpr int kEventCount = 20;

    int eventId = 1;
    int conditionValue = 1;
    // A scene object for Enable, Delete and None.
    Ref<GameObject> targetObject;
    // What Spawn copies: a scene object cannot be copied here, so spawning takes a template.
    const Prefab* targetTemplate = nullptr;
    EvAction eventAction = EvAction::Spawn;
    std::string sendMsgTo;
    bool keepUpdate = false;
    bool checkFromStart = true;
    bool destroyWhenPass = true;

    // Shared by every copy; a new world clears them (ResetShared, through SharedState).
    static inline std::array<int, kEventCount> eventVar{};
    static inline bool freezeAll = false;
    static inline bool freezePlayer = false;
    static inline bool interacting = false;
    static inline int playerId = 0;

    void Start() override;
    void Update() override;

    void CheckCondition();

    // Back to the values of a fresh run (tests and a new game world).
    static void ResetShared();
};

}  // namespace aq
