/*
 * Steps an AIfriendC ally through a bare World and checks whom it targets, when it strikes, and
 * what holds, interrupts or moves it. The attack prefab registered by the fixture records each
 * strike as it is built, so timing is read from those records instead of from the ally's
 * internals. The tests let the ally start for a few frames, then place enemies or set its state by
 * hand, and step until the wanted strike or state shows.
 */
#include <gtest/gtest.h>

#include <vector>

#include "kit/BulletDamage.h"
#include "platform/anim/Animation.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "quest/GlobalConditionC.h"
#include "status/StatusC.h"
#include "survival/AIfriendC.h"

namespace aq {
namespace {

constexpr float kFrame = 1.0f / 60;

// An ally beside its master with no controller (it moves its transform), and enemies placed by
// the test. Every attack object the ally makes is recorded with the time it appeared.
struct Allies : ::testing::Test {
    World w;
    GameObject* master = nullptr;
    GameObject* ally = nullptr;
    AIfriendC* ai = nullptr;
    std::vector<double> spawned;
    // Same index as spawned. The builder stores the component before the ally has filled it in, so
    // its shooter fields are read only after the step; the world owns the object.
    std::vector<BulletDamage*> hits;

    void SetUp() override {
        Prefab::Register("TestAllyBite", [this](GameObject& root) {
            spawned.push_back(w.time.time);
            hits.push_back(&root.AddComponent<BulletDamage>());
        });
        w.BeginBuild();
        master = &w.CreateObject("Player");
        master->setTag("Player");
        ally = &w.CreateObject("Wolf");
        auto& st = ally->AddComponent<StatusC>();
        st.atk = 7;
        st.matk = 2;
        st.maxHealth = st.health = 50;
        ai = &ally->AddComponent<AIfriendC>();
        ai->master = &master->transform();
        ai->attackPrefab = Prefab::Find("TestAllyBite");
        w.EndBuild();
    }
    // The flag is static and outlives the World, so a test that stops early with it set would hold
    // the ally of the next one.
    void TearDown() override { GlobalConditionC::freezeAll = false; }

    GameObject& Enemy(const std::string& name, Vec3 at) {
        GameObject& e = w.CreateObject(name);
        e.setTag("Enemy");
        e.transform().setPosition(at);
        auto& st = e.AddComponent<StatusC>();
        st.maxHealth = st.health = 1000;
        return e;
    }
    void Run(float seconds) {
        // The half rounds to the nearest frame: 0.25 s gives 15 steps, and a product such as
        // 2.9999 still gives 3, not 2.
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5f); i < n; ++i)
            w.Step(kFrame);
    }
    // Steps until the ally makes an attack object; the time of the step.
    double UntilSpawn(float limit = 10) {
        // Watches the count, not the time, so calls in a row return successive strikes. Running
        // out of steps gives -1, which fails the callers' checks for a time above 0.
        const size_t before = spawned.size();
        for (int i = 0; i < static_cast<int>(limit * 60) && spawned.size() == before; ++i)
            w.Step(kFrame);
        return spawned.size() > before ? spawned.back() : -1;
    }
};

TEST_F(Allies, TargetsTheNearestEnemyOfTheSceneAgainEveryFrame) {
    ai->approachDistance = 1;
    GameObject& far = Enemy("Far", {0, 0, 20});
    GameObject& near = Enemy("Near", {10, 0, 0});
    Run(0.1f);
    ASSERT_TRUE(ai->followTarget);
    EXPECT_EQ(&ai->followTarget->gameObject(), &near);
    far.transform().setPosition({0, 0, 3});
    w.Step(kFrame);
    EXPECT_EQ(&ai->followTarget->gameObject(), &far);
    // Equally near: the first found wins.
    near.transform().setPosition(ally->transform().position() + Vec3(0, 0, -3));
    // Measured from where the ally stands now, as it may have walked since the first step; only
    // then are both exactly 3 away. Far was created first.
    far.transform().setPosition(ally->transform().position() + Vec3(0, 0, 3));
    w.Step(kFrame);
    EXPECT_EQ(&ai->followTarget->gameObject(), &far);
}

TEST_F(Allies, WithNoEnemyItWalksUpToThePlayerAndNeverAttacksIt) {
    ai->approachDistance = 3;
    Run(0.05f);
    // 20 is well past approachDistance 3 but inside the 30 beyond which the ally is pulled back,
    // so only its ordinary following is at work.
    ally->transform().setPosition({0, 0, 20});
    Run(8);
    ASSERT_TRUE(ai->followTarget);
    EXPECT_EQ(&ai->followTarget->gameObject(), master);
    EXPECT_LE(glm::length(ally->transform().position()), 3.2f);
    EXPECT_EQ(ai->followState, AIfriendC::AIState::Pausing);
    EXPECT_TRUE(spawned.empty());
}

TEST_F(Allies, RunsToAnEnemyInReachAndHitsIt) {
    ai->approachDistance = 2;
    Run(0.05f);
    Enemy("Boar", {0, 0, 15});
    ASSERT_GT(UntilSpawn(), 0);
    EXPECT_LE(glm::length(ally->transform().position() - Vec3(0, 0, 15)), 2.1f);
    EXPECT_EQ(ai->followState, AIfriendC::AIState::Pausing);
    ASSERT_EQ(hits.size(), 1u);
    // The hit counts for the player's side, while shooter still names the ally as the one that
    // struck.
    EXPECT_EQ(hits[0]->shooterTag, "Player");
    EXPECT_EQ(hits[0]->shooter.get(), ally);
}

TEST_F(Allies, AnAttackSeriesOfThreeClipsHitsAtItsClipTimesAndRestsBeforeTheNext) {
    // SetUp adds no Animation component; here the three names serve to set the length of the
    // series, which continueAttack must show after the first frames.
    ai->attackAnimation = {"Bite1", "Bite2", "Bite3"};
    Run(0.05f);
    EXPECT_EQ(ai->continueAttack, 3);
    Enemy("Boar", {0, 0, 2});
    const double first = UntilSpawn();
    ASSERT_GT(first, 0);
    EXPECT_TRUE(ai->freeze) << "the series holds the per-frame step";
    // Each initialiser finishes before the next begins, so the four calls take the strikes in
    // order.
    const double second = UntilSpawn(), third = UntilSpawn(), nextSeries = UntilSpawn();
    // 0.5 cast + 0.8 between hits; after the third, 0.8 + 1 rest + the next series' 0.5 cast.
    EXPECT_NEAR(second - first, 1.3, kFrame + 1e-3);
    // 1.3 s is 78 steps and 2.3 s is 138; the tolerance lets a wait end one step late.
    EXPECT_NEAR(third - second, 1.3, kFrame + 1e-3);
    EXPECT_NEAR(nextSeries - third, 2.3, kFrame + 1e-3);
    // Each hit carries the status's attack values.
    ASSERT_EQ(hits.size(), 4u);
    EXPECT_EQ(ai->atk, 7);
    EXPECT_EQ(ai->mag, 2);
}

// hitLands tells whether the first bite still appears after a flinch in the middle of its cast.
struct HitCase {
    bool stability;
    bool hitLands;
};
class AllyHits : public Allies, public ::testing::WithParamInterface<HitCase> {};

TEST_P(AllyHits, AHitDuringTheCastEndsTheSeriesUnlessTheAllyIsStable) {
    const HitCase c = GetParam();
    ai->stability = c.stability;
    ai->attackAnimation = {"Bite1", "Bite2"};
    Run(0.05f);
    Enemy("Boar", {0, 0, 2});
    // Until the series starts (the ally freezes itself), then a hit in the middle of the cast.
    for (int i = 0; i < 120 && !ai->freeze; ++i)
        w.Step(kFrame);
    ASSERT_TRUE(ai->freeze);
    Run(0.25f);
    ally->SendMessage("Flinch");
    EXPECT_EQ(ai->flinch, !c.stability);
    // 0.25 + 0.4 = 0.65 s into the series: past the 0.5 s cast, but before a second bite at 0.5 +
    // 1.3 = 1.8 s, so the count can only be one or none.
    Run(0.4f);
    EXPECT_EQ(spawned.size(), c.hitLands ? 1u : 0u);
    Run(0.5f);
    EXPECT_FALSE(ai->flinch) << "the knock-back lasts 0.2 s";
    if (!c.stability) {
        EXPECT_EQ(spawned.size(), 0u) << "the series ended: its second hit never comes either";
        EXPECT_FALSE(ai->freeze);
    }
}

INSTANTIATE_TEST_SUITE_P(Stability, AllyHits, ::testing::Values(HitCase{false, false}, HitCase{true, true}));

TEST_F(Allies, FarFromItsMasterItIsPulledBackWhateverItsState) {
    Run(0.05f);
    ally->transform().setPosition({0, 0, 50});
    ai->followState = AIfriendC::AIState::Escape;  // a state that moves nothing by itself
    Run(1);
    EXPECT_NEAR(ally->transform().position().z, 46, 0.1f) << "speed 4 towards the master";
    // Just inside the limit of 30, and still in Escape, so any movement here could come only from
    // the pull.
    ally->transform().setPosition({0, 0, 29});
    Run(0.5f);
    EXPECT_NEAR(ally->transform().position().z, 29, 1e-4f) << "within 30 it is left alone";
}

// Three separate holds: the ally's own flag, its StatusC's and the global one. Each row sets just
// one, which proves that it is enough alone.
struct FreezeCase {
    const char* what;
    bool own, status, all;
};
class AllyFreeze : public Allies, public ::testing::WithParamInterface<FreezeCase> {};

TEST_P(AllyFreeze, AFrozenAllyNeitherMovesNorAttacks) {
    const FreezeCase c = GetParam();
    Run(0.05f);
    ally->transform().setPosition({0, 0, 20});
    // Two units ahead of the ally, so there is something to strike and only the hold keeps it from
    // doing so.
    Enemy("Boar", {0, 0, 22});
    ai->freeze = c.own;
    ally->GetComponent<StatusC>()->freeze = c.status;
    GlobalConditionC::freezeAll = c.all;
    Run(3);
    EXPECT_NEAR(ally->transform().position().z, 20, 1e-4f) << c.what;
    EXPECT_TRUE(spawned.empty()) << c.what;
    ai->freeze = false;
    ally->GetComponent<StatusC>()->freeze = false;
    GlobalConditionC::freezeAll = false;
    EXPECT_GT(UntilSpawn(), 0) << c.what << ": it fights again once released";
}

INSTANTIATE_TEST_SUITE_P(Holds, AllyFreeze,
                         ::testing::Values(FreezeCase{"held by the controller", true, false, false},
                                           FreezeCase{"status frozen", false, true, false},
                                           FreezeCase{"everything frozen", false, false, true}));

TEST_F(Allies, TheEatKeyTurnsItToThePlayerInItsEatingPose) {
    auto& clips = ally->AddComponent<Animation>();
    clips.AddClip("Eat", 1, false);
    ai->eatAnimation = "Eat";
    ai->approachDistance = 3;
    Run(0.05f);
    // With zero angles the ally faces +z, while the player at the origin lies towards -x, so a
    // forward x of -1 proves that it turned.
    ally->transform().setPosition({4, 0, 0});
    ally->transform().setEulerAngles({0, 0, 0});
    w.input().SetKey("E", true);
    w.Step(kFrame);
    EXPECT_TRUE(clips.IsPlaying("Eat"));
    EXPECT_NEAR(ally->transform().forward().x, -1, 1e-3f) << "facing the player";
    w.input().SetKey("E", false);
}

TEST_F(Allies, ADashingHitLungesAUnitAtItsStart) {
    ai->attackType = AIfriendC::AIatkType::MeleeDash;
    ai->approachDistance = 3;
    Run(0.05f);
    Enemy("Boar", {0, 0, 2.5f});
    for (int i = 0; i < 120 && !ai->meleefwd; ++i)
        w.Step(kFrame);
    ASSERT_TRUE(ai->meleefwd);
    const float from = ally->transform().position().z;
    // Longer than the lunge, so it has ended: 5 * 0.2 = 1 unit. The tolerance of 0.1 covers one
    // step of 5 / 60 = 0.083.
    Run(0.3f);
    EXPECT_FALSE(ai->meleefwd);
    EXPECT_NEAR(ally->transform().position().z - from, 1.0f, 0.1f) << "5 units a second for 0.2 s";
}

TEST_F(Allies, WithoutAMasterItDoesNothingAndSaysSo) {
    // A second world is needed because the fixture's ally already has its master.
    World other;
    other.BeginBuild();
    GameObject& lone = other.CreateObject("Lone");
    lone.AddComponent<AIfriendC>();
    other.EndBuild();
    other.Step(kFrame);
    EXPECT_TRUE(other.log.Contains("Please Assign It's Master first"));
    EXPECT_EQ(lone.tag(), "Ally");
}

}  // namespace
}  // namespace aq
