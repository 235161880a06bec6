#pragma once

#include <functional>
#include <vector>

namespace aq {

class GameObject;
class World;

// The "Sandbox" scene: a small world for the console, the headless demo and the tests to drive
// before the game's own scenes need something. Its pieces are built in order by BuildSandbox; to
// try something new, add a builder for it in a file of its own and one line there.
namespace sandbox {
inline constexpr const char* kSceneName = "Sandbox";
}

// The scene's own objects, handed to its pieces.
struct SandboxBuild {
    World& world;
    GameObject& ground;
    GameObject& player;
    GameObject& crateA;
    GameObject& crateB;
    GameObject& goal;
};

// Something a caller adds to one build of the sandbox (tests), after every piece.
using SandboxAddOn = std::function<void(World&)>;

// Builds the scene into the world (the registered scene builder calls this without add-ons).
void BuildSandbox(World& world, const std::vector<SandboxAddOn>& addOns = {});

// The pieces, in the order BuildSandbox calls them.
void BuildSandboxKit(SandboxBuild& b);     // SandboxKit.cpp: the player walks, a wolf hunts, a deer roams
void BuildSandboxLook(SandboxBuild& b);    // SandboxLook.cpp: sun, sky and a look for each object
void BuildPhysicsCorner(SandboxBuild& b);  // SandboxPhysics.cpp: a ball through a trigger gate

}  // namespace aq
