#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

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
    Transform& transform() const { return *transform_; }
    World& world() const { return *world_; }
    const std::string& name() const;
    bool CompareTag(std::string_view tag) const;

    template <class T>
    T* GetComponent() const;

    // The kinds (see ComponentCast) this component is.
    uint8_t kinds() const { return kinds_; }

  protected:
    Component() = default;
    uint8_t kinds_ = 0;

  private:
    friend class GameObject;
    friend class World;
    GameObject* owner_ = nullptr;
    World* world_ = nullptr;          // the owner's, kept here so hot hooks reach the clock in one step
    Transform* transform_ = nullptr;  // the owner's too, for the same reason
    bool destroyRequested_ = false;
};

namespace detail {

// Where the T inside one concrete component class sits, or that there is none. For a given
// most-derived class the offset never changes, so it is found once by dynamic_cast (whose walk
// of the class tree compares type names) and then read from a small table per T.
struct CastSlot {
    const std::type_info* type;
    std::ptrdiff_t offset;
};
inline constexpr std::ptrdiff_t kNotA = PTRDIFF_MIN;
inline constexpr size_t kCastSlots = 64;  // a power of two, more than the classes a game has
// Shared by every world: the engine runs its worlds on one thread.
template <class T>
inline CastSlot castSlots[kCastSlots];

// The kinds asked for most (Behaviour, Collider, Rigidbody) are a bit each: such a class declares
// `static constexpr uint8_t kKind` and `using KindOwner = itself`, and sets the bit when built.
template <class T>
concept OwnKind = std::is_same_v<typename T::KindOwner, T>;

}  // namespace detail

// dynamic_cast<T*> for components, answered from a per-class table after the first time.
template <class T, class C>
T* ComponentCast(C* c) {
    static_assert(std::is_base_of_v<Component, std::remove_const_t<C>>);
    using Base = std::conditional_t<std::is_const_v<C>, const Component, Component>;
    using Out = std::conditional_t<std::is_const_v<C>, const std::remove_const_t<T>, T>;
    if constexpr (std::is_base_of_v<std::remove_const_t<T>, std::remove_const_t<C>>) {
        return c;
    } else if constexpr (detail::OwnKind<std::remove_const_t<T>>) {
        Base* base = c;
        return base && (base->kinds() & std::remove_const_t<T>::kKind) ? static_cast<Out*>(base) : nullptr;
    } else {
        if (!c) return nullptr;
        Base* base = c;
        const std::type_info* type = &typeid(*base);
        auto* slots = detail::castSlots<std::remove_const_t<T>>;
        size_t h = (reinterpret_cast<uintptr_t>(type) >> 4) & (detail::kCastSlots - 1);
        for (size_t probe = 0; probe < 4; ++probe) {
            detail::CastSlot& s = slots[(h + probe) & (detail::kCastSlots - 1)];
            if (s.type == type) {
                if (s.offset == detail::kNotA) return nullptr;
                using Byte = std::conditional_t<std::is_const_v<C>, const char, char>;
                return reinterpret_cast<Out*>(reinterpret_cast<Byte*>(base) + s.offset);
            }
            if (!s.type) {
                Out* t = dynamic_cast<Out*>(base);
                s.type = type;
                s.offset = t ? reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(base)
                             : detail::kNotA;
                return t;
            }
        }
        return dynamic_cast<Out*>(base);
    }
}

}  // namespace aq
