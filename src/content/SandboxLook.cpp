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
namespace {

Visual* LookOf(World& w, const char* name) {
    GameObject* o = w.Find(name);
    if (!o || o->GetComponent<Visual>()) return nullptr;
    return &o->AddComponent<Visual>();
}

}  // namespace

void BuildSandboxLook(World& w) {
    GameObject& sun = w.CreateObject("Sun");
    sun.transform().setEulerAngles(Vec3(50, -30, 0));
    sun.AddComponent<Light>();
    w.CreateObject("Environment").AddComponent<RenderSettings>();

    if (Visual* v = LookOf(w, "Ground")) {
        v->mesh = MeshKind::Plane;
        // Plain: a texture over most of the screen is what costs a software renderer the most.
        v->color = Color{0.36f, 0.58f, 0.25f, 1};
    }
    if (Visual* v = LookOf(w, "Player")) {
        v->mesh = MeshKind::Model;
        v->model = ModelKind::Quadruped;
        PlayerSkins::All()[0].ApplyTo(*v);
        v->patternScale = 3;
    }
    for (const char* crate : {"CrateA", "CrateB"})
        if (Visual* v = LookOf(w, crate)) {
            v->mesh = MeshKind::Box;
            v->center = Vec3(0, 0.5f, 0);
            v->color = Color{0.62f, 0.44f, 0.26f, 1};
            v->pattern = TexturePattern::Patches;
            v->secondColor = Color{0.5f, 0.34f, 0.2f, 1};
        }
    if (Visual* v = LookOf(w, "Goal")) {
        v->mesh = MeshKind::Cylinder;
        v->size = Vec3(0.6f, 0.25f, 0.6f);
        v->center = Vec3(0, 0.25f, 0);
        v->color = Color{1.0f, 0.85f, 0.2f, 1};
    }
}

}  // namespace aq
