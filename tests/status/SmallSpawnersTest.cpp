/*
 * Builds small worlds around three spawning components and checks what they produce, when and
 * where. Each test creates the objects a component refers to, sets its fields between BeginBuild
 * and EndBuild so that they are in place when it starts, and then steps the world at 60 frames a
 * second. Results are read back from the world by counting objects by name, where a copy carries
 * its template's name followed by "(Clone)". Random choices are checked through bounds or totals
 * and not through an exact pick.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/SavedSettings.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/services/Services.h"
#include "quest/QuestManager.h"
#include "status/ActiveEnemyAfterTime.h"
#include "status/EnemySpawnerScript.h"
#include "status/StatusC.h"
#include "status/spawnEnemy.h"

namespace aq {
namespace {

constexpr float kFrame = 1.0f / 60;

// Turns seconds into whole frames. The added 0.5 rounds to the nearest frame, so a product just
// under a whole number does not lose one: 0.9 s gives 54.5, cut to 54 steps.
void Advance(World& w, double seconds) {
    for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5); i < n; ++i)
        w.Step(kFrame);
}

// Objects whose destruction has been requested can still be in the list, so they are left out of
// the count.
int CountNamed(World& w, const std::string& name) {
    int n = 0;
    for (GameObject* o : w.AllObjects())
        if (o->name == name && !o->destroyRequested()) ++n;
    return n;
}

// The tag pointer itself is captured, not a copy of the text, so it must outlive the registered
// template. String literals do.
const Prefab* Plain(const std::string& name, const char* tag = "Enemy") {
    return Prefab::Register(name, [tag](GameObject& root) { root.setTag(tag); });
}

TEST(spawnEnemyLimit, StopsEverySpawnerAtTheLimitAndNeverWithoutOne) {
    struct Case {
        int limit;
        int expected;
    } cases[] = {{3, 3}, {0, 6}, {-1, 6}};
    // Only a positive limit stops the spawner. With 0 and -1 it goes on placing one copy per
    // second until the time runs out.
    for (const Case& c : cases) {
        World w;
        GameObject& point = w.CreateObject("Point");
        point.transform().setPosition({4, 0, 4});
        w.BeginBuild();
        auto& s = w.CreateObject("Spawner").AddComponent<spawnEnemy>();
        s.enemy = {Plain("LimitBoar")};
        s.spawnPoints = {Ref<Transform>(point.transform())};
        s.spawnTime = 1;
        s.SpawnLimit = c.limit;
        w.EndBuild();
        Advance(w, 0.9);
        EXPECT_EQ(s.count, 0);
        // Brings the total to 6.9 s: at one copy per second six are due and the seventh is not,
        // which is where the expected 6 comes from.
        Advance(w, 6);
        EXPECT_EQ(CountNamed(w, "LimitBoar(Clone)"), c.expected) << "limit " << c.limit;
        // The flag is static and the first case leaves it true, so the later cases also show that
        // it does not carry over from one world to the next.
        EXPECT_EQ(spawnEnemy::stopEnemy, c.limit == 3);
        if (c.limit == 3) {
            // The copies hang under the spawner but stand at the spawn point, so the world
            // position is compared with the point's.
            GameObject* copy = s.transform().GetChild(0) ? &s.transform().GetChild(0)->gameObject() : nullptr;
            ASSERT_NE(copy, nullptr);
            EXPECT_EQ(copy->transform().position(), Vec3(4, 0, 4));
        }
    }
}

TEST(spawnEnemyInsects, ColliderSwitchedOnOnlyInTheInsectQuests) {
    for (int quest : {20, 19}) {
        std::unique_ptr<Services> services;  // outlives the world
        World w;
        // The services need the world's log, so they are created after the world although their
        // pointer is declared before it.
        services = Services::InMemory(w.log);
        w.setServices(services.get());
        services->settings().SetInt("CurrentQuest", quest);
        w.CreateObject("QuestManager").AddComponent<QuestManager>();
        ASSERT_TRUE(QuestManager::ins);
        QuestManager::ins->currentQuest = quest;
        const Prefab* fly = Prefab::Register("InsectFly", [](GameObject& root) {
            root.setTag("insect");
            // The collider sits on a child and starts disabled, so the spawner has to look below
            // the copy's root to switch it on.
            GameObject& body = root.world().CreateObject("Body", &root.transform());
            body.AddComponent<CapsuleCollider>().setEnabled(false);
        });
        GameObject& point = w.CreateObject("Point");
        w.BeginBuild();
        auto& s = w.CreateObject("Spawner").AddComponent<spawnEnemy>();
        s.enemy = {fly};
        s.spawnPoints = {Ref<Transform>(point.transform())};
        s.spawnTime = 0.5f;
        w.EndBuild();
        Advance(w, 0.6);
        auto* capsule = s.gameObject().GetComponentInChildren<CapsuleCollider>(true);
        ASSERT_NE(capsule, nullptr);
        EXPECT_EQ(capsule->enabled(), quest == 20);
    }
}

TEST(ActiveEnemyAfterTimeWake, InOrderOnePerIntervalOrAtMostThreeAtRandom) {
    for (bool random : {false, true}) {
        World w;
        w.BeginBuild();
        std::vector<Ref<GameObject>> hidden;
        for (int i = 0; i < 6; ++i) {
            GameObject& e = w.CreateObject("Hidden" + std::to_string(i));
            e.SetActive(false);
            hidden.emplace_back(e);
        }
        auto& a = w.CreateObject("Waker").AddComponent<ActiveEnemyAfterTime>();
        a.Activetime = 1;
        a.RandomEnemy = random;
        a.Enemy = hidden;
        w.EndBuild();
        // With one wake per second, 2.5 s covers the wakes at 1 s and 2 s. In random mode the
        // picks are not predictable, so nothing is checked yet.
        Advance(w, 2.5);
        int awake = 0;
        for (auto& e : hidden)
            awake += e->activeSelf() ? 1 : 0;
        if (!random) {
            EXPECT_EQ(awake, 2);
            EXPECT_TRUE(hidden[0]->activeSelf());
            EXPECT_TRUE(hidden[1]->activeSelf());
        }
        // Far more time than six intervals need, so the counts below are final: the random mode
        // stops at three although others are still hidden.
        Advance(w, 30);
        awake = 0;
        for (auto& e : hidden)
            awake += e->activeSelf() ? 1 : 0;
        EXPECT_EQ(awake, random ? 3 : 6) << (random ? "random" : "in order");
    }
}

TEST(EnemySpawnerScriptDrops, FivePlacementsOfTheFirstTemplateOnOneSide) {
    World w;
    GameObject& floor = w.CreateObject("Floor");
    floor.transform().setPosition({0, -0.5f, 0});
    // A box of height 1 centred at -0.5 has its top face at y 0, the ground height expected below.
    floor.AddComponent<BoxCollider>().size = {1000, 1, 1000};
    GameObject& player = w.CreateObject("Hero");
    player.setTag("Player");
    player.transform().setPosition({10, 0, 10});
    w.BeginBuild();
    auto& s = w.CreateObject("Dropper").AddComponent<EnemySpawnerScript>();
    s.enemyToSpawn[0].Enemies = {Plain("DropFirst"), Plain("DropSecond")};
    s.enemyToSpawn[0].Radius = 80;
    w.EndBuild();
    // Nothing may appear before 2 s. The five copies are then due within the 13.9 s reached by the
    // next step.
    Advance(w, 1.9);
    EXPECT_EQ(CountNamed(w, "DropFirst(Clone)"), 0);
    Advance(w, 12);
    EXPECT_EQ(CountNamed(w, "DropFirst(Clone)"), 5);
    EXPECT_EQ(CountNamed(w, "DropSecond(Clone)"), 0);
    for (GameObject* o : w.AllObjects()) {
        if (o->name != "DropFirst(Clone)") continue;
        const Vec3 p = o->transform().position();
        // Offsets run from 50 to Radius from the player: 10 + 50 = 60 up to 10 + 80 = 90.
        EXPECT_GE(p.x, 60 - 1e-3f);
        EXPECT_LE(p.x, 90 + 1e-3f);
        EXPECT_GE(p.z, 60 - 1e-3f);
        EXPECT_NEAR(p.y, 0, 0.01);  // brought down onto the ground
    }
}

TEST(EnemySpawnerScriptDrops, ARadiusBelowFiftyDropsEveryEnemyOnOneSpot) {
    World w;
    GameObject& floor = w.CreateObject("Floor");
    floor.transform().setPosition({0, -0.5f, 0});
    floor.AddComponent<BoxCollider>().size = {1000, 1, 1000};
    GameObject& player = w.CreateObject("Hero");
    player.setTag("Player");
    player.transform().setPosition({10, 0, 10});
    w.BeginBuild();
    auto& s = w.CreateObject("Dropper").AddComponent<EnemySpawnerScript>();
    s.enemyToSpawn[0].Enemies = {Plain("DropHere")};
    s.enemyToSpawn[0].Radius = 20;  // the range runs backwards: always its first end
    w.EndBuild();
    Advance(w, 14);
    ASSERT_EQ(CountNamed(w, "DropHere(Clone)"), 5);
    for (GameObject* o : w.AllObjects()) {
        if (o->name != "DropHere(Clone)") continue;
        const Vec3 p = o->transform().position();
        // The start of the range is 10 + 50 = 60 and its end would be 10 + 20 = 30, so each copy
        // lands on 60 on both axes.
        EXPECT_FLOAT_EQ(p.x, 60);
        EXPECT_FLOAT_EQ(p.z, 60);
    }
}

}  // namespace
}  // namespace aq
