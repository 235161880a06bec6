/*
 * Turns the result of a few forward raycasts into the motor's canControl switch. OnEnable collects
 * the child transforms as probe points and looks up the motor and the attack controller among the
 * parents, keeping references already set. Update then asks isBiengObstructed on frames with
 * vertical input.
 */
#include "combat/ObstructionDetector.h"

#include <algorithm>

#include "combat/AttackTriggerC.h"
#include "kit/CharacterMotor.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"

namespace aq {

AQ_REGISTER(ObstructionDetector) {
    r.field("obstructionDistance", &ObstructionDetector::obstructionDistance);
    r.field("obstacleTags", &ObstructionDetector::obstacleTags);
    r.field("detectionPoints", &ObstructionDetector::detectionPoints);
    r.field("Controller", &ObstructionDetector::Controller);
    r.field("Attacker", &ObstructionDetector::Attacker);
    r.method("isBiengObstructed", &ObstructionDetector::isBiengObstructed);
}

void ObstructionDetector::OnEnable() {
    gameObject().name = "ObstructionPointsParent";
    for (Transform* child : transform().children())
        detectionPoints.emplace_back(*child);
    if (!Controller) Controller = gameObject().GetComponentInParent<CharacterMotor>();
    if (!Attacker) Attacker = gameObject().GetComponentInParent<AttackTriggerC>();
}

void ObstructionDetector::Update() {
    if (!Controller) return;
    const float vertical = input().GetAxis("Vertical");
    // During an attack canControl is not written here, so this class cannot hand control back in
    // the middle of one.
    if (vertical == 0 || (Attacker && Attacker->isAttacking)) return;
    Controller->canControl = !isBiengObstructed(vertical);
}

bool ObstructionDetector::isBiengObstructed(float vertical) {
    // A backward push reports no obstruction, which sets canControl to true in Update and lets the
    // player back out from an obstacle.
    if (obstacleTags.empty() || vertical <= 0 || detectionPoints.empty()) return false;
    for (const auto& point : detectionPoints) {
        if (!point) continue;
        // The ray follows the probe's own forward axis, so turning a child point changes what it
        // senses. When the method returns true, rayHit still holds the obstacle that blocked.
        if (!Physics::Raycast(world(), point->position(), point->forward(), rayHit, obstructionDistance))
            continue;
        if (!rayHit.gameObject) continue;
        const std::string& tag = rayHit.gameObject->tag();
        if (std::find(obstacleTags.begin(), obstacleTags.end(), tag) != obstacleTags.end()) return true;
    }
    return false;
}

}  // namespace aq
