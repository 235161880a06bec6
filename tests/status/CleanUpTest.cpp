/*
 * Runs components that act after a delay in a bare World, stepped at 60 frames a second, and looks
 * just before and just after each deadline. A Ref taken before stepping tells whether the object
 * still exists, since a plain reference can't be asked once the object is gone. Most delays
 * checked here are component defaults, so changing a default breaks the matching test.
 */
#include <gtest/gtest.h>

#include "platform/engine/Prefab.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "status/DeactivateAfterTime.h"
#include "status/DestroyObjectC.h"
#include "status/GainEXPC.h"
#include "status/RespawnMonsterC.h"
#include "status/StatusC.h"

namespace aq {
namespace {

struct CleanUp : ::testing::Test {
    World w;
    // Adding 0.5 rounds to the nearest frame, so a product landing just under a whole number
    // doesn't lose one: 1.9 s is 114 frames, 0.05 s is 3.
    void Step(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i)
            w.Step(1.0f / 60);
    }
};

TEST_F(CleanUp, DestroyObjectRemovesAfterItsDuration) {
    GameObject& o = w.CreateObject("Leftover");
    o.AddComponent<DestroyObjectC>().duration = 2;
    Ref<GameObject> ref(o);
    Step(1.9);
    EXPECT_TRUE(ref);
    Step(0.2);
    EXPECT_FALSE(ref);
}

// No duration is set here. The object is still there after 354 frames (5.9 s) and gone after 366
// (6.1 s).
TEST_F(CleanUp, DestroyObjectWithAnEffectLeavesTheEffectAndGoesSixSecondsLater) {
    static const Prefab* effect = Prefab::Register("TestPuff", [](GameObject&) {});
    GameObject& o = w.CreateObject("Body");
    o.transform().setPosition({2, 0, 1});
    o.AddComponent<DestroyObjectC>().DestroyEffect = effect;
    Ref<GameObject> ref(o);
    Step(0.1);
    GameObject* puff = w.Find("TestPuff(Clone)");
    ASSERT_NE(puff, nullptr);
    EXPECT_FLOAT_EQ(puff->transform().position().x, 2);
    Step(5.8);
    EXPECT_TRUE(ref);
    Step(0.2);
    EXPECT_FALSE(ref);
}

// The body outlasts its duration of 2: it is present at 6.8 s and gone by 7.2 s. The world holds
// no ground object, so a falling body would show up as a y below 0.
TEST_F(CleanUp, ABodyLiesOnTheGroundUntilItIsRemoved) {
    GameObject& o = w.CreateObject("Body");
    o.setTag("DeathBody");
    o.transform().setPosition({2, 0, 1});
    auto& box = o.AddComponent<BoxCollider>();
    box.isTrigger = true;
    auto& rb = o.AddComponent<Rigidbody>();
    rb.isKinematic = true;
    o.AddComponent<DestroyObjectC>().duration = 2;
    Ref<GameObject> ref(o);
    Step(2.1);
    ASSERT_TRUE(ref);
    EXPECT_TRUE(rb.useGravity) << "no longer offered for eating";
    Step(4.7);
    ASSERT_TRUE(ref);
    EXPECT_FLOAT_EQ(o.transform().position().y, 0) << "it does not sink through the ground";
    Step(0.4);
    EXPECT_FALSE(ref);
}

// The object is only switched off, not destroyed, so the plain reference stays valid to the end.
TEST_F(CleanUp, DeactivateAfterTimeHidesTheObject) {
    GameObject& o = w.CreateObject("Flash");
    o.AddComponent<DeactivateAfterTime>();
    Step(4.9);
    EXPECT_TRUE(o.activeSelf());
    Step(0.2);
    EXPECT_FALSE(o.activeSelf());
}

TEST_F(CleanUp, RespawnWithoutSpawnPointsCreatesNothingAndLeavesAfterTwoAndAHalfSeconds) {
    static const Prefab* wolf = Prefab::Register("TestWolf", [](GameObject& root) { root.setTag("Enemy"); });
    GameObject& o = w.CreateObject("Respawner");
    o.AddComponent<RespawnMonsterC>().enemy = wolf;
    Ref<GameObject> ref(o);
    Step(2.4);
    EXPECT_TRUE(ref);
    Step(0.2);
    EXPECT_FALSE(ref);
    EXPECT_EQ(w.FindWithTag("Enemy"), nullptr);
}

TEST_F(CleanUp, RespawnPlacesACopyNamedLikeItsTemplateNearASpawnPoint) {
    static const Prefab* wolf = Prefab::Register("TestWolf2", [](GameObject& root) { root.setTag("Enemy"); });
    GameObject& point = w.CreateObject("Point");
    point.setTag("SpawnPoint");
    point.transform().setPosition({10, 0, 20});
    GameObject& o = w.CreateObject("Respawner");
    o.AddComponent<RespawnMonsterC>().enemy = wolf;
    Ref<GameObject> ref(o);
    // The copy appears between 1.4 and 1.6 s, and the respawner must be gone by 3.2 s.
    Step(1.4);
    EXPECT_EQ(w.FindWithTag("Enemy"), nullptr);
    Step(0.2);
    GameObject* copy = w.FindWithTag("Enemy");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name, "TestWolf2");
    const Vec3 p = copy->transform().position();
    // The copy may land up to 10 units beyond the point on x and z, hence ranges instead of exact
    // values.
    EXPECT_GE(p.x, 10);
    EXPECT_LE(p.x, 20);
    EXPECT_GE(p.z, 20);
    EXPECT_LE(p.z, 30);
    EXPECT_FLOAT_EQ(p.y, 0);
    Step(1.6);
    EXPECT_FALSE(ref);
}

TEST_F(CleanUp, GainExpGivesItsExperienceToThePlayer) {
    GameObject& player = w.CreateObject("Player");
    player.setTag("Player");
    auto& s = player.AddComponent<StatusC>();
    // The limit is far above the 20 gained, so the total can be compared directly.
    s.maxExp = 1000;
    w.CreateObject("Orb").AddComponent<GainEXPC>();
    Step(0.05);
    EXPECT_EQ(s.exp, 20);
}

}  // namespace
}  // namespace aq
