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
    r.field("minDistance", &FollowCamera::minDistance);
    r.field("xSpeed", &FollowCamera::xSpeed);
    r.field("ySpeed", &FollowCamera::ySpeed);
    r.field("yMinLimit", &FollowCamera::yMinLimit);
    r.field("yMaxLimit", &FollowCamera::yMaxLimit);
    r.field("x", &FollowCamera::x);
    r.field("y", &FollowCamera::y);
    r.field("collisionOffset", &FollowCamera::collisionOffset);
    r.field("dragToOrbit", &FollowCamera::dragToOrbit);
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
    // A drag over a button or panel belongs to the interface, not to the view.
    const UISystem* ui = world().findSystem<UISystem>();
    auto free = [ui](Vec2 p) { return !ui || !ui->IsPointerOverUI(p); };
    if (in.touchCount() > 0) {
        // The left half of a touch screen is the movement stick; the right half turns the view.
        float half = static_cast<float>(in.screenWidth()) * 0.5f;
        for (const Touch& t : in.touches())
            if (t.phase == TouchPhase::Moved && t.position.x > half && free(t.position))
                Orbit(t.deltaPosition);
        return;
    }
    if (in.GetMouseButton(0) && free(in.mousePosition()))
        Orbit(Vec2(in.GetAxis("Mouse X"), -in.GetAxis("Mouse Y")));
}

void FollowCamera::LateUpdate() {
    TakeTarget();
    if (!target) return;
    if (dragToOrbit) ReadDrag();
    Place();
}

void FollowCamera::TakeTarget() {
    // A camera that gets a target after having none starts behind it, looking the way it faces.
    if (target && !hadTarget_) x = target->eulerAngles().y;
    hadTarget_ = static_cast<bool>(target);
}

void FollowCamera::Place() {
    TakeTarget();
    if (!target) return;
    y = std::clamp(y, yMinLimit, yMaxLimit);
    Quat view = math::Euler(Vec3(y, x, 0));
    Vec3 pivot = target->position() + Vec3(0, targetHeight, 0);
    Vec3 back = view * Vec3(0, 0, -1);
    float reach = std::max(0.0f, distance);

    // Pulled in front of the ground and walls; characters (the target too) never push it. One ray
    // at a time, stepping past characters, so no list is built every frame.
    Vec3 from = pivot;
    float travelled = 0;
    for (int tries = 0; tries < 4; ++tries) {
        RaycastHit hit;
        float left = reach + collisionOffset - travelled;
        if (left <= 0 || !Physics::Raycast(world(), from, back, hit, left)) break;
        bool character = dynamic_cast<CharacterController*>(hit.collider) ||
                         (hit.gameObject && &hit.gameObject->transform().root() == &target->root());
        if (!character) {
            reach =
                std::clamp(travelled + hit.distance - collisionOffset, std::min(minDistance, reach), reach);
            break;
        }
        float step = hit.distance + 0.05f;
        travelled += step;
        from += back * step;
    }
    Vec3 at = pivot + back * reach;
    if (auto* shake = GetComponent<CameraShake>()) at += shake->offset;
    transform().SetPositionAndRotation(at, view);

    aimRotation = math::Euler(Vec3(0, x, 0));
    if (lockOn && bodyTarget) {
        Vec3 e = bodyTarget->eulerAngles();
        bodyTarget->setEulerAngles(Vec3(e.x, x, e.z));
    }
}

}  // namespace aq
