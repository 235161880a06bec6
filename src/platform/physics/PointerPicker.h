#pragma once

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/WorldSystem.h"

namespace aq {

class Component;
class World;

// Presses, drags and releases of the pointer on colliders. Before each Update it reads the
// pointer (first touch, else the left mouse button) and, on a press, picks the 2D collider under
// it (through the main camera; nearest first), else the first solid 3D collider hit by the main
// camera's ray through that point (triggers never block picking). The picked object's behaviours
// then get OnPointerDown, OnPointerDrag every frame while held, and OnPointerUp on release, even
// when the pointer has left the collider by then.
class PointerPicker : public WorldSystem {
  public:
    explicit PointerPicker(World& world) : world_(world) {}
    int order() const override { return -80; }
    void BeforeUpdate() override;

    // For hosts without an input device and for tests: a pointer state that replaces the input
    // for this frame.
    void Feed(bool down, const Vec2& screenPosition);
    // The object held by the pointer, if any.
    Object* held() const { return held_.get(); }

  private:
    bool ReadPointer(bool& down, Vec2& position);
    Object* Pick(const Vec2& screen, Vec3& worldPoint);

    World& world_;
    bool fed_ = false;
    bool fedDown_ = false;
    Vec2 fedPosition_{0, 0};
    bool wasDown_ = false;
    Vec2 last_{0, 0};
    Ref<Object> held_;
};

}  // namespace aq
