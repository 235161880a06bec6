#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace aq {

class GameObject;

// A named builder that makes a fresh hierarchy under the root it is given ("templates" in the
// game's rules). Prefabs are registered once for the program and never freed, so a
// `const Prefab*` field never dangles.
struct Prefab {
    std::string name;
    std::function<void(GameObject& root)> build;

    // Registers (or replaces the builder of) a prefab by name.
    static const Prefab* Register(std::string name, std::function<void(GameObject& root)> build);
    static const Prefab* Find(std::string_view name);
};

}  // namespace aq
