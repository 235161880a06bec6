/*
 * Moves an item sprite under the pointer and tells KidCareSystem what is picked up, dropped or
 * brought to a matching zone. Awake records the home position, drawing order and camera depth that
 * the later steps rely on. A press raises the item to order 2, drag events pull it after the
 * pointer, and the release starts a routine that glides it home and gives back its order. The
 * press and the glide share the routine's id, so only one of them moves the item at a time.
 */
#include "survival/DragDropScript.h"

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PointerEvent.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "survival/KidCareSystem.h"

namespace aq {

AQ_REGISTER(DragDropScript) {
    r.field("item", &DragDropScript::item);
    r.field("Draggable", &DragDropScript::Draggable);
    r.field("DragPosOffset", &DragDropScript::DragPosOffset);
    r.field("InitialPos", &DragDropScript::InitialPos);
    r.field("MousePositionOffsetZ", &DragDropScript::MousePositionOffsetZ);
    r.field("OwnLayerOrder", &DragDropScript::OwnLayerOrder);
    r.field("KidCare", &DragDropScript::KidCare);
    r.property(
        "held", [](const DragDropScript& d) { return d.held(); }, nullptr);
    r.method("ButtonBackOnPosition", {}, [](DragDropScript& self, std::span<const Value>) {
        self.StartRoutine(self.ButtonBackOnPosition());
        return std::string();
    });
}

void DragDropScript::Awake() {
    // A finger drags the items the way the mouse does.
    world().input().simulateMouseWithTouches = true;
    KidCare = KidCareSystem::ins;
    if (Draggable) {
        const SpriteRenderer* sprite = GetComponent<SpriteRenderer>();
        if (sprite) OwnLayerOrder = sprite->sortingOrder;
        // Without gravity and kinematic, the added body is moved by the drag and the glide alone.
        // A body already on the object keeps its settings.
        if (!GetComponent<Rigidbody2D>()) {
            auto& body = gameObject().AddComponent<Rigidbody2D>();
            body.gravityScale = 0;
            body.isKinematic = true;
            body.freezeRotation = true;
        }
        // A box is added only when none of the three collider kinds is present, so a hand-made
        // shape is kept.
        if (!GetComponent<BoxCollider2D>() && !GetComponent<PolygonCollider2D>() &&
            !GetComponent<CircleCollider2D>()) {
            auto& box = gameObject().AddComponent<BoxCollider2D>();
            if (sprite) box.size = sprite->size;
        }
    }
    // Home is kept in local space, so it stays right when the parent moves.
    InitialPos = transform().localPosition();
    if (Camera* cam = Camera::main(world()))
        MousePositionOffsetZ = transform().position().z - cam->transform().position().z;
}

void DragDropScript::OnDisable() {
    // Hidden while held or on its way home (an accepted item, a closed screen): it comes back
    // home, drawn at its own order, and is no longer held.
    held_ = false;
    if (Draggable) transform().setLocalPosition(InitialPos);
    SetOrder(OwnLayerOrder);
}

void DragDropScript::OnPointerDown(const PointerEvent&) {
    held_ = true;
    // A glide still running would pull against the drag, so the press ends it first; 0 means that
    // none is running.
    if (glide_) StopRoutine(glide_);
    glide_ = 0;
    if (KidCare) KidCare->CheckWhatIsPickedOrDropped(item, false);
    SetOrder(2);
}

void DragDropScript::OnPointerDrag(const PointerEvent& e) {
    if (!Draggable) return;
    Camera* cam = Camera::main(world());
    if (!cam) return;
    // The stored z offset serves as the depth at which the screen point is turned into a world
    // point.
    Vec3 w = cam->ScreenToWorldPoint(Vec3(e.position, MousePositionOffsetZ));
    // The home position is local: follow the pointer in the parent's space.
    if (Transform* parent = transform().parent()) w = parent->InverseTransformPoint(w);
    const Vec3 local = transform().localPosition();
    // Each event covers 0.8 of the gap: with no offset, from x 0 towards a pointer at 10 the item
    // goes to 8, then to 9.6.
    const float x = local.x + (w.x - local.x) * 0.8f;
    const float y = local.y + (w.y - local.y) * 0.8f;
    transform().setLocalPosition(Vec3(x + DragPosOffset.x, y + DragPosOffset.y, -2));
}

void DragDropScript::OnPointerUp(const PointerEvent&) {
    held_ = false;
    if (Draggable)
        glide_ = StartRoutine(ButtonBackOnPosition());
    else
        SetOrder(OwnLayerOrder);
}

void DragDropScript::OnTriggerEnter2D(Collider2D& other) {
    const bool toToys =
        other.gameObject().CompareTag("ForToys") && (item == Item_Type::Toy || item == Item_Type::Wash);
    const bool toFood =
        other.gameObject().CompareTag("ForFood") && (item == Item_Type::Cake || item == Item_Type::Bones);
    // A toy touching the food zone, or a cake touching the toy zone, matches neither test and does
    // nothing.
    if ((toToys || toFood) && KidCare) KidCare->PerformAction(item, this);
}

Routine DragDropScript::ButtonBackOnPosition() {
    // The drop is reported before the glide begins, not on arrival; true marks a drop, false a
    // pick-up.
    if (KidCare) KidCare->CheckWhatIsPickedOrDropped(item, true);
    for (;;) {
        const Vec3 at = transform().localPosition();
        // Each step covers only a share of what is left, so the loop ends on closeness rather than
        // on exact arrival.
        if (glm::distance(at, InitialPos) < 0.01f) break;
        // A smoothed frame of 0.02 s gives 0.1, a tenth of the remaining way; the clamp keeps
        // frames longer than 0.2 s from overshooting home.
        const float t = std::clamp(5 * time().smoothDeltaTime, 0.0f, 1.0f);
        transform().setLocalPosition(at + (InitialPos - at) * t);
        co_await NextFrame();
    }
    SetOrder(OwnLayerOrder);
    glide_ = 0;
}

void DragDropScript::SetOrder(int order) {
    if (auto* sprite = GetComponent<SpriteRenderer>()) sprite->sortingOrder = order;
}

}  // namespace aq
