/*
 * Claims and retires slots in the shared handle table. Freed slots are reused, so their generation
 * is raised on release: a handle with generation 1 stops matching once the slot moves to 2.
 */
#include "platform/engine/Object.h"

#include <vector>

namespace aq {

Object::Object() {
    Reissue();
}

Object::~Object() {
    auto& t = detail::Handles();
    detail::HandleSlot& s = t.slots[handle_.index];
    s.object = nullptr;
    ++s.generation;
    t.free.push_back(handle_.index);
}

void Object::Reissue() {
    auto& t = detail::Handles();
    // Index 0 means no slot is held yet, as in construction.
    if (handle_.index) {
        detail::HandleSlot& old = t.slots[handle_.index];
        old.object = nullptr;
        ++old.generation;
        t.free.push_back(handle_.index);
    }
    uint32_t index;
    if (!t.free.empty()) {
        index = t.free.back();
        t.free.pop_back();
    } else {
        index = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back(detail::HandleSlot{});
    }
    t.slots[index].object = this;
    handle_ = Handle{index, t.slots[index].generation};
}

}  // namespace aq
