#include "platform/engine/Object.h"

#include <vector>

namespace aq {

Object::Object() {
    auto& t = detail::Handles();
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

Object::~Object() {
    auto& t = detail::Handles();
    detail::HandleSlot& s = t.slots[handle_.index];
    s.object = nullptr;
    ++s.generation;
    t.free.push_back(handle_.index);
}

}  // namespace aq
