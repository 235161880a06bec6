#include "kit/FollowCamera.h"

#include <algorithm>
#include <cmath>

#include "kit/CameraShake.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/ui/UISystem.h"

namespace aq {

AQ_REGISTER(FollowCamera) {
    r.field("target", &FollowCamera::target);
    r.field("bodyTarget", &FollowCamera::bodyTarget);
    r.field("lockOn", &FollowCamera::lockOn);
    r.field("targetHeight", &FollowCamera::targetHeight);
    r.field("distance", &FollowCamera::distance);
    r.field("xSpeed", &FollowCamera::xSpeed);
    r.field("ySpeed", &FollowCamera::ySpeed);
    r.field("yMinLimit", &FollowCamera::yMinLimit);
    r.field("yMaxLimit", &FollowCamera::yMaxLimit);
    r.field("x", &FollowCamera::x);
    r.field("y", &FollowCamera::y);
    r.field("collisionOffset", &FollowCamera::collisionOffset);
    r.field("dragToOrbit", &FollowCamera::dragToOrbit);
    r.field("lookButton", &FollowCamera::lookButton);
    r.field("keyTurnSpeed", &FollowCamera::keyTurnSpeed);
    r.field("keyPitchSpeed", &FollowCamera::keyPitchSpeed);
    r.field("groundClearance", &FollowCamera::groundClearance);
    r.field("aimRotation", &FollowCamera::aimRotation);
    r.method("Place", &FollowCamera::Place);
    r.method("SetTarget", &FollowCamera::SetTarget);
}

void FollowCamera::Start() {
    Place();
}

void FollowCamera::SetTarget(Transform* t) {
    target = t;
}

void FollowCamera::Orbit(const Vec2& delta) {
    x += delta.x * xSpeed;
    y = std::clamp(y + delta.y * ySpeed, yMinLimit, yMaxLimit);
    x = std::fmod(x, 360.0f);
}

void FollowCamera::ReadDrag() {
    const Input& in = input();
    // A drag that starts on a button or panel belongs to the interface, not to the view.
    const UISystem* ui = world().findSystem<UISystem>();
    auto overUI = [ui](Vec2 p) { return ui && ui->IsPointerOverUI(p); };
    int* fingers = uiFingers_.data();
    auto onUI = [&](int id) {
        return std::find(fingers, fingers + uiFingerCount_, id) != fingers + uiFingerCount_;
    };
    for (const Touch& t : in.touches()) {
        if (t.phase == TouchPhase::Began && overUI(t.position) && !onUI(t.fingerId) &&
            uiFingerCount_ < static_cast<int>(uiFingers_.size())) {
            fingers[uiFingerCount_++] = t.fingerId;
        }
    }
    for (const Touch& t : in.touches())
        if (t.phase == TouchPhase::Moved && !onUI(t.fingerId)) Orbit(t.deltaPosition);
    // Fingers lifted are forgotten.
    for (const Touch& t : in.touches()) {
        if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) continue;
        int* at = std::find(fingers, fingers + uiFingerCount_, t.fingerId);
        if (at != fingers + uiFingerCount_) *at = fingers[--uiFingerCount_];
    }
    // The window also hands the left mouse button over as a touch; without touches it is read here.
    if (in.touchCount() == 0 && in.GetMouseButton(0) && !overUI(in.mousePosition()))
        Orbit(Vec2(in.GetAxis("Mouse X"), -in.GetAxis("Mouse Y")));
    // Looking around with the mouse follows the pointer as a finger would, pixel for pixel.
    if (lookButton >= 0 && in.GetMouseButton(lookButton)) Orbit(in.mouseDelta());
}

void FollowCamera::ReadKeys() {
    const Input& in = input();
    // Held still while the game is paused.
    if (world().time.timeScale <= 0) return;
    const float dt = world().time.unscaledDeltaTime;
    auto held = [&in](const auto& keys) {
        for (const char* k : keys)
            if (in.GetKey(k)) return true;
        return false;
    };
    const float turn = (held(kTurnRightKeys) ? 1.0f : 0.0f) - (held(kTurnLeftKeys) ? 1.0f : 0.0f);
    const float tilt = (in.GetKey(kTiltUpKey) ? 1.0f : 0.0f) - (in.GetKey(kTiltDownKey) ? 1.0f : 0.0f);
    if (turn != 0) x = std::fmod(x + turn * keyTurnSpeed * dt, 360.0f);
    if (tilt != 0) y = std::clamp(y + tilt * keyPitchSpeed * dt, yMinLimit, yMaxLimit);
}

void FollowCamera::LateUpdate() {
    TakeTarget();
    if (!target) return;
    if (dragToOrbit) {
        ReadDrag();
        ReadKeys();
    }
    Place();
}

void FollowCamera::TakeTarget() {
    // A camera that gets a target after having none starts behind it, looking the way it faces.
    if (target && !hadTarget_) x = target->eulerAngles().y;
    hadTarget_ = static_cast<bool>(target);
}

float FollowCamera::Clearance(const Vec3& pivot, const Vec3& back, float reach) {
    // Pulled in front of the ground and walls; characters (the target too) never push it. One ray
    // at a time, stepping past characters, so no list is built every frame.
    Vec3 from = pivot;
    float travelled = 0, allowed = reach;
    for (int tries = 0; tries < 4; ++tries) {
        RaycastHit hit;
        float left = reach + collisionOffset - travelled;
        if (left <= 0 || !Physics::Raycast(world(), from, back, hit, left)) break;
        bool character = dynamic_cast<CharacterController*>(hit.collider) ||
                         (hit.gameObject && &hit.gameObject->transform().root() == &target->root());
        if (!character) {
            allowed = travelled + hit.distance - collisionOffset;
            break;
        }
        float step = hit.distance + 0.05f;
        travelled += step;
        from += back * step;
    }
    // Trees, rocks and buildings are volumes that only the camera meets.
    RaycastHit hit;
    if (Physics::Raycast(world(), pivot, back, hit, reach + collisionOffset, LayerBit(kSceneryLayer),
                         QueryTriggers::Collide))
        allowed = std::min(allowed, hit.distance - collisionOffset);
    // Backed against a wall it comes right up to the pivot rather than into the wall.
    return std::clamp(allowed, 0.0f, reach);
}

void FollowCamera::Place() {
    TakeTarget();
    if (!target) return;
    y = std::clamp(y, yMinLimit, yMaxLimit);
    Quat view = math::Euler(Vec3(y, x, 0));
    Vec3 pivot = target->position() + Vec3(0, targetHeight, 0);
    Vec3 back = view * Vec3(0, 0, -1);
    float reach = Clearance(pivot, back, std::max(0.0f, distance));
    Vec3 at = pivot + back * reach;
    // Never under the ground: looking up from low down, the ray can graze a slope and leave the
    // camera a hand's width inside it. A ray down from the pivot's height finds the ground there.
    RaycastHit ground;
    const float above = std::max(0.0f, pivot.y - at.y) + groundClearance;
    if (Physics::Raycast(world(), Vec3(at.x, at.y + above, at.z), Vec3(0, -1, 0), ground,
                         above + groundClearance) &&
        !dynamic_cast<CharacterController*>(ground.collider) &&
        !(ground.gameObject && &ground.gameObject->transform().root() == &target->root()) &&
        ground.point.y + groundClearance > at.y)
        at.y = ground.point.y + groundClearance;
    if (auto* shake = GetComponent<CameraShake>()) at += shake->offset;
    transform().SetPositionAndRotation(at, view);

    aimRotation = math::Euler(Vec3(0, x, 0));
    if (lockOn && bodyTarget) {
        Vec3 e = bodyTarget->eulerAngles();
        bodyTarget->setEulerAngles(Vec3(e.x, x, e.z));
    }
}

}  // namespace aq
