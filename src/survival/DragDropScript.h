#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "survival/Item_Type.h"

namespace aq {

class KidCareSystem;
class SpriteRenderer;

// An item sprite of the care screen that the pointer presses and drags onto the kid. It acts as
// soon as it touches the kid's zone for its kind, and glides home when let go.
class DragDropScript : public Behaviour {
    AQ_CLASS(DragDropScript, Behaviour)
  public:
    Item_Type item = Item_Type::None;
    bool Draggable = true;
    Vec2 DragPosOffset{0, 0};
    Vec3 InitialPos{0, 0, 0};
    float MousePositionOffsetZ = 0;
    int OwnLayerOrder = 0;
    Ref<KidCareSystem> KidCare;

    void Awake() override;
    void OnDisable() override;
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerDrag(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnTriggerEnter2D(Collider2D& other) override;

    Routine ButtonBackOnPosition();

    // Whether the pointer holds this item now.
    bool held() const { return held_; }

  private:
    void SetOrder(int order);
    bool held_ = false;
    RoutineId glide_ = 0;
};

}  // namespace aq
