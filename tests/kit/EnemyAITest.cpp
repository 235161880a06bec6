/*
 * Runs the enemy behaviours in a small simulated world and judges them by what the world shows
 * afterwards: positions, health and a few public state fields. The hunting tests share a fixture
 * that puts a tagged player and a biting enemy 8 units apart, then step the clock and change tags,
 * status flags or settings between runs. The patrol and wandering tests build their own worlds
 * without a player and rely on short or very long timers to pick the phase they look at. Distances
 * are compared with tolerances, since movement advances in whole frames.
 */
#include <gtest/gtest.h>

#include "KitWorld.h"
#include "kit/BulletDamage.h"
#include "kit/EnemyAI.h"
#include "kit/PatrolAI.h"
#include "kit/Wandering.h"
#include "platform/engine/Prefab.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace aq::kittest {
namespace {

// The bite the enemies use: a short-lived trigger ball in front of the mouth.
const Prefab* Bite() {
    // The static makes the registration happen on the first call; later calls, from other tests
    // too, get the same prefab pointer.
    static const Prefab* bite = Prefab::Register("KitTestBite", [](GameObject& root) {
        root.AddComponent<Rigidbody>().isKinematic = true;
        auto& ball = root.AddComponent<SphereCollider>();
        ball.radius = 0.8f;
        ball.isTrigger = true;
        auto& bd = root.AddComponent<BulletDamage>();
        bd.damage = 5;
        // With no spread the damage of a bite is exact, which the modulo check on the player's
        // health depends on.
        bd.variance = 0;
        bd.lifeTime = 0.2f;
    });
    return bite;
}

// An enemy 8 units in front of the player along +z, ready to hunt. Members are built in
// declaration order after the KitWorld base, so the world exists before the characters, and the
// enemy before the AI added to it.
struct Hunt : KitWorld {
    GameObject& player = Character("Player", "Player", {0, 0, 0});
    GameObject& enemy = Character("Wolf", "Enemy", {0, 0, 8});
    EnemyAI& ai = enemy.AddComponent<EnemyAI>();

    Hunt() {
        ai.attackPrefab = Bite();
        // Added to the prefab's damage of 5, this makes a bite cost 8 health.
        StatusOf(enemy).atk = 3;
    }
    float Gap() const { return math::Distance(player.transform().position(), enemy.transform().position()); }
};

TEST(EnemyAI, ChasesThePlayerAndBites) {
    Hunt t;
    t.Run(3);
    EXPECT_LE(t.Gap(), t.ai.approachDistance + 0.3f) << "it ran up to the player";
    EXPECT_LT(StatusOf(t.player).health, 100) << "and bit";
    // One bite leaves 92 and two leave 84, so the loss divides by 8. A loss of 0 would pass as
    // well, which is why the check above first demands that health dropped.
    EXPECT_EQ((100 - StatusOf(t.player).health) % 8, 0) << "each bite carries the status's attack 3 plus 5";
    EXPECT_EQ(StatusOf(t.enemy).health, 100) << "its own bites never hurt it";
}

TEST(EnemyAI, StepsBackOutOfThePlayersBodyAndStillBites) {
    Hunt t;
    // Asks for 7.4 of the 8 units between them, aiming at a gap of 0.6. The assertion below
    // confirms that the start really lies inside the personal space; otherwise the test would
    // prove nothing about stepping back.
    t.enemy.GetComponent<CharacterController>()->Move({0, 0, -7.4f});  // walked into it
    ASSERT_LT(t.Gap(), t.ai.personalSpace * t.ai.approachDistance);
    t.Run(3);
    EXPECT_GE(t.Gap(), t.ai.personalSpace * t.ai.approachDistance - 0.1f);
    EXPECT_LE(t.Gap(), t.ai.approachDistance + 0.3f);
    EXPECT_LT(StatusOf(t.player).health, 100);
}

TEST(EnemyAI, StaysIdleWithoutATaggedPlayerAndPicksItUpWhenTaggedAgain) {
    Hunt t;
    // The tag goes before the first step, so the AI never sees a target and the gap must still be
    // the initial 8.
    t.player.setTag("Untagged");
    t.Run(2);
    EXPECT_NEAR(t.Gap(), 8, 0.05f);
    EXPECT_EQ(t.ai.followState, EnemyAI::AIState::Idle);
    EXPECT_FALSE(t.ai.followTarget);
    t.player.setTag("Player");
    t.Run(2);
    EXPECT_LT(t.Gap(), 4);
    EXPECT_TRUE(t.ai.followTarget);
}

TEST(EnemyAI, LosesAPlayerThatIsUntaggedDuringTheChase) {
    Hunt t;
    t.Run(0.5f);
    ASSERT_TRUE(t.ai.followTarget);
    t.player.setTag("Untagged");
    t.Run(0.2f);
    // Measured 0.2 s after the tag is gone, so the frames it needs to stop do not count against
    // the tolerance.
    float gap = t.Gap();
    t.Run(2);
    EXPECT_FALSE(t.ai.followTarget);
    EXPECT_NEAR(t.Gap(), gap, 0.3f) << "it stops within a few frames";
    EXPECT_EQ(StatusOf(t.player).health, 100);
}

TEST(EnemyAI, HoldsStillWhileFrozenDeadOrDisabled) {
    struct Case {
        const char* what;
        void (*stop)(Hunt&);
        void (*resume)(Hunt&);
    } cases[] = {
        {"frozen", [](Hunt& t) { StatusOf(t.enemy).freeze = true; },
         [](Hunt& t) { StatusOf(t.enemy).freeze = false; }},
        {"dead", [](Hunt& t) { StatusOf(t.enemy).dead = true; },
         [](Hunt& t) { StatusOf(t.enemy).dead = false; }},
        {"disabled", [](Hunt& t) { t.ai.setEnabled(false); }, [](Hunt& t) { t.ai.setEnabled(true); }},
    };
    // A new world for each case keeps damage and positions from carrying over. The stop comes
    // after half a second of running, and health must still be 100 then, so the later drop can
    // only come from the resumed hunt.
    for (const Case& c : cases) {
        Hunt t;
        t.Run(0.5f);  // already running at the player
        c.stop(t);
        t.Run(0.1f);
        float gap = t.Gap();
        t.Run(2);
        EXPECT_NEAR(t.Gap(), gap, 0.05f) << c.what;
        EXPECT_EQ(StatusOf(t.player).health, 100) << c.what;
        c.resume(t);
        t.Run(3);
        EXPECT_LT(StatusOf(t.player).health, 100) << c.what << ": it hunts again afterwards";
    }
}

TEST(EnemyAI, ABiteInProgressDoesNotLandWhenFrozen) {
    Hunt t;
    t.enemy.transform().setPosition({0, 0, 2});
    // A wind-up of 0.5 s is still running when the freeze comes at 0.2 s. The second that follows
    // is long enough for the bite to have landed had it not been cancelled.
    t.ai.attackCast = 0.5f;
    t.Run(0.2f);
    ASSERT_TRUE(t.ai.isAttacking);
    StatusOf(t.enemy).freeze = true;
    t.Run(1);
    EXPECT_EQ(StatusOf(t.player).health, 100);
}

TEST(EnemyAI, FlinchPushesItBackUnlessStable) {
    for (bool stable : {false, true}) {
        Hunt t;
        // Without a target the enemy does not walk, so a change of its z comes from the knockback
        // alone.
        t.player.setTag("Untagged");
        t.ai.stability = stable;
        t.w.Step(kFrame);
        t.ai.Flinch();
        EXPECT_EQ(t.ai.flinch, !stable);
        t.Run(0.3f);
        // It starts at z = 8 facing +z, so a push along its back lowers z; 0.05 is allowed for
        // settling. Both expectations flip with stability: a stable enemy must neither flinch nor
        // move.
        EXPECT_EQ(t.enemy.transform().position().z < 7.95f, !stable) << "knocked back along its back";
        t.Run(0.5f);
        EXPECT_FALSE(t.ai.flinch);
    }
}

TEST(PatrolAI, WandersWithoutATargetAndKeepsItsMarkersHidden) {
    KitWorld t;
    GameObject& boar = t.Character("Boar", "Enemy", {0, 0, 0});
    auto& patrol = boar.AddComponent<PatrolAI>();
    GameObject& marker = t.w.CreateObject("Marker", &boar.transform());
    patrol.Target = &marker;
    patrol.idleDuration = 0.5f;
    patrol.moveDuration = 1;
    // Past the 0.5 s of idling but short of the 1.5 s that idling and moving take together, so it
    // is checked while under way.
    t.Run(1.2f);
    EXPECT_FALSE(marker.activeSelf());
    EXPECT_GT(math::Distance(boar.transform().position(), Vec3(0, 0, 0)), 0.5f);
}

TEST(Wandering, StandsThenWalksThenStandsAgain) {
    KitWorld t;
    GameObject& deer = t.Character("Deer", "Untagged", {0, 0, 0});
    auto& wander = deer.AddComponent<Wandering>();
    wander.idleDuration = 1;
    wander.moveDuration = 1;
    // Samples the cycle at 0.9, 1.4 and 2.4 s. With phases of one second these fall in the first
    // stand, the walk and the second stand, away from the switches at 1 and 2 s.
    t.Run(0.9f);
    EXPECT_EQ(wander.state, 0);
    EXPECT_NEAR(math::Distance(deer.transform().position(), Vec3(0, 0, 0)), 0, 0.05f);
    t.Run(0.5f);
    EXPECT_EQ(wander.state, 1);
    t.Run(1.0f);
    EXPECT_EQ(wander.state, 0);
    Vec3 stop = deer.transform().position();
    EXPECT_NEAR(math::Distance(stop, Vec3(0, 0, 0)), wander.walkSpeed * 1.0f, 0.6f);
    StatusOf(deer).freeze = true;
    // Three seconds outlast a full stand and walk, so without the freeze it would have set off
    // again.
    t.Run(3);
    EXPECT_NEAR(math::Distance(deer.transform().position(), stop), 0, 0.05f) << "frozen, it stands";
}

TEST(Wandering, TurnsAwayWhenItBumpsIntoAWall) {
    KitWorld t;
    GameObject& deer = t.Character("Deer", "Untagged", {0, 0, 0});
    auto& wander = deer.AddComponent<Wandering>();
    // Timers of 100 s cannot run out during the test, so the walk comes from the call to Turn and
    // the later change of heading from the wall.
    wander.idleDuration = 100;
    wander.moveDuration = 100;
    GameObject& wall = t.w.CreateObject("Wall");
    wall.transform().setPosition({0, 1, 3});
    wall.AddComponent<BoxCollider>().size = {10, 2, 1};
    t.Run(0.5f);
    wander.Turn();
    // Replaces the heading left by Turn so that the wall is certain to be met; its near face is at
    // z = 2.5.
    deer.transform().setEulerAngles({0, 0, 0});  // straight at the wall
    t.Run(2);
    EXPECT_EQ(wander.state, 1);
    EXPECT_GT(std::abs(math::DeltaAngle(deer.transform().eulerAngles().y, 0)), 0.5f)
        << "it turned at the wall";
}

}  // namespace
}  // namespace aq::kittest
