#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/Reflection.h"

namespace aq {

class Component;
class GameObject;

// What a target names: an object or component, an empty reference, or a value.
struct ConsoleNode {
    enum class Kind { Object, Null, Value };
    Kind kind = Kind::Null;
    Object* object = nullptr;  // Kind::Object: a GameObject or a Component

    // Kind::Value: read and write as text, and the storage when it has some (records and
    // lists are walked through it).
    const TypeInfo* type = nullptr;
    void* data = nullptr;
    std::function<std::string()> get;
    std::function<bool(std::string_view)> set;  // empty when read-only

    // The reference slot an object or Null node was read from, so `set` can re-point it.
    const TypeInfo* refInfo = nullptr;
    void* refData = nullptr;

    GameObject* gameObject() const;  // the object itself or the component's object
    Component* component() const;
    // The value as the console prints it: an object by its name, an empty reference as "null".
    std::string Text() const;
};

}  // namespace aq
