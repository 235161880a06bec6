#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Reflection.h"

namespace aq {

class World;
class GameObject;
class Component;

// Why a console command could not run. A script error is the script's own mistake (a name no
// class has, a malformed index) and exits 2; otherwise the game is not in the state the script
// assumed (no such object, an empty reference) and the command fails like an expectation (exit 1).
struct ConsoleError {
    bool script = false;
    std::string message;
};

// What a target names: an object or component, an empty reference, or a value.
struct ConsoleNode {
    enum class Kind { Object, Null, Value };
    Kind kind = Kind::Null;
    Object* object = nullptr;  // Kind::Object: a GameObject or a Component

    // Kind::Value: read and write as text, and the storage when it has some (records and
    // lists are walked through it).
    TypeKind type = TypeKind::String;
    const TypeInfo* info = nullptr;
    void* data = nullptr;
    std::function<std::string()> get;
    std::function<bool(std::string_view)> set;

    // The reference slot an object or Null node was read from, so `set` can re-point it.
    const TypeInfo* refInfo = nullptr;
    void* refData = nullptr;

    GameObject* gameObject() const;  // the object itself or the component's object
    Component* component() const;
    // The value as the console prints it.
    std::string Text() const;
};

// Resolves console targets: `QuestManager` (first component of that class), `Canvas/Panel:Image`
// (the component on the object at that path), `@Tag` and `@Tag[2]`, then `.field` through
// reflected fields, records, references and `[i]`, `:Type`, and on every object or component
// `.active`, `.name`, `.tag`, `.parent`, `.child[i]`, `.enabled`, `.position`.
class ConsoleTarget {
public:
    explicit ConsoleTarget(World& world) : world_(world) {}

    bool Resolve(std::string_view text, ConsoleNode& out, ConsoleError& error) const;
    // A target that must be an object (a component stands for its object).
    GameObject* ResolveObject(std::string_view text, ConsoleError& error) const;

    // Objects by name or "Root/Child" path, inactive ones too (a hidden panel is still a target);
    // active matches win.
    GameObject* FindByPath(std::string_view path) const;
    // The first component of the class in the scene, active objects first.
    Component* FindComponent(const ClassInfo& type) const;

private:
    bool Head(std::string_view head, ConsoleNode& out, ConsoleError& error) const;
    bool Member(ConsoleNode& node, const std::string& name, const std::string& shown, ConsoleError& error) const;
    bool Index(ConsoleNode& node, long long index, const std::string& shown, ConsoleError& error) const;
    bool PickType(ConsoleNode& node, const std::string& type, const std::string& shown, ConsoleError& error) const;

    World& world_;
};

}  // namespace aq
