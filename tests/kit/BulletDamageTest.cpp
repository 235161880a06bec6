/*
 * Attack objects are tested first on their own, for the damage they compute and the sides they may
 * hit, and then in a physics world where trigger balls touch characters. Setting fixes the total
 * damage and the shooter; later steps find the contacts, lower health, show a number and end the
 * object unless it penetrates. Because an attack can vanish during a step, tests that look at it
 * afterwards hold it by Ref. The last case runs the same prefab through the pool several times to
 * show that no state carries over.
 */
#include <gtest/gtest.h>

#include "KitWorld.h"
#include "kit/BulletDamage.h"
#include "kit/EnemyAI.h"
#include "kit/FloatingNumber.h"
#include "platform/engine/Camera.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/GUIFrame.h"

namespace aq::kittest {
namespace {

// The bounds lo and hi are both inclusive; equal bounds mean the result must be exact.
struct SettingCase {
    BulletDamage::AtkType kind;
    int str, mag, damage, variance;
    int lo, hi;
};

TEST(BulletDamageSetting, TakesTheAttackValueOfItsKindPlusBaseAndSpread) {
    // In the first row the physical value counts and the magic one is ignored: 10 + 7 = 17. The
    // third may add 0 to 5, giving 17 to 22. In the last, 10 - 50 is -40, which is held at 0.
    const SettingCase cases[] = {
        {BulletDamage::AtkType::Physic, 7, 100, 10, 0, 17, 17},
        {BulletDamage::AtkType::Magic, 100, 7, 10, 0, 17, 17},
        {BulletDamage::AtkType::Physic, 7, 0, 10, 5, 17, 22},
        {BulletDamage::AtkType::Physic, -50, 0, 10, 0, 0, 0},  // never heals through damage
    };
    World w;
    GameObject& shooter = w.CreateObject("Shooter");
    for (const SettingCase& c : cases) {
        // The spread is random, so each row is tried 20 times; seed only counts the tries and is
        // not passed on.
        for (int seed = 0; seed < 20; ++seed) {
            auto& bd = w.CreateObject("Hit").AddComponent<BulletDamage>();
            bd.AttackType = c.kind;
            bd.damage = c.damage;
            bd.variance = c.variance;
            bd.Setting(c.str, c.mag, "Ally", &shooter);
            EXPECT_GE(bd.totalDamage, c.lo);
            EXPECT_LE(bd.totalDamage, c.hi);
            EXPECT_EQ(bd.shooterTag, "Ally");
            EXPECT_EQ(bd.shooter.get(), &shooter);
        }
    }
}

TEST(BulletDamageSetting, SidesOppose) {
    struct {
        const char* shooter;
        const char* target;
        bool hits;
    } cases[] = {
        {"Player", "Enemy", true},    {"Ally", "Enemy", true},       {"Enemy", "Player", true},
        {"Enemy", "Ally", true},      {"Player", "Player", false},   {"Player", "Ally", false},
        {"Enemy", "Enemy", false},    {"Player", "Untagged", false}, {"Enemy", "Untagged", false},
        {"Untagged", "Enemy", false},
    };
    // The relation is about sides, not about different tags: Player and Ally differ but do not
    // oppose, and an untagged object neither hits nor is hit.
    for (const auto& c : cases)
        EXPECT_EQ(BulletDamage::Opposes(c.shooter, c.target), c.hits) << c.shooter << " -> " << c.target;
}

// Attack objects as the attackers make them: a trigger ball that the contact finds.
struct Contact : KitWorld {
    // The base class, and with it the world, is built before this member, so the character can be
    // created here. The tests below count from its 100 health.
    GameObject& player = Character("Player", "Player", {0, 0, 0});

    // Damage and variance are set before Setting, which works out the total from them. Strength
    // and magic are 0 and so is the spread, so the total equals the damage given. The returned
    // reference is good only until the attack ends, which may be in the next steps.
    BulletDamage& Shoot(Vec3 at, float radius, int damage, bool penetrate = false,
                        const char* tag = "Player") {
        GameObject& o = w.CreateObject("Attack");
        o.transform().setPosition(at);
        o.AddComponent<Rigidbody>().isKinematic = true;
        auto& ball = o.AddComponent<SphereCollider>();
        ball.radius = radius;
        ball.isTrigger = true;
        auto& bd = o.AddComponent<BulletDamage>();
        bd.damage = damage;
        bd.variance = 0;
        bd.penetrate = penetrate;
        // The tag is compared as a string, by content and not by address. Attacks from other sides
        // get no shooter object.
        bd.Setting(0, 0, tag, tag == std::string("Player") ? &player : nullptr);
        return bd;
    }
};

TEST(BulletDamageContact, HitsAnEnemyOnceAndEnds) {
    Contact t;
    GameObject& enemy = t.Character("Boar", "Enemy", {5, 0, 0});
    Ref<BulletDamage> bd = &t.Shoot({5, 1, 0}, 0.5f, 12);
    t.Run(0.2f);
    EXPECT_EQ(StatusOf(enemy).health, 88);
    EXPECT_FALSE(bd) << "a plain attack object ends at its first hit";
    // The half second that follows shows that nothing is left behind to hit the enemy again.
    t.Run(0.5f);
    EXPECT_EQ(StatusOf(enemy).health, 88);
}

TEST(BulletDamageContact, PassesThroughThePlayerAndAllies) {
    Contact t;
    GameObject& ally = t.Character("Clan", "Ally", {0, 0, 1.2f});
    // A ball of radius 1 at z 0.6 overlaps both the player at 0 and the ally at 1.2, so the lack
    // of damage is not for want of contact.
    Ref<BulletDamage> bd = &t.Shoot({0, 1, 0.6f}, 1.0f, 12);
    t.Run(0.3f);
    EXPECT_EQ(StatusOf(t.player).health, 100);
    EXPECT_EQ(StatusOf(ally).health, 100);
    ASSERT_TRUE(bd);
    EXPECT_EQ(bd->hits, 0);
}

TEST(BulletDamageContact, AnEnemyBiteHurtsThePlayerSide) {
    Contact t;
    GameObject& ally = t.Character("Clan", "Ally", {3, 0, 0});
    GameObject& enemy = t.Character("Wolf", "Enemy", {-3, 0, 0});
    // One enemy attack is placed on each of the three characters; only the one on the attackers'
    // own side must do nothing.
    t.Shoot({0, 1, 0}, 0.5f, 10, false, "Enemy");
    t.Shoot({3, 1, 0}, 0.5f, 10, false, "Enemy");
    t.Shoot({-3, 1, 0}, 0.5f, 10, false, "Enemy");
    t.Run(0.2f);
    EXPECT_EQ(StatusOf(t.player).health, 90);
    EXPECT_EQ(StatusOf(ally).health, 90);
    EXPECT_EQ(StatusOf(enemy).health, 100);
}

TEST(BulletDamageContact, APenetratingOneGoesOnAndHitsEachTargetOnce) {
    Contact t;
    GameObject& a = t.Character("BoarA", "Enemy", {5, 0, 0});
    GameObject& b = t.Character("BoarB", "Enemy", {6.2f, 0, 0});
    // The centre lies 0.6 from both boars and the radius is 1.5, so they are touched together;
    // both must lose 10 and the hit count must be 2.
    Ref<BulletDamage> bd = &t.Shoot({5.6f, 1, 0}, 1.5f, 10, true);
    t.Run(0.5f);
    EXPECT_EQ(StatusOf(a).health, 90);
    EXPECT_EQ(StatusOf(b).health, 90);
    ASSERT_TRUE(bd);
    EXPECT_EQ(bd->hits, 2);
    // Leaving and touching again is still the same target.
    a.GetComponent<CharacterController>()->Move({0, 0, 10});
    // The boar is 10 units away for a while before it is brought back, so the second touch is a
    // new contact with a target already counted.
    t.Run(0.1f);
    a.GetComponent<CharacterController>()->Move({0, 0, -10});
    t.Run(0.2f);
    EXPECT_EQ(StatusOf(a).health, 90);
}

TEST(BulletDamageContact, DrainHealsTheShooterAndFlinchReachesTheTarget) {
    Contact t;
    StatusOf(t.player).health = 50;
    GameObject& enemy = t.Character("Boar", "Enemy", {5, 0, 0});
    auto& ai = enemy.AddComponent<EnemyAI>();
    BulletDamage& bd = t.Shoot({5, 1, 0}, 0.5f, 20);
    // Drain and flinch are set after Setting but before the first step, which is early enough
    // because they matter only at contact. Half of 20 damage gives back 10, taking the shooter
    // from 50 to 60.
    bd.drainPercent = 50;
    bd.flinch = true;
    t.w.Step(kFrame);
    t.w.Step(kFrame);
    EXPECT_EQ(StatusOf(enemy).health, 80);
    EXPECT_EQ(StatusOf(t.player).health, 60);
    EXPECT_TRUE(ai.flinch);
}

TEST(BulletDamageContact, ADeadTargetIsPassedThrough) {
    Contact t;
    GameObject& enemy = t.Character("Boar", "Enemy", {5, 0, 0}, 10);
    // The flag is set while 10 health remains, so an unchanged 10 shows that the attack skipped
    // the target and not that there was nothing left to take.
    StatusOf(enemy).dead = true;
    Ref<BulletDamage> bd = &t.Shoot({5, 1, 0}, 0.5f, 20);
    t.Run(0.2f);
    // The attack is still alive, since meeting a dead target does not count as the hit that ends
    // it.
    EXPECT_TRUE(bd);
    EXPECT_EQ(StatusOf(enemy).health, 10);
}

TEST(FloatingNumberLook, TheTextIsCentredOverTheOneItBelongsTo) {
    World w;
    GameObject& cam = w.CreateObject("Main Camera");
    cam.setTag("MainCamera");
    Camera& c = cam.AddComponent<Camera>();
    c.SetScreenSize(1280, 720);
    GameObject& pop = w.CreateObject("Pop");
    pop.transform().setPosition({3, -2, 12});
    pop.AddComponent<FloatingNumber>().text = "12";
    w.Step(kFrame);
    const Vec3 over = c.WorldToScreenPoint(pop.transform().position());
    // Without this flag the test would pass when no label was drawn, as the checks in the loop
    // would not run.
    bool drawn = false;
    for (const GUICommand& cmd : w.system<GUIFrame>().commands()) {
        if (cmd.kind != GUICommand::Kind::Label) continue;
        drawn = true;
        // The middle of the label's rectangle must be within half a pixel of the projected point;
        // only x is compared.
        EXPECT_NEAR(cmd.rect.x + cmd.rect.width * 0.5f, over.x, 0.5f);
        EXPECT_EQ(cmd.style.alignment, TextAnchor::MiddleCenter);
    }
    EXPECT_TRUE(drawn);
}

TEST(BulletDamageContact, ShowsTheTextOverTheTarget) {
    Contact t;
    t.Character("Boar", "Enemy", {5, 0, 0});
    t.Shoot({5, 1, 0}, 0.5f, 12);
    t.w.Step(kFrame);
    t.w.Step(kFrame);
    FloatingNumber* pop = t.w.FindObjectOfType<FloatingNumber>();
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->text, "12");
    // Waiting half a second beyond its own duration is enough for the popup to be gone.
    t.Run(pop->duration + 0.5f);
    EXPECT_EQ(t.w.FindObjectOfType<FloatingNumber>(), nullptr) << "the popup ends itself";
}

// Bites and damage numbers come every few seconds and are reused: each life starts afresh.
TEST(BulletDamageContact, AReusedBiteHitsAgainAndItsNumberRisesAgain) {
    Contact t;
    GameObject& enemy = t.Character("Boar", "Enemy", {5, 0, 0});
    // The static pointer makes the registration happen once in the process. Its life span of 0.15
    // s is shorter than the 0.2 s run after each launch, so even a miss is over by then.
    static const Prefab* bite = Prefab::Register("TestReusedBite", [](GameObject& root) {
        root.AddComponent<Rigidbody>().isKinematic = true;
        auto& ball = root.AddComponent<SphereCollider>();
        ball.radius = 0.5f;
        ball.isTrigger = true;
        auto& bd = root.AddComponent<BulletDamage>();
        bd.damage = 10;
        bd.variance = 0;
        bd.lifeTime = 0.15f;
    });
    GameObject* first = nullptr;
    FloatingNumber* number = nullptr;
    for (int life = 1; life <= 3; ++life) {
        SCOPED_TRACE(life);
        GameObject& o = t.w.InstantiatePooled(*bite, {5, 1, 0}, math::Identity());
        if (!first) first = &o;
        // The first launch sets the object to compare with; later ones must get that same object
        // back from the pool.
        EXPECT_EQ(&o, first) << "the bite of the life before is taken";
        o.GetComponent<BulletDamage>()->Setting(0, 0, "Player", &t.player);
        t.Run(0.2f);
        // Each life takes 10, so health goes 90, 80, 70; a bite that still remembered its old
        // target would leave it at 90.
        EXPECT_EQ(StatusOf(enemy).health, 100 - 10 * life);
        FloatingNumber* pop = t.w.FindObjectOfType<FloatingNumber>();
        ASSERT_NE(pop, nullptr);
        if (!number) number = pop;
        EXPECT_EQ(pop, number) << "the number of the hit before is taken";
        EXPECT_EQ(pop->text, "10");
        // At most 0.2 s has passed since the hit, so an age carried over from the life before
        // would exceed this limit.
        EXPECT_LT(pop->age, 0.25f) << "it rises and fades from the start";
        // The number must finish before the next life, or the next hit could not take the same one
        // again.
        t.Run(pop->duration + 0.2f);
        EXPECT_EQ(t.w.FindObjectOfType<FloatingNumber>(), nullptr);
    }
    // A bite that meets nobody ends with its life span and is kept all the same.
    GameObject& miss = t.w.InstantiatePooled(*bite, {40, 1, 0}, math::Identity());
    EXPECT_EQ(&miss, first);
    t.Run(0.3f);
    // An object waiting in the pool is not found by the search, so null here means ended and not
    // necessarily destroyed.
    EXPECT_EQ(t.w.FindObjectOfType<BulletDamage>(), nullptr) << "ended with its life span";
    EXPECT_EQ(&t.w.InstantiatePooled(*bite, {40, 1, 0}, math::Identity()), first);
}

}  // namespace
}  // namespace aq::kittest
