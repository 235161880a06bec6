/*
 * Checks condition objects that wait for a shared event counter and then act, and teleporters that
 * send the player to another scene. A condition does its work during World::Step: it compares its
 * counter with conditionValue, acts on its target or spawns a prefab, and may then remove its own
 * object. A teleporter takes the player through Enter, called directly or by way of a trigger
 * volume, records the spawn point in StatusC and requests the scene load.
 */
#include <gtest/gtest.h>

#include "platform/engine/Prefab.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "quest/GlobalConditionC.h"
#include "quest/TeleporterC.h"
#include "status/StatusC.h"

namespace aq {
namespace {

// The counters and freezePlayer are static and outlive each test's World, so they are reset on
// both sides of a test to keep one from leaking into the next.
struct Conditions : ::testing::Test {
    World w;
    void SetUp() override { GlobalConditionC::ResetShared(); }
    void TearDown() override { GlobalConditionC::ResetShared(); }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i)
            w.Step(1.0f / 60);
    }
};

TEST_F(Conditions, AConditionOfZeroPassesAtOnceActsAndRemovesItself) {
    GameObject& target = w.CreateObject("Gate");
    target.SetActive(false);
    GameObject& o = w.CreateObject("Condition");
    auto& c = o.AddComponent<GlobalConditionC>();
    c.conditionValue = 0;
    c.eventAction = EvAction::Enable;
    c.targetObject = &target;
    // The condition destroys its own object, so the test asks a Ref, which turns false then, and
    // does not touch o or c after the steps.
    Ref<GameObject> ref(o);
    Step(2);
    EXPECT_TRUE(target.activeSelf());
    EXPECT_FALSE(ref);
}

TEST_F(Conditions, AConditionBelowItsValueWaitsForTheCounter) {
    GameObject& target = w.CreateObject("Rock");
    GameObject& o = w.CreateObject("Condition");
    auto& c = o.AddComponent<GlobalConditionC>();
    c.eventId = 4;
    c.conditionValue = 2;
    c.eventAction = EvAction::Delete;
    c.targetObject = &target;
    // The condition has to look again in later frames, because its counter reaches 2 only after
    // the first three steps.
    c.keepUpdate = true;
    Ref<GameObject> rock(target);
    Step(3);
    EXPECT_TRUE(rock);
    GlobalConditionC::eventVar[4] = 2;
    Step(2);
    EXPECT_FALSE(rock);
}

TEST_F(Conditions, AKeptConditionThatStaysSpawnsEveryFrame) {
    // Static, so the prefab is registered once per process. Its tag is what lets the test count
    // the copies.
    static const Prefab* coin = Prefab::Register("TestCoin", [](GameObject& root) { root.setTag("Props"); });
    GameObject& o = w.CreateObject("Condition");
    auto& c = o.AddComponent<GlobalConditionC>();
    c.conditionValue = 0;
    c.targetTemplate = coin;
    c.keepUpdate = true;
    c.checkFromStart = false;
    // Staying alive after passing makes it pass again in each frame, so five steps leave five
    // coins.
    c.destroyWhenPass = false;
    Step(5);
    EXPECT_EQ(w.FindGameObjectsWithTag("Props").size(), 5u);
}

TEST_F(Conditions, AnEventOutsideTheCountersNeverPasses) {
    GameObject& o = w.CreateObject("Condition");
    auto& c = o.AddComponent<GlobalConditionC>();
    // A value of 0 passes at once with a valid counter, as in the first test, so only the index
    // can hold this one back.
    c.eventId = 20;
    c.conditionValue = 0;
    Ref<GameObject> ref(o);
    Step(2);
    EXPECT_TRUE(ref);
}

struct Teleport : Conditions {
    TeleporterC* tp = nullptr;
    GameObject* player = nullptr;
    void SetUp() override {
        // This override replaces the base SetUp, so the shared state is reset only because of this
        // call. TearDown is inherited.
        Conditions::SetUp();
        tp = &w.CreateObject("Teleporter").AddComponent<TeleporterC>();
        player = &w.CreateObject("Hero");
        player->AddComponent<StatusC>();
    }
};

TEST_F(Teleport, IgnoresAnythingNotTaggedPlayer) {
    player->setTag("Ally");
    tp->Enter(*player);
    EXPECT_FALSE(w.sceneLoadPending());
    // The refusal must come before anything is written to the status, not just before the load.
    EXPECT_EQ(player->GetComponent<StatusC>()->spawnPointName, "");
}

TEST_F(Teleport, SendsThePlayerToTheNamedSpawnPoint) {
    player->setTag("Player");
    GameObject& mount = w.CreateObject("Horse");
    mount.setTag("Mount");
    tp->Enter(*player);
    EXPECT_TRUE(w.sceneLoadPending());
    EXPECT_EQ(player->GetComponent<StatusC>()->spawnPointName, "PlayerSpawn1");
}

TEST_F(Teleport, AFrozenPlayerCannotEnterWhenMountsAreRefused) {
    player->setTag("Player");
    tp->allowMountEnter = false;
    // The same call is made twice and only this flag changes in between, so the flag alone
    // accounts for the refusal.
    GlobalConditionC::freezePlayer = true;
    tp->Enter(*player);
    EXPECT_FALSE(w.sceneLoadPending());
    GlobalConditionC::freezePlayer = false;
    tp->Enter(*player);
    EXPECT_TRUE(w.sceneLoadPending());
}

TEST_F(Teleport, WalkingIntoTheVolumeTeleports) {
    auto& volume = tp->gameObject().AddComponent<BoxCollider>();
    // The volume reaches 1 unit from its centre to each side, so a player at x = 10 is well
    // outside and one at the origin is inside.
    volume.isTrigger = true;
    volume.size = {2, 2, 2};
    player->setTag("Player");
    player->transform().setPosition({10, 0, 0});
    player->AddComponent<BoxCollider>();
    auto& body = player->AddComponent<Rigidbody>();
    // The test places the body through its transform, so no forces should move it between the
    // steps.
    body.isKinematic = true;
    Step(3);
    EXPECT_EQ(player->GetComponent<StatusC>()->spawnPointName, "");
    player->transform().setPosition({0, 0, 0});
    Step(3);
    EXPECT_EQ(player->GetComponent<StatusC>()->spawnPointName, "PlayerSpawn1");
    // The steps also carry out the requested load. No such scene exists in this World, which ends
    // in a log line, while the spawn point stays recorded.
    EXPECT_TRUE(w.log.Contains("no scene named \"Level1\""));
}

}  // namespace
}  // namespace aq
