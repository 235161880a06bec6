#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace aq {

class World;

// The program-wide registry of scenes by name. A builder makes every object of the scene.
class Scenes {
  public:
    using Builder = std::function<void(World&)>;
    static void Register(std::string name, Builder build);
    static const Builder* Find(std::string_view name);
    static std::vector<std::string> Names();
};

}  // namespace aq
