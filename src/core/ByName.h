#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Reflection.h"

namespace aq {

class Behaviour;
class Component;
class GameObject;
class Object;

// Reaches components of other layers (the character kit, animation, physics) through the
// registry by class and member name, so game rules can touch what is present and skip what is not.
class ByName {
  public:
    // The first component of the object whose class is, or derives from, the named class.
    static Component* Find(const GameObject& object, std::string_view className);
    static Behaviour* FindBehaviour(const GameObject& object, std::string_view className);
    // Switches a behaviour (or a collider) off or on; false when there is none.
    static bool SetEnabled(const GameObject& object, std::string_view className, bool on);

    static bool SetField(Object& target, std::string_view field, std::string_view text);
    static bool SetRefField(Object& target, std::string_view field, Object* value);
    static Object* GetRefField(Object& target, std::string_view field);
    // "false" when the field is missing.
    static bool GetBool(Object& target, std::string_view field);

    // Sets a trigger on the animator of the object or, failing that, of the first child that has one.
    static bool SetTrigger(GameObject& object, const std::string& trigger);

    // Calls an operation on one component when it has one; false when it has not.
    static bool Call(Component& target, std::string_view method, const Value& arg = {});
};

}  // namespace aq
