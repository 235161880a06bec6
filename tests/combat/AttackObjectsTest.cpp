/*
 * Checks attack objects that fly, ride on their shooter, borrow damage from a master or hurt
 * whoever enters them. Each test builds a small Arena of colliders and characters, steps the world
 * by a fixed time, and then looks at positions, health or whether an object still exists. Objects
 * may be destroyed during a step, so the tests hold a Ref and ask it before touching the object
 * again.
 */
#include <gtest/gtest.h>

#include "combat/Bullet.h"
#include "combat/BulletChildGetDamageC.h"
#include "combat/BulletSetParentC.h"
#include "combat/BulletShotC.h"
#include "combat/DamageAreaC.h"
#include "kit/BulletDamage.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "status/StatusC.h"

namespace aq {
namespace {

struct Arena {
    World w;
    void Run(double seconds, float dt = 1.0f / 60) {
        // The half rounds to the nearest whole frame. Without it, a quotient such as 0.1 / (1/60)
        // that comes out a hair under 6 would lose a frame.
        for (int i = 0, n = static_cast<int>(seconds / dt + 0.5); i < n; ++i)
            w.Step(dt);
    }
    // A trigger ball moved by a kinematic body, as attack objects are built.
    GameObject& Ball(const std::string& name, Vec3 at, float radius = 0.5f) {
        GameObject& o = w.CreateObject(name);
        o.transform().setPosition(at);
        o.AddComponent<Rigidbody>().isKinematic = true;
        auto& s = o.AddComponent<SphereCollider>();
        s.radius = radius;
        s.isTrigger = true;
        return o;
    }
    GameObject& Character(const std::string& name, const char* tag, Vec3 at, int health = 100) {
        GameObject& o = w.CreateObject(name);
        o.setTag(tag);
        o.transform().setPosition(at);
        // The collider's centre sits one unit above the object's position, so attack balls placed
        // at y = 1 meet a character standing at y = 0 in the middle.
        o.AddComponent<CharacterController>().center = {0, 1, 0};
        auto& st = o.AddComponent<StatusC>();
        st.maxHealth = st.health = health;
        return o;
    }
    GameObject& Block(const std::string& name, const char* tag, Vec3 at) {
        GameObject& o = w.CreateObject(name);
        o.setTag(tag);
        o.transform().setPosition(at);
        // Four units deep along z, the direction of flight: a block at z = 10 covers 8 to 12.
        o.AddComponent<BoxCollider>().size = {1, 4, 4};
        return o;
    }
};

TEST(BulletShotCFlight, TwentyUnitsInItsSecondThroughWallsAndFriendsThenGone) {
    Arena t;
    t.Character("Ally", "Ally", {0, 0, 5});
    t.Block("Wall", "Wall", {0, 1, 10});
    GameObject& shot = t.Ball("Shot", {0, 1, 0}, 0.3f);
    shot.AddComponent<BulletDamage>();
    shot.AddComponent<BulletShotC>();
    Ref<GameObject> alive(shot);
    // At 20 units a second the shot is now at z = 10, past the ally at 5 and inside the wall. The
    // tolerance of 0.4 is a little more than one frame's travel, 20 / 60 = 0.33.
    t.Run(0.5);
    ASSERT_TRUE(alive);
    EXPECT_NEAR(shot.transform().position().z, 10, 0.4);
    EXPECT_TRUE(shot.GetComponent<Rigidbody>()->isKinematic);
    t.Run(0.45);
    ASSERT_TRUE(alive);
    EXPECT_NEAR(shot.transform().position().z, 19, 0.4);
    // This brings the total to 1.05 s, just past the shot's one second of life.
    t.Run(0.1);
    EXPECT_FALSE(alive);
}

TEST(BulletShotCFlight, EndsOnTheFirstEnemyWithItsHitEffect) {
    Arena t;
    const Prefab* spark = Prefab::Register("ShotSpark", [](GameObject&) {});
    GameObject& enemy = t.Character("Boar", "Enemy", {0, 0, 6});
    GameObject& shot = t.Ball("Shot", {0, 1, 0}, 0.3f);
    shot.AddComponent<BulletDamage>().hitEffect = spark;
    shot.AddComponent<BulletShotC>();
    Ref<GameObject> alive(shot);
    // The enemy at z = 6 is reached after about 0.3 s. Half a second is well short of the shot's
    // normal life, so its end can only come from the hit.
    t.Run(0.5);
    EXPECT_FALSE(alive);
    EXPECT_NE(t.w.Find("ShotSpark(Clone)"), nullptr);
    // The effect appears at the enemy's own depth, not at the point where the ball touched the
    // collider.
    EXPECT_NEAR(t.w.Find("ShotSpark(Clone)")->transform().position().z, enemy.transform().position().z, 1e-4);
}

TEST(BulletSetParentCRide, TakesTheShootersDepthAndKeepsItsOffsetForOneSecond) {
    Arena t;
    GameObject& shooter = t.w.CreateObject("Shooter");
    shooter.transform().setPosition({0, 0, 4});
    GameObject& slash = t.Ball("Slash", {2, 1, 9});
    auto& bd = slash.AddComponent<BulletDamage>();
    bd.Setting(0, 0, "Player", &shooter);
    slash.AddComponent<BulletSetParentC>();
    Ref<GameObject> alive(slash);
    t.Run(1.0 / 60);
    EXPECT_EQ(slash.transform().parent(), &shooter.transform());
    EXPECT_NEAR(slash.transform().position().x, 2, 1e-4);
    EXPECT_NEAR(slash.transform().position().y, 1, 1e-4);
    // Only z is taken from the shooter, 9 becoming 4; x and y stay as they were placed.
    EXPECT_NEAR(slash.transform().position().z, 4, 1e-4);
    // No frame is stepped between this move and the check, so being a child of the shooter is
    // enough to carry the slash. Its distance stays at the square root of 5, about 2.24, through
    // the turn as well.
    shooter.transform().setPosition({10, 0, 4});
    shooter.transform().setEulerAngles({0, 90, 0});
    EXPECT_NEAR(math::Distance(slash.transform().position(), shooter.transform().position()),
                math::Distance(Vec3(2, 1, 4), Vec3(0, 0, 4)), 1e-4);
    // The slash has now lived about 0.92 s; the next run takes it to about 1.07 s, past its
    // second.
    t.Run(0.9);
    EXPECT_TRUE(alive);
    t.Run(0.15);
    EXPECT_FALSE(alive);
}

TEST(BulletSetParentCRide, AWallStopsItUnlessItPenetrates) {
    for (bool penetrate : {false, true}) {
        Arena t;
        GameObject& shooter = t.w.CreateObject("Shooter");
        t.Block("Wall", "Wall", {0, 1, 3});
        GameObject& slash = t.Ball("Slash", {0, 1, 0});
        slash.AddComponent<BulletDamage>().Setting(0, 0, "Player", &shooter);
        slash.AddComponent<BulletSetParentC>().penetrate = penetrate;
        Ref<GameObject> alive(slash);
        t.Run(0.1);
        // Twenty moves of 0.25 carry the slash from z = 0 to 5, into the wall that covers 1 to 5.
        // The whole test takes under half a second, so a slash that is gone was stopped by the
        // wall and did not run out of time.
        for (int i = 0; i < 20; ++i) {
            shooter.transform().setPosition(shooter.transform().position() + Vec3(0, 0, 0.25f));
            t.Run(1.0 / 60);
        }
        EXPECT_EQ(static_cast<bool>(alive), penetrate);
    }
}

TEST(BulletChildGetDamageCPart, DealsItsMastersDamageForItsMastersSide) {
    Arena t;
    GameObject& master = t.w.CreateObject("Master");
    auto& mbd = master.AddComponent<BulletDamage>();
    mbd.damage = 37;
    // With no variance the total is exactly 37, which lets the checks below compare for equality.
    mbd.variance = 0;
    mbd.Setting(0, 0, "Ally", nullptr);
    ASSERT_EQ(mbd.totalDamage, 37);
    GameObject& part = t.Ball("Part", {0, 1, 0}, 1);
    auto& pbd = part.AddComponent<BulletDamage>();
    // The part first gets a damage and a side of its own, so the checks can tell that both are
    // overwritten by the master's.
    pbd.damage = 2;
    pbd.Setting(0, 0, "Enemy", nullptr);
    part.AddComponent<BulletChildGetDamageC>().master = master;
    t.Run(1.0 / 60);
    EXPECT_EQ(pbd.totalDamage, 37);
    EXPECT_EQ(pbd.shooterTag, "Ally");
    // The enemy is added only after the master's values have been copied, so the hit it takes is
    // dealt with 37 and for the "Ally" side.
    GameObject& enemy = t.Character("Boar", "Enemy", {0, 0, 0});
    t.Run(0.1);
    EXPECT_EQ(enemy.GetComponent<StatusC>()->health, 100 - 37);
}

TEST(DamageAreaCVolume, OneHitPerEntry) {
    Arena t;
    GameObject& area = t.w.CreateObject("Thorns");
    auto& box = area.AddComponent<BoxCollider>();
    box.size = {4, 4, 4};
    box.isTrigger = true;
    area.AddComponent<DamageAreaC>();
    GameObject& player = t.Character("Hero", "Player", {10, 0, 0}, 500);
    auto& cc = *player.GetComponent<CharacterController>();
    auto& st = *player.GetComponent<StatusC>();
    // The area covers x from -2 to 2, so this move from 10 to 0 is one entry, and the move back
    // out ends it.
    cc.Move({-10, 0, 0});
    t.Run(1);
    const int afterOne = st.health;
    EXPECT_LT(afterOne, 500);
    t.Run(1);
    EXPECT_EQ(st.health, afterOne);
    cc.Move({10, 0, 0});
    t.Run(0.1);
    cc.Move({-10, 0, 0});
    t.Run(0.1);
    // The damage of one entry is measured, not assumed. If the first entry cost 50, a second must
    // leave 500 - 2 * 50 = 400.
    EXPECT_EQ(st.health, 500 - 2 * (500 - afterOne));

    // Others walk through unharmed.
    GameObject& boar = t.Character("Boar", "Enemy", {10, 0, 5});
    boar.GetComponent<CharacterController>()->Move({-10, 0, 0});
    t.Run(0.1);
    EXPECT_EQ(boar.GetComponent<StatusC>()->health, 100);
}

TEST(BulletStep, AFixedStepPerFrameThenGoneAfterTenSecondsOrOnACube) {
    struct Case {
        // The bolt moves 0.1 per frame whatever the frame time: 60 frames give 6 units in a second
        // and 30 give only 3. The tolerance of 0.11 allows for one step more or less.
        float dt;
        float perSecond;
    } cases[] = {{1.0f / 60, 6}, {1.0f / 30, 3}};
    for (const Case& c : cases) {
        Arena t;
        GameObject& b = t.w.CreateObject("Bolt");
        b.AddComponent<Bullet>();
        t.Run(1, c.dt);
        EXPECT_NEAR(b.transform().position().z, c.perSecond, 0.11f);
    }
    Arena t;
    GameObject& bolt = t.Ball("Bolt", {0, 1, 0}, 0.2f);
    bolt.AddComponent<Bullet>();
    // The block's near face lies at z = 0, where the bolt starts, so they meet almost at once.
    // Contact removes both of them.
    GameObject& cube = t.Block("Cube", "Untagged", {0, 1, 2});
    Ref<GameObject> a(bolt), b(cube);
    t.Run(1);
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
}

}  // namespace
}  // namespace aq
