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

// One step after the head of a target.
struct ConsoleStep {
    enum class Kind { Member, Index, Child, Pick };
    Kind kind = Kind::Member;
    std::string name;     // Member: field name; Pick: class name
    long long index = 0;  // Index, Child
};

// A target as written, split but not yet looked up.
struct ConsolePath {
    enum class Head { Tag, Type, Path };
    Head head = Head::Path;
    std::string name;     // the tag, class or object path
    long long index = 0;  // @Tag[i]
    std::vector<ConsoleStep> steps;
    std::string text;  // as written, for messages
};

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

// Resolves console targets: `QuestManager` (first component of that class, else the object of
// that name), `Canvas/Panel:Image`
// (the component on the object at that path), `@Tag` and `@Tag[2]`, then `.field` through
// reflected fields, records, references and `[i]`, `:Type`, and on every object or component
// `.active`, `.activeSelf`, `.name`, `.tag`, `.parent`, `.child[i]`, `.childCount`, `.enabled`,
// `.position`. On an object, a field no special name answers is looked up on its components in
// order, so `Canvas/Label.text` reads the label's text.
class ConsoleTarget {
  public:
    explicit ConsoleTarget(World& world) : world_(world) {}

    // Splits a target; false with the reason when it is malformed.
    static bool Parse(std::string_view text, ConsolePath& out, std::string& error);

    bool Resolve(const ConsolePath& path, ConsoleNode& out, ConsoleError& error) const;
    bool Resolve(std::string_view text, ConsoleNode& out, ConsoleError& error) const;
    // A target that must be an object (a component stands for its object).
    GameObject* ResolveObject(const ConsolePath& path, ConsoleError& error) const;

    // Objects by name or "Root/Child" path, inactive ones too (a hidden panel is still a target);
    // active matches win.
    GameObject* FindByPath(std::string_view path) const;
    // The first component of the class in the scene, active objects first.
    Component* FindComponent(const ClassInfo& type) const;

  private:
    bool Head(const ConsolePath& path, ConsoleNode& out, ConsoleError& error) const;
    bool Member(ConsoleNode& node, const std::string& name, const std::string& shown,
                ConsoleError& error) const;
    bool Index(ConsoleNode& node, long long index, const std::string& shown, ConsoleError& error) const;
    bool Child(ConsoleNode& node, long long index, const std::string& shown, ConsoleError& error) const;
    bool PickType(ConsoleNode& node, const std::string& type, const std::string& shown,
                  ConsoleError& error) const;

    World& world_;
};

}  // namespace aq
