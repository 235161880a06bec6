/*
 * Keeps scene builders in one map ordered by name, so Names comes out sorted.
 */
#include "platform/engine/Scenes.h"

#include <map>

namespace aq {
namespace {
std::map<std::string, Scenes::Builder, std::less<>>& Registry() {
    // Built on first use, so Register may run during another file's static initialisation.
    static std::map<std::string, Scenes::Builder, std::less<>> scenes;
    return scenes;
}
}  // namespace

void Scenes::Register(std::string name, Builder build) {
    // Registering a name again replaces its builder.
    Registry()[std::move(name)] = std::move(build);
}

const Scenes::Builder* Scenes::Find(std::string_view name) {
    auto& r = Registry();
    auto it = r.find(name);
    return it == r.end() ? nullptr : &it->second;
}

std::vector<std::string> Scenes::Names() {
    std::vector<std::string> out;
    for (auto& [name, b] : Registry())
        out.push_back(name);
    return out;
}

}  // namespace aq
