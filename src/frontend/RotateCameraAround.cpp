/*
 * Start fills an unset cam with the object tagged MainCamera and an unset ObjectLookAt with this
 * object's own transform. Each Update then aims the camera at the target and swings it around the
 * vertical axis through that point, by speed scaled with the frame time.
 */
#include "frontend/RotateCameraAround.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"

namespace aq {

AQ_REGISTER(RotateCameraAround) {
    r.field("cam", &RotateCameraAround::cam);
    r.field("ObjectLookAt", &RotateCameraAround::ObjectLookAt);
    r.field("speed", &RotateCameraAround::speed);
}

void RotateCameraAround::Start() {
    if (!cam) cam = world().FindWithTag("MainCamera");
    if (!ObjectLookAt) ObjectLookAt = transform();
}

void RotateCameraAround::Update() {
    if (!cam || !ObjectLookAt) return;
    Transform& c = cam->transform();
    const Vec3 target = ObjectLookAt->position();
    c.LookAt(target);
    c.RotateAround(target, Vec3(0, 1, 0), speed * time().deltaTime);
}

}  // namespace aq
