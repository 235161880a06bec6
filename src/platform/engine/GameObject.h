/*
 * Declares the scene object and the templates that find and add components. Typed lookups walk the
 * component list in the order of attachment and test each entry with ComponentCast; the child and
 * parent searches repeat that lookup along the transform tree. Adding goes through Attach, which
 * links the component and then tells the world.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Reflection.h"
#include "platform/engine/Transform.h"

namespace aq {

class World;
struct Prefab;

// A scene object: name, tag, layer, active flag, a transform and components. The world owns
// it; it owns its components. Create objects through World::CreateObject or Instantiate.
class GameObject : public Object {
  public:
    static const ClassInfo& StaticClass();
    const ClassInfo& classInfo() const override { return StaticClass(); }

    ~GameObject() override;

    std::string name;
    int layer = 0;

    // Read-only, since a change must go through setTag for the world to hear of it.
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag);
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform& transform() const { return *transform_; }
    World& world() const { return *world_; }

    template <class T>
    T& AddComponent();
    // The first component of that type, added when the object has none.
    template <class T>
    T& GetOrAddComponent() {
        // Any component that casts to T counts, so an existing subclass instance is returned and
        // no plain T is added.
        if (T* t = GetComponent<T>()) return *t;
        return AddComponent<T>();
    }

    // The first match in attachment order, or null. T may be a base class, as the test is a cast
    // and not an exact type match.
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
        return out;
    }
    // Depth first, this object included.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        // An inactive object hides its whole subtree from the search, not just its own components.
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* c : transform_->children())
            if (auto* t = c->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        // One vector is filled by the whole recursion, so no lists are built and joined per child.
        CollectInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        // Starts at this object and climbs until a transform has no parent. Active flags are not
        // looked at, unlike in the searches downward.
        for (const GameObject* o = this; o;
             o = o->transform_->parent() ? &o->transform_->parent()->gameObject() : nullptr)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    // The lookup for a type known only at run time: it asks the reflected class with IsA where the
    // template uses a cast.
    Component* GetComponent(const ClassInfo& type) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls the named operation on every component that has it; returns how many did.
    int SendMessage(std::string_view method, const Value& arg = {});

    uint64_t serial() const { return serial_; }  // creation order within the world
    bool destroyRequested() const { return destroyRequested_; }

  private:
    friend class World;
    friend class Transform;
    GameObject(World& world, std::string name, uint64_t serial);
    Component& Attach(std::unique_ptr<Component> c);

    // Adds this object's matches before its children's, so the result is in depth-first order with
    // parents ahead of their descendants.
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
        for (Transform* c : transform_->children())
            c->gameObject().CollectInChildren(out, includeInactive);
    }

    World* world_;
    std::string tag_ = "Untagged";
    // The object's own switch; activeInHierarchy_ is the separate flag that the searches test.
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyRequested_ = false;
    bool keepOnLoad_ = false;
    const Prefab* pool_ = nullptr;  // kept for reuse by this template once removed
    uint64_t serial_;
    Transform* transform_ = nullptr;
    // Held by pointer, so a component keeps its address when the list grows.
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T& GameObject::AddComponent() {
    static_assert(std::is_base_of_v<Component, T>);
    // The downcast needs no check because the object was made as a T on this same line. T must be
    // default constructible.
    return static_cast<T&>(Attach(std::make_unique<T>()));
}

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

}  // namespace aq
