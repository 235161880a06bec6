/*
 * Checks a SpawnSystem that fills a ring around itself with enemies, one per delay, until the
 * scene holds its cap. The rig supplies a flat floor, one template and helpers that step the world
 * and list the spawned enemies. Counting rests on the "Enemy" tag together with "_Pooled" in the
 * name, so changing a tag or removing an object frees a place. A run that has ended starts again
 * only through CheckEnemiesLeft, a new wave or an enemy leaving the sphere.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/Terrain.h"
#include "status/SpawnSystem.h"

namespace aq {
namespace {

constexpr float kFrame = 1.0f / 60;

// A spawner with one enemy template ("Boar", controller height 2) on a flat floor.
struct SpawnRig {
    World w;
    const Prefab* boar = Prefab::Register("SpawnTestBoar", [](GameObject& root) {
        root.setTag("Enemy");
        root.AddComponent<CharacterController>().height = 2;
    });
    SpawnSystem* spawner = nullptr;

    SpawnRig() {
        // The floor's top face is at y 0, so a template of height 2 stands with its centre at y 1.
        GameObject& floor = w.CreateObject("Floor");
        floor.transform().setPosition({0, -0.5f, 0});
        floor.AddComponent<BoxCollider>().size = {400, 1, 400};
    }

    // The run starts with the spawner, as in a scene.
    SpawnSystem& Build(Vec3 at, int maxEnemies = 10, float sphere = 0) {
        w.BeginBuild();
        GameObject& o = w.CreateObject("Spawner");
        o.transform().setPosition(at);
        // The sphere is added before the spawner, which takes it as its destroyer. With radius 0
        // there is none and no enemy is removed for leaving.
        if (sphere > 0) {
            auto& s = o.AddComponent<SphereCollider>();
            s.radius = sphere;
            s.isTrigger = true;
        }
        spawner = &o.AddComponent<SpawnSystem>();
        spawner->enemyPrefab = {boar};
        spawner->useTerrain = false;
        spawner->SpawnerTag = "Enemy";
        spawner->maxEnemies = maxEnemies;
        w.EndBuild();
        return *spawner;
    }

    // Looks the list up afresh on each call, so pointers from an earlier call may name objects
    // that have since been destroyed.
    std::vector<GameObject*> Spawned() {
        std::vector<GameObject*> out;
        for (GameObject* o : w.FindGameObjectsWithTag("Enemy"))
            if (o->name.find("_Pooled") != std::string::npos && !o->destroyRequested()) out.push_back(o);
        return out;
    }

    // Makes an enemy by hand. It counts towards the cap only if the given name contains "_Pooled".
    GameObject& Placed(const std::string& name, Vec3 at) {
        GameObject& o = w.CreateObject(name);
        o.setTag("Enemy");
        o.transform().setPosition(at);
        o.AddComponent<CharacterController>().height = 2;
        return o;
    }

    void Run(double seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5); i < n; ++i)
            w.Step(kFrame);
    }
};

TEST(SpawnSystemRun, PlacesOneEveryDelayInTheRingUpToTheCap) {
    SpawnRig t;
    const Vec3 at{5, 0, -3};
    SpawnSystem& s = t.Build(at);
    EXPECT_EQ(SpawnSystem::ins.get(), &s);
    EXPECT_TRUE(s.isSpawning);
    ASSERT_EQ(s.enemyHeight.size(), 1u);
    EXPECT_FLOAT_EQ(s.enemyHeight[0], 2);

    // One enemy per half second: after k steps of 0.5 s exactly k stand in the scene, and the
    // tenth ends the run.
    for (int k = 1; k <= 10; ++k) {
        t.Run(0.5);
        EXPECT_EQ(static_cast<int>(t.Spawned().size()), k) << "after " << k * 0.5 << " s";
    }
    EXPECT_FALSE(s.isSpawning);
    for (GameObject* e : t.Spawned()) {
        const Vec3 p = e->transform().position();
        // Distance is measured on the ground plane only, because the height is set separately from
        // the ring of 20 to 30.
        const float d = std::hypot(p.x - at.x, p.z - at.z);
        EXPECT_GE(d, 20 - 1e-3f);
        EXPECT_LE(d, 30 + 1e-3f);
        EXPECT_FLOAT_EQ(p.y, 1);  // half the controller's height above the ground
        EXPECT_EQ(e->name, "SpawnTestBoar(Clone)_Pooled");
    }
    t.Run(3);
    EXPECT_EQ(t.Spawned().size(), 10u);
}

TEST(SpawnSystemRun, StopsAsSoonAsTheSceneHoldsTheCap) {
    SpawnRig t;
    for (int i = 0; i < 8; ++i)
        t.Placed("Old_Pooled", {100, 0, static_cast<float>(i * 3)});
    t.Placed("Wild", {-100, 0, 0});  // not made by a spawner: never counted
    SpawnSystem& s = t.Build({0, 0, 0});
    // Two placements fit into 1 s, and 8 + 2 reaches the cap of 10.
    t.Run(1.0);
    EXPECT_EQ(t.Spawned().size(), 10u);
    EXPECT_FALSE(s.isSpawning);
    EXPECT_EQ(s.totalEnemies, 10);
    t.Run(2);
    EXPECT_EQ(t.Spawned().size(), 10u);
}

TEST(SpawnSystemRun, RefillAfterARetaggedDeathButNotForOneThatKeepsItsTag) {
    SpawnRig t;
    SpawnSystem& s = t.Build({0, 0, 0}, 3);
    // Three placements are due at 0.5, 1 and 1.5 s, so the run is over by 2 s.
    t.Run(2);
    ASSERT_EQ(t.Spawned().size(), 3u);

    // A death that keeps the tag is still counted: nothing follows.
    s.CheckEnemiesLeft();
    EXPECT_FALSE(s.isSpawning);

    // A death that re-tags the body frees a place: one more after the delay, then the cap.
    t.Spawned()[0]->setTag("Untagged");
    s.CheckEnemiesLeft();
    EXPECT_TRUE(s.isSpawning);
    // The refill waits the full delay of 0.5 s: nothing yet at 0.45 s, and the third enemy is
    // there at 0.55 s.
    t.Run(0.45);
    EXPECT_EQ(t.Spawned().size(), 2u);
    t.Run(0.1);
    EXPECT_EQ(t.Spawned().size(), 3u);
    EXPECT_FALSE(s.isSpawning);
}

TEST(SpawnSystemRun, CheckDuringARunDoesNothingAndANewWaveAtTheCapPlacesOneThenStops) {
    SpawnRig t;
    SpawnSystem& s = t.Build({0, 0, 0}, 4);
    t.Run(0.6);
    s.CheckEnemiesLeft();  // ignored: a run is under way
    // A second run started by the ignored call would have placed enemies twice as fast or gone
    // past the cap of 4.
    t.Run(3);
    EXPECT_EQ(t.Spawned().size(), 4u);

    s.IncreaseWave();
    EXPECT_EQ(s.curWave, 2);
    // A run counts after each placement, so a wave started at the cap still places one.
    t.Run(0.6);
    EXPECT_EQ(t.Spawned().size(), 5u);
    EXPECT_FALSE(s.isSpawning);
    t.Run(2);
    EXPECT_EQ(t.Spawned().size(), 5u);
}

TEST(SpawnSystemRemoval, AnEnemyLeavingTheSphereIsReplacedOthersAreIgnored) {
    SpawnRig t;
    // The sphere's radius of 40 is wider than the ring's 30, so new enemies start inside it and
    // are not removed at once.
    SpawnSystem& s = t.Build({0, 0, 0}, 3, 40);
    EXPECT_EQ(s.destroyer.get(), s.GetComponent<SphereCollider>());
    t.Run(2);
    ASSERT_EQ(t.Spawned().size(), 3u);

    GameObject* runner = t.Spawned()[0];
    // The Ref turns false once the object is destroyed, while the raw pointer must not be used
    // after that.
    Ref<GameObject> gone(runner);
    runner->GetComponent<CharacterController>()->Move({60, 0, 0});
    t.Run(0.1);
    EXPECT_FALSE(gone);
    EXPECT_EQ(t.Spawned().size(), 2u);
    EXPECT_TRUE(s.isSpawning);
    // Together with the 0.1 s before, this passes the 0.5 s delay, so the replacement has been
    // placed.
    t.Run(0.5);
    EXPECT_EQ(t.Spawned().size(), 3u);

    // Something that is not an enemy is ignored by the sphere from its first touch on.
    GameObject& walker = t.Placed("Walker", {5, 0, 5});
    // Placed tags the object as an enemy. The tag is changed before the next step, so the sphere
    // first meets it as a player.
    walker.setTag("Player");
    t.Run(0.1);
    EXPECT_TRUE(Physics::GetIgnoreCollision(*s.destroyer, *walker.GetComponent<CharacterController>()));
    // Takes it well outside the radius of 40, the same exit that removed the enemy above.
    walker.GetComponent<CharacterController>()->Move({80, 0, 0});
    t.Run(0.2);
    EXPECT_TRUE(walker.activeSelf());
    EXPECT_FALSE(walker.destroyRequested());
}

TEST(SpawnSystemRemoval, DestroyAllTakesOnlySpawnedEnemiesAndDoesNotRefill) {
    SpawnRig t;
    GameObject& wild = t.Placed("Wild", {-50, 0, 0});
    SpawnSystem& s = t.Build({0, 0, 0}, 3);
    t.Run(2);
    s.DestroyAllEnemies();
    t.Run(1);
    EXPECT_TRUE(t.Spawned().empty());
    EXPECT_FALSE(wild.destroyRequested());
    EXPECT_FALSE(s.isSpawning);
    // Destroying the enemies leaves the run stopped, so the refill has to be asked for.
    s.CheckEnemiesLeft();
    t.Run(2);
    EXPECT_EQ(t.Spawned().size(), 3u);
}

TEST(SpawnSystemPoint, TakesTheTerrainHeightPlusHalfTheTemplateAndTheOffset) {
    SpawnRig t;
    GameObject& ground = t.w.CreateObject("Terrain");
    ground.transform().setPosition({-100, 2, -100});
    // A constant height of 3 on a terrain whose origin is at y 2 puts the ground at y 5.
    ground.AddComponent<Terrain>().SetHeights(3, 100, [](float, float) { return 3.0f; });
    SpawnSystem& s = t.Build({0, 0, 0}, 0);
    s.useTerrain = true;
    s.spawnHeightOffset = 0.25f;
    // Distance 20 at 90 degrees falls on the z axis: x is 0 and z is 20.
    const Vec3 p = s.FindSpawnPoint(20, 90, 0);
    EXPECT_NEAR(p.x, 0, 1e-4);
    EXPECT_NEAR(p.z, 20, 1e-4);
    // Terrain origin 2, terrain height 3, half the template's height 1 and the offset 0.25 make
    // 6.25.
    EXPECT_NEAR(p.y, 2 + 3 + 1 + 0.25f, 1e-4);
    EXPECT_EQ(s.spawnPoint, p);
    s.useTerrain = false;
    // Without the terrain the ground is the floor at 0, which leaves 1 + 0.25.
    EXPECT_NEAR(s.FindSpawnPoint(20, 0, 0).y, 1.25f, 1e-5);
}

TEST(SpawnSystemValues, UpdateValuesMeasuresTheTemplatesAgainAndKeepsThem) {
    SpawnRig t;
    const Prefab* tall = Prefab::Register("SpawnTestTall", [](GameObject& root) {
        root.setTag("Enemy");
        root.AddComponent<CharacterController>().height = 4;
    });
    SpawnSystem& s = t.Build({0, 0, 0}, 0);
    s.enemyPrefab = {t.boar, tall};
    // The heights were measured when the spawner started with one template. After the list changes
    // they must be measured again so that both lists match by index.
    s.UpdateValues();
    EXPECT_EQ(s.length, 2);
    ASSERT_EQ(s.enemyHeight.size(), 2u);
    EXPECT_FLOAT_EQ(s.enemyHeight[1], 4);
    EXPECT_EQ(s.enemyPrefab.size(), 2u);
}

}  // namespace
}  // namespace aq
