#pragma once

#include <cstdint>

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

    // The live object for a handle, or null once it has been destroyed.
    static Object* Resolve(Handle h);

  private:
    Handle handle_;
};

}  // namespace aq
