// Calm wild animals that wander the world and never fight: deer, hares and birds in two fenced
// meadows. Each walks 3 s, stands 2 s and turns to a new heading, and turns away from the fence
// whenever it bumps into it.
#include <string>

#include "combat/MyPatrollingAIScript.h"
#include "content/AnimalLooks.h"
#include "content/GamePlayPieces.h"
#include "content/LevelObjects.h"
#include "platform/anim/Animation.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"

namespace aq {
namespace {

struct Meadow {
    const char* name;
    Vec3 centre;
    Vec2 half;  // x and z half sizes inside the fence
};
// Off the rows' start points, inside the flat field.
const Meadow kMeadows[] = {{"EastMeadow", {52, 0, 14}, {7, 6}}, {"WestMeadow", {-8, 0, -54}, {8, 5}}};

struct Creature {
    const char* kind;
    ModelKind model;
    float length;
    float speed;
    Color color;
};
const Creature kCreatures[] = {
    {"Deer", ModelKind::Quadruped, 1.4f, 3, {0.62f, 0.42f, 0.25f, 1}},
    {"Rabbit", ModelKind::Quadruped, 0.45f, 4, {0.78f, 0.72f, 0.62f, 1}},
    {"Bird", ModelKind::Bird, 0.35f, 2, {0.3f, 0.45f, 0.8f, 1}},
};

// A rail of the fence: solid, on the default layer, tagged as an obstacle for the player's probes.
void Rail(World& w, GameObject& parent, Vec3 at, Vec3 size) {
    GameObject& rail = level::Place(w, "Fence", "Wall", at, &parent);
    auto& box = rail.AddComponent<BoxCollider>();
    box.size = size;
    box.center = {0, size.y * 0.5f, 0};
    Visual& wood = level::Look(rail, MeshKind::Box, {0.45f, 0.32f, 0.2f, 1});
    wood.size = {size.x, 0.12f, size.z};
    wood.center = {0, size.y * 0.8f, 0};
}

void Fence(World& w, GameObject& meadow, const Meadow& m) {
    const float h = 1.2f, t = 0.3f;
    const Vec3 c = m.centre;
    Rail(w, meadow, c + Vec3(0, 0, m.half.y + t / 2), {2 * m.half.x + 2 * t, h, t});
    Rail(w, meadow, c - Vec3(0, 0, m.half.y + t / 2), {2 * m.half.x + 2 * t, h, t});
    Rail(w, meadow, c + Vec3(m.half.x + t / 2, 0, 0), {t, h, 2 * m.half.y});
    Rail(w, meadow, c - Vec3(m.half.x + t / 2, 0, 0), {t, h, 2 * m.half.y});
}

}  // namespace

void BuildWildlife(GamePlayBuild& b) {
    World& w = b.world;
    GameObject& root = level::Make(w, "Wildlife");
    int n = 0;
    for (const Meadow& m : kMeadows) {
        GameObject& meadow = level::Place(w, m.name, "Untagged", m.centre, &root);
        Fence(w, meadow, m);
        for (int i = 0; i < 6; ++i) {
            const Creature& c = kCreatures[static_cast<size_t>(i % 3)];
            // Spread over the meadow on a fixed pattern; the level takes nothing from the seeded random.
            const float fx = -0.6f + 0.6f * static_cast<float>(i % 3), fz = i < 3 ? -0.4f : 0.45f;
            GameObject& o = level::Place(w, std::string(c.kind) + std::to_string(++n), "Untagged",
                                         m.centre + Vec3(fx * m.half.x, 0, fz * m.half.y), &meadow);
            o.transform().setEulerAngles({0, 45.0f + 20.0f * static_cast<float>(i), 0});
            auto& cc = o.AddComponent<CharacterController>();
            cc.height = std::max(0.5f, c.length);
            cc.radius = std::min(0.5f * cc.height, 0.15f + 0.25f * c.length);
            cc.center = {0, cc.height * 0.5f, 0};
            Visual& look = level::Look(o, MeshKind::Model, c.color);
            look.model = c.model;
            look.proportions = AnimalLooks::Shape(c.kind, c.length);
            if (const AnimalLooks::Look* l = AnimalLooks::Find(c.kind)) {
                look.pattern = l->pattern;
                look.secondColor = l->second;
            }
            auto& clips = o.AddComponent<Animation>();
            clips.AddClip("Idle", 1.0f, true);
            clips.AddClip("Walk", 0.8f, true);
            clips.clip = "Idle";
            auto& walk = o.AddComponent<MyPatrollingAIScript>();
            walk.speed = c.speed;
            walk.movingAnimation = "Walk";
            walk.idleAnimation = "Idle";
            // Not everyone starts a walk at the same moment.
            walk.wait = 0.3f * static_cast<float>(i);
        }
    }
}

}  // namespace aq
