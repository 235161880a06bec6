#include "platform/engine/Object.h"

#include <vector>

namespace aq {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

// Single game thread: one table for the process. Slot 0 stays empty so that index 0 means null.
struct HandleTable {
    std::vector<Slot> slots{Slot{}};
    std::vector<uint32_t> free;
};

HandleTable& Table() {
    static HandleTable table;
    return table;
}

}  // namespace

Object::Object() {
    auto& t = Table();
    uint32_t index;
    if (!t.free.empty()) {
        index = t.free.back();
        t.free.pop_back();
    } else {
        index = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back(Slot{});
    }
    t.slots[index].object = this;
    handle_ = Handle{index, t.slots[index].generation};
}

Object::~Object() {
    auto& t = Table();
    Slot& s = t.slots[handle_.index];
    s.object = nullptr;
    ++s.generation;
    t.free.push_back(handle_.index);
}

Object* Object::Resolve(Handle h) {
    if (!h.index) return nullptr;
    const auto& t = Table();
    if (h.index >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[h.index];
    return s.generation == h.generation ? s.object : nullptr;
}

}  // namespace aq
