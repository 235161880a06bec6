#pragma once

#include <functional>

namespace aq {

class World;

// The "Sandbox" scene: a small world for the console, the headless demo and the tests to drive
// before the game's own scenes exist. Other layers add their objects to it from their own files:
//
//   static const bool added = (aq::RegisterSandboxExtra([](aq::World& w) { ... }), true);
//
// Each extra runs once per build of the scene, after the sandbox's own objects, in the order
// the extras were registered.
namespace sandbox {
inline constexpr const char* kSceneName = "Sandbox";
}

using SandboxExtra = std::function<void(World&)>;
void RegisterSandboxExtra(SandboxExtra extra);

// Builds the scene into the world (the registered scene builder calls this).
void BuildSandbox(World& world);

namespace detail {
void RunSandboxExtras(World& world);
}

}  // namespace aq
