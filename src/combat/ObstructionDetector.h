#pragma once

#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/physics/RaycastHit.h"

namespace aq {

class AttackTriggerC;
class CharacterMotor;
class Transform;

// On the player: short rays from its child probe points stop the forward push in front of
// obstacles with the listed tags. Pushing back, or not at all, is never stopped.
class ObstructionDetector : public Behaviour {
    AQ_CLASS(ObstructionDetector, Behaviour)
  public:
    float obstructionDistance = 1;
    std::vector<std::string> obstacleTags;
    std::vector<Ref<Transform>> detectionPoints;
    Ref<CharacterMotor> Controller;
    Ref<AttackTriggerC> Attacker;
    RaycastHit rayHit;  // valid only in the frame of the probe

    void OnEnable() override;
    void Update() override;

    bool isBiengObstructed(float vertical);
};

}  // namespace aq
