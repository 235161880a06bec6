// What stands in the player's way and what wakes near it: solid trunks and rocks among the
// scenery, the probes on the player's front that stop its forward push against them, and patches
// of flowers and mushrooms that appear around a few spots when the player comes near.
#include <string>

#include "combat/ActivateOnCollision.h"
#include "combat/ObstructionDetector.h"
#include "content/GamePlayPieces.h"
#include "content/LevelObjects.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/SphereCollider.h"

namespace aq {
namespace {

// Tags the probes stop at.
const char* const kObstacleTag = "Props";

void Solid(GameObject& o, Vec3 size, Vec3 centre) {
    o.setTag(kObstacleTag);
    auto& box = o.AddComponent<BoxCollider>();
    box.size = size;
    box.center = centre;
}

void SolidScenery(GameObject& scenery) {
    for (Transform* t : scenery.transform().children()) {
        GameObject& o = t->gameObject();
        const Visual* v = o.GetComponent<Visual>();
        if (!v) continue;
        if (o.name == "Maple" || o.name == "Pine_tree")
            Solid(o, {v->size.x, v->size.y, v->size.z}, v->center);  // the trunk
        else if (o.name == "Rock")
            Solid(o, v->size * 0.9f, v->center);
    }
}

// Three probes across the front of the player's capsule, at chest height, looking ahead.
void Probes(World& w, GameObject& player) {
    float reach = 0.5f;
    if (const auto* cc = player.GetComponent<CharacterController>()) reach = cc->radius;
    GameObject& parent = level::Make(w, "ObstructionPoints", &player);
    for (int i = -1; i <= 1; ++i) {
        GameObject& p = level::Make(w, "Probe" + std::to_string(i + 2), &parent);
        p.transform().setLocalPosition({0.35f * static_cast<float>(i), 0.8f, reach + 0.05f});
    }
    auto& det = parent.AddComponent<ObstructionDetector>();
    det.obstacleTags = {kObstacleTag, "Wall", "Building"};
}

struct Spot {
    const char* name;
    Vec3 at;
    const char* prop;
    Color color;
    int quietInQuest;  // -1: wakes in every quest
};
const Spot kSpots[] = {
    {"FlowerField", {20, 0, -14}, "Flowers", {0.95f, 0.4f, 0.6f, 1}, 6},
    {"MushroomRing", {-26, 0, -4}, "Mushrooms", {0.85f, 0.25f, 0.2f, 1}, -1},
    {"Blossoms", {14, 0, 22}, "Flowers", {1, 0.85f, 0.3f, 1}, -1},
    {"FernHollow", {-8, 0, 52}, "Ferns", {0.3f, 0.6f, 0.3f, 1}, -1},
};

void Activators(World& w, GameObject& root) {
    for (const Spot& s : kSpots) {
        GameObject& zone = level::Place(w, s.name, "Untagged", s.at, &root);
        zone.AddComponent<SphereCollider>().isTrigger = true;
        auto& act = zone.AddComponent<ActivateOnCollision>();
        act.activeDistance = 22;
        act.stopCollision = s.quietInQuest >= 0;
        act.dontWorkInLevel = s.quietInQuest;
        for (int i = 0; i < 4; ++i) {
            GameObject& prop = level::Place(
                w, std::string(s.prop) + std::to_string(i + 1), "Untagged",
                s.at + Vec3(-3.0f + 2.0f * static_cast<float>(i), 0, static_cast<float>(i % 2) * 2.5f - 1.2f),
                &zone);
            Visual& v = level::Look(prop, MeshKind::Sphere, s.color);
            v.pattern = TexturePattern::Spots;
            v.secondColor = {0.2f, 0.5f, 0.2f, 1};
            v.size = {1.2f, 0.35f, 1.2f};
            v.center = {0, 0.18f, 0};
            prop.SetActive(false);
            act.Objects.emplace_back(prop.transform());
        }
    }
}

}  // namespace

void BuildObstacles(GamePlayBuild& b) {
    if (b.scenery) SolidScenery(*b.scenery);
    Probes(b.world, *b.player);
    Activators(b.world, level::Make(b.world, "SceneryActivators"));
}

}  // namespace aq
