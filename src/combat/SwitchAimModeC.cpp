/*
 * Toggles the aiming type of the AttackTriggerC on the same object and sets the follow camera's
 * target, height and lock to match. The aiming type itself is the only record of the mode.
 */
#include "combat/SwitchAimModeC.h"

#include "combat/AttackTriggerC.h"
#include "kit/FollowCamera.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"

namespace aq {

AQ_REGISTER(SwitchAimModeC) {
    r.field("targetHeightNormal", &SwitchAimModeC::targetHeightNormal);
    r.field("targetHeightRayCast", &SwitchAimModeC::targetHeightRayCast);
    r.method("SwitchMode", &SwitchAimModeC::SwitchMode);
}

void SwitchAimModeC::Update() {
    if (input().GetKeyDown("P")) SwitchMode();
}

void SwitchAimModeC::SwitchMode() {
    auto* attack = GetComponent<AttackTriggerC>();
    if (!attack) return;
    FollowCamera* cam = attack->followCamera();
    // Any type other than Raycast switches to Raycast. Without a camera the aiming type still
    // changes.
    if (attack->aimingType == AttackTriggerC::AimType::Raycast) {
        attack->aimingType = AttackTriggerC::AimType::Normal;
        if (cam) {
            cam->target = transform();
            cam->targetHeight = targetHeightNormal;
            cam->lockOn = false;
        }
    } else {
        attack->aimingType = AttackTriggerC::AimType::Raycast;
        if (cam) {
            // With no zoom point the camera keeps its present target, but height and lock change
            // all the same.
            if (attack->cameraZoomPoint) cam->target = attack->cameraZoomPoint;
            cam->targetHeight = targetHeightRayCast;
            cam->lockOn = true;
        }
    }
}

}  // namespace aq
