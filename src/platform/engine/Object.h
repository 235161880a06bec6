#pragma once

#include <cstdint>
#include <vector>

namespace aq {

class ClassInfo;

// Index and generation of a live engine object. Index 0 is never used, so a zero handle is null.
struct Handle {
    uint32_t index = 0;
    uint32_t generation = 0;
    bool operator==(const Handle&) const = default;
    explicit operator bool() const { return index != 0; }
};

// Base of everything a Ref can point at (objects and components). Registers itself in the
// handle table on construction and retires its slot on destruction, so stale handles read empty.
class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    Handle handle() const { return handle_; }
    virtual const ClassInfo& classInfo() const = 0;

    // The live object for a handle, or null once it has been destroyed. Inline: every Ref
    // read goes through it, many times a physics step.
    static Object* Resolve(Handle h);

  private:
    friend class World;
    // A new handle for an object kept for reuse: Refs to its earlier life read empty.
    void Reissue();

    Handle handle_;
};

namespace detail {

struct HandleSlot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

// Single game thread: one table for the process. Slot 0 stays empty so that index 0 means null.
struct HandleTable {
    std::vector<HandleSlot> slots{HandleSlot{}};
    std::vector<uint32_t> free;
};

inline HandleTable& Handles() {
    static HandleTable table;
    return table;
}

}  // namespace detail

inline Object* Object::Resolve(Handle h) {
    if (!h.index) return nullptr;
    const auto& slots = detail::Handles().slots;
    if (h.index >= slots.size()) return nullptr;
    const detail::HandleSlot& s = slots[h.index];
    return s.generation == h.generation ? s.object : nullptr;
}

}  // namespace aq
