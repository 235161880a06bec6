// The prey that roams the level from the start; the wave spawner adds more.
#include "content/AnimalLooks.h"
#include "content/DeadBodies.h"
#include "content/GamePlayPieces.h"
#include "content/LevelObjects.h"
#include "platform/engine/World.h"
#include "quest/QuestManager.h"
#include "status/StatusC.h"

namespace aq {
namespace {

struct Enemy {
    const char* name;  // its look is the animal's its name starts with
    Vec3 at;
};
// Enough prey for the first hunting rows.
const Enemy kEnemies[] = {
    {"Boar1", {12, 0, 14}},   {"Boar2", {-14, 0, 12}}, {"Boar3", {16, 0, -10}},
    {"Deer1", {-12, 0, -16}}, {"Zebra1", {20, 0, 4}},  {"Squirrel1", {-20, 0, -2}},
};

}  // namespace

void BuildWildAnimals(GamePlayBuild& b) {
    World& w = b.world;
    GameObject& wild = level::Make(w, "WildAnimals");
    for (const Enemy& e : kEnemies) {
        GameObject& o = level::Place(w, e.name, "Enemy", e.at, &wild);
        level::WalkingBody(o);
        AnimalLooks::Dress(o, e.name);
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
