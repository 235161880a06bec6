/*
 * Keeps prefabs by name in one map that owns them on the heap, so pointers handed out survive its
 * growth.
 */
#include "platform/engine/Prefab.h"

#include <map>
#include <memory>

namespace aq {
namespace {
std::map<std::string, std::unique_ptr<Prefab>, std::less<>>& Library() {
    static std::map<std::string, std::unique_ptr<Prefab>, std::less<>> prefabs;
    return prefabs;
}
}  // namespace

const Prefab* Prefab::Register(std::string name, std::function<void(GameObject&)> build) {
    auto& lib = Library();
    auto it = lib.find(name);
    if (it != lib.end()) {
        // Only the builder changes: pointers given out earlier stay good and build the new
        // hierarchy.
        it->second->build = std::move(build);
        return it->second.get();
    }
    // Copies the name, since the map key takes it by move below.
    auto p = std::make_unique<Prefab>(Prefab{name, std::move(build)});
    const Prefab* ptr = p.get();
    lib.emplace(std::move(name), std::move(p));
    return ptr;
}

const Prefab* Prefab::Find(std::string_view name) {
    auto& lib = Library();
    auto it = lib.find(name);
    return it == lib.end() ? nullptr : it->second.get();
}

}  // namespace aq
