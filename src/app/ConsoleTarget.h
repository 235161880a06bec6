#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ConsoleNode.h"
#include "app/ConsolePath.h"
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

// Resolves console targets: `QuestManager` (first component of that class, else the object of
// that name), `Canvas/Panel:Image` (the component on the object at that path), `@Tag` and
// `@Tag[2]`, then `.field` through reflected fields, records, references and `[i]`, `:Type`, and
// on every object or component `.active`, `.activeSelf`, `.name`, `.tag`, `.parent`, `.child[i]`,
// `.childCount`, `.enabled`, `.position`. On an object, a field no special name answers is looked
// up on its components in order, so `Canvas/Label.text` reads the label's text.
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
    // Where objects named like the path's last part are, for a message; "" when nowhere.
    std::string Elsewhere(std::string_view path) const;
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
