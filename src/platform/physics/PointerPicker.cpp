/*
 * Turns mouse, touch or fed input into pointer down, drag and up calls on the behaviours of the
 * object under the pointer. Each BeforeUpdate reads one sample and compares it with the previous
 * one, held in wasDown_ and last_, to tell a press, a hold or a release. Only a press casts into
 * the world; the object it finds stays in held_ and receives the drags and the release, wherever
 * the pointer goes.
 */
#include "platform/physics/PointerPicker.h"

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PointerEvent.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2DWorld.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/UISystem.h"

namespace aq {

namespace {

template <class F>
void Tell(GameObject& o, F hook) {
    // The targets are gathered before any hook runs, because a handler may change the component
    // list; each is checked again just before its call, as an earlier handler may have disabled
    // it.
    std::vector<Ref<Behaviour>> targets;
    for (auto& c : o.components())
        if (auto* b = ComponentCast<Behaviour>(c.get())) targets.emplace_back(b);
    for (auto& r : targets)
        if (Behaviour* b = r.get(); b && b->isActiveAndEnabled()) hook(*b);
}

}  // namespace

void PointerPicker::Feed(bool down, const Vec2& screenPosition) {
    fed_ = true;
    fedDown_ = down;
    fedPosition_ = screenPosition;
}

bool PointerPicker::ReadPointer(bool& down, Vec2& position) {
    if (fed_) {
        // A fed sample serves one read and takes precedence over real input.
        fed_ = false;
        down = fedDown_;
        position = fedPosition_;
        return true;
    }
    Input& in = world_.input();
    if (in.touchCount() > 0 && !in.simulateMouseWithTouches) {
        const Touch& t = in.GetTouch(0);
        down = t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
        position = t.position;
        return true;
    }
    down = in.GetMouseButton(0);
    position = in.mousePosition();
    return true;
}

Object* PointerPicker::Pick(const Vec2& screen, Vec3& worldPoint) {
    Camera* cam = Camera::main(world_);
    if (!cam) return nullptr;
    Ray ray = cam->ScreenPointToRay(screen);
    if (auto* p2 = world_.findSystem<Physics2DWorld>()) {
        // The 2D world lies in the plane z = 0.
        Vec3 onPlane = ray.origin;
        // With origin z -10 and direction z 0.5 the distance is 20. A ray nearly parallel to the
        // plane keeps its origin's x and y, avoiding a division by almost zero.
        if (std::abs(ray.direction.z) > 1e-6f) onPlane = ray.GetPoint(-ray.origin.z / ray.direction.z);
        auto under = p2->OverlapPoint(Vec2(onPlane.x, onPlane.y), true);
        // A 2D hit wins over 3D ones, whatever their depth.
        if (!under.empty()) {
            worldPoint = onPlane;
            return &under.front()->gameObject();
        }
    }
    if (auto* p3 = world_.findSystem<PhysicsWorld>()) {
        RaycastHit hit;
        if (p3->Raycast(ray, hit, kInfinity, kDefaultRaycastLayers, QueryTriggers::Ignore)) {
            worldPoint = hit.point;
            return hit.gameObject;
        }
    }
    return nullptr;
}

void PointerPicker::BeforeUpdate() {
    bool down = false;
    Vec2 pos(0, 0);
    if (!ReadPointer(down, pos)) return;
    PointerEvent ev;
    ev.position = pos;
    ev.delta = pos - last_;
    if (down && !wasDown_) {
        // A new touch may land far from last_, so a press reports no movement.
        ev.delta = Vec2(0, 0);
        Vec3 wp(0);
        // A press on a button or a panel belongs to the interface, not to the world behind it.
        const UISystem* ui = world_.findSystem<UISystem>();
        const bool overUi = ui && ui->IsPointerOverUI(pos);
        if (Object* picked = overUi ? nullptr : Pick(pos, wp)) {
            held_ = Ref<Object>(picked);
            ev.worldPosition = wp;
            if (auto* o = dynamic_cast<GameObject*>(picked))
                Tell(*o, [&](Behaviour& b) { b.OnPointerDown(ev); });
        }
    } else if (down && wasDown_) {
        if (auto* o = dynamic_cast<GameObject*>(held_.get()))
            Tell(*o, [&](Behaviour& b) { b.OnPointerDrag(ev); });
    } else if (!down && wasDown_) {
        if (auto* o = dynamic_cast<GameObject*>(held_.get()))
            Tell(*o, [&](Behaviour& b) { b.OnPointerUp(ev); });
        // Clearing this keeps a later press that hits nothing, or the interface, from dragging the
        // old object.
        held_.reset();
    }
    wasDown_ = down;
    last_ = pos;
}

}  // namespace aq
