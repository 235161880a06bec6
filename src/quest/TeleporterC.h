#pragma once

#include <string>

#include "platform/engine/Behaviour.h"

namespace aq {

class GameObject;

// Moves the player into another scene at a named spawn point when the player walks into it.
class TeleporterC : public Behaviour {
    AQ_CLASS(TeleporterC, Behaviour)
  public:
    std::string teleportToMap = "Level1";
    std::string spawnPointName = "PlayerSpawn1";
    bool allowMountEnter = true;

    void OnTriggerEnter(Collider& other) override;
    // Something walked into the teleporter's volume.
    void Enter(GameObject& other);
    void ChangeMap();
};

}  // namespace aq
