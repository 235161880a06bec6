#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Object.h"

namespace aq {

class GameObject;
class Transform;
class World;

// Something attached to a game object. The object owns it; everyone else holds a Ref.
class Component : public Object {
  public:
    static const ClassInfo& StaticClass();
    const ClassInfo& classInfo() const override { return StaticClass(); }

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    World& world() const { return *world_; }
    const std::string& name() const;
    bool CompareTag(std::string_view tag) const;

    template <class T>
    T* GetComponent() const;

  protected:
    Component() = default;

  private:
    friend class GameObject;
    friend class World;
    GameObject* owner_ = nullptr;
    World* world_ = nullptr;  // the owner's, kept here so hot hooks reach the clock in one step
    bool destroyRequested_ = false;
};

}  // namespace aq
