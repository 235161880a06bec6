#pragma once

#include "platform/engine/Ref.h"

namespace aq {

// The single scene instance of a controller, reachable as T::ins. Set by the controller when it is
// created, cleared when that same controller goes away, so a stale scene never answers.
template <class T>
class StaticInstance {
  public:
    static inline Ref<T> ins;

  protected:
    static void ClaimInstance(T& self) { ins = Ref<T>(self); }
    static void ReleaseInstance(T& self) {
        if (ins.get() == &self) ins.reset();
    }
};

}  // namespace aq
