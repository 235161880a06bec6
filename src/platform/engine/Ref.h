#pragma once

#include <type_traits>

#include "platform/engine/Object.h"

namespace aq {

// A weak, generation-checked handle to an object or component. It reads as empty once its
// target has been destroyed; "if it still exists" is `if (ref)`.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : h_(p ? static_cast<const Object*>(p)->handle() : Handle{}) {}
    Ref(T& p) : h_(static_cast<const Object&>(p).handle()) {}
    template <class U>
    requires std::is_base_of_v<T, U> Ref(const Ref<U>& o) : h_(o.handle()) {}

    T* get() const { return static_cast<T*>(Object::Resolve(h_)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    Handle handle() const { return h_; }
    void reset() { h_ = {}; }

    // Identity comparison: two refs to the same target are equal even after it is gone.
    template <class U>
    bool operator==(const Ref<U>& o) const {
        return h_ == o.handle();
    }
    bool operator==(const T* p) const { return get() == p; }

    // A ref to a derived type when the target is one, else empty.
    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }

  private:
    Handle h_;
};

}  // namespace aq
