// The prey that roams the level from the start; the wave spawner adds more.
#include "content/DeadBodies.h"
#include "content/GamePlayPieces.h"
#include "content/LevelObjects.h"
#include "platform/engine/World.h"
#include "quest/QuestManager.h"
#include "status/StatusC.h"

namespace aq {
namespace {

struct Enemy {
    const char* name;
    Vec3 at;
    Color color;
};
// Enough prey for the first hunting rows.
const Enemy kEnemies[] = {
    {"Boar1", {12, 0, 14}, {0.4f, 0.3f, 0.25f, 1}},  {"Boar2", {-14, 0, 12}, {0.4f, 0.3f, 0.25f, 1}},
    {"Boar3", {16, 0, -10}, {0.4f, 0.3f, 0.25f, 1}}, {"Deer1", {-12, 0, -16}, {0.7f, 0.5f, 0.3f, 1}},
    {"Zebra1", {20, 0, 4}, {0.9f, 0.9f, 0.9f, 1}},   {"Squirrel1", {-20, 0, -2}, {0.6f, 0.35f, 0.2f, 1}},
};

}  // namespace

void BuildWildAnimals(GamePlayBuild& b) {
    World& w = b.world;
    GameObject& wild = level::Make(w, "WildAnimals");
    for (const Enemy& e : kEnemies) {
        GameObject& o = level::Place(w, e.name, "Enemy", e.at, &wild);
        level::WalkingBody(o);
        Visual& v = level::Look(o, MeshKind::Model, e.color);
        v.model = ModelKind::Quadruped;
        v.pattern = TexturePattern::Patches;
        v.secondColor = {0.2f, 0.15f, 0.1f, 1};
        v.patternScale = 3;
        v.proportions.bodyLength = 1.0f;
        auto& s = o.AddComponent<StatusC>();
        s.characterName = e.name;
        s.maxHealth = 30;
        s.health = 30;
        s.atk = 3;
        s.deathBody = DeadBodies::Plain();
    }
    b.wildAnimals = &wild;
    b.wireQuestManager.push_back([group = &wild](QuestManager& q) { q.WildAnimals = group; });
}

}  // namespace aq
