// What the Sandbox scene looks like: the sun, sky and fog, and a visual for each of the scene's
// own objects. Only the renderer reads these components, so headless runs pay nothing for them;
// the kit's animals bring their own.
#include "content/PlayerSkins.h"
#include "content/Sandbox.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Light.h"
#include "platform/engine/RenderSettings.h"
#include "platform/engine/Visual.h"
#include "platform/engine/World.h"

namespace aq {
void BuildSandboxLook(SandboxBuild& b) {
    World& w = b.world;
    GameObject& sun = w.CreateObject("Sun");
    sun.transform().setEulerAngles(Vec3(50, -30, 0));
    sun.AddComponent<Light>();
    w.CreateObject("Environment").AddComponent<RenderSettings>();

    auto& ground = b.ground.AddComponent<Visual>();
    ground.mesh = MeshKind::Plane;
    // Plain: a texture over most of the screen is what costs a software renderer the most.
    ground.color = Color{0.36f, 0.58f, 0.25f, 1};
    auto& player = b.player.AddComponent<Visual>();
    player.mesh = MeshKind::Model;
    player.model = ModelKind::Quadruped;
    PlayerSkins::All()[0].ApplyTo(player);
    player.patternScale = 3;
    for (GameObject* crate : {&b.crateA, &b.crateB}) {
        auto& v = crate->AddComponent<Visual>();
        v.mesh = MeshKind::Box;
        v.center = Vec3(0, 0.5f, 0);
        v.color = Color{0.62f, 0.44f, 0.26f, 1};
        v.pattern = TexturePattern::Patches;
        v.secondColor = Color{0.5f, 0.34f, 0.2f, 1};
    }
    auto& goal = b.goal.AddComponent<Visual>();
    goal.mesh = MeshKind::Cylinder;
    goal.size = Vec3(0.6f, 0.25f, 0.6f);
    goal.center = Vec3(0, 0.25f, 0);
    goal.color = Color{1.0f, 0.85f, 0.2f, 1};
}

}  // namespace aq
