/*
 * Casts skill objects from a player standing among a near enemy, a far enemy and an ally, and
 * checks whom damage, healing and status effects reach. Each skill component is added to an object
 * that already carries the shooter and its tag, which is where the test states whose side the
 * skill is on.
 */
#include <gtest/gtest.h>

#include "KitWorld.h"
#include "kit/AbnormalSkill.h"
#include "kit/AreaDamage.h"
#include "kit/BulletDamage.h"
#include "kit/HealSkill.h"

namespace aq::kittest {
namespace {

struct Skills : KitWorld {
    GameObject& player = Character("Player", "Player", {0, 0, 0});
    GameObject& near = Character("Near", "Enemy", {2, 0, 0});
    GameObject& far = Character("Far", "Enemy", {9, 0, 0});
    GameObject& ally = Character("Ally", "Ally", {-2, 0, 0});

    // A skill object at the player, set up the way the attack controller does it.
    GameObject& Cast(int damage) {
        GameObject& o = w.CreateObject("Skill");
        o.transform().setPosition({0, 1, 0});
        auto& bd = o.AddComponent<BulletDamage>();
        bd.damage = damage;
        // Keeps the damage fixed so that health can be compared exactly.
        bd.variance = 0;
        bd.Setting(0, 0, "Player", &player);
        return o;
    }
};

TEST(AreaDamage, HitsEveryOpposingCharacterInRangeOncePerPulse) {
    Skills t;
    t.Run(0.1f);
    GameObject& o = t.Cast(10);
    auto& area = o.AddComponent<AreaDamage>();
    area.radius = 4;
    // One pulse falls within the first 0.2 s and the second by 0.8 s, taking the near enemy from
    // 100 to 90 to 80.
    area.pulses = 2;
    area.interval = 0.5f;
    // A checked reference, because the object is gone by the end of the test; it then turns false.
    Ref<GameObject> blast = &o;
    t.Run(0.2f);
    EXPECT_EQ(StatusOf(t.near).health, 90);
    EXPECT_EQ(StatusOf(t.far).health, 100);
    EXPECT_EQ(StatusOf(t.player).health, 100);
    EXPECT_EQ(StatusOf(t.ally).health, 100);
    EXPECT_EQ(area.hits, 1);
    t.Run(0.6f);
    EXPECT_EQ(StatusOf(t.near).health, 80);
    EXPECT_FALSE(blast) << "it ends after its last pulse";
}

TEST(HealSkill, HealsTheShooterAndItsSideAround) {
    Skills t;
    StatusOf(t.player).health = 40;
    StatusOf(t.ally).health = 40;
    StatusOf(t.near).health = 40;
    GameObject& o = t.Cast(0);
    auto& heal = o.AddComponent<HealSkill>();
    heal.hpRestore = 25;
    heal.radius = 5;
    t.w.Step(kFrame);
    EXPECT_EQ(StatusOf(t.player).health, 65);
    EXPECT_EQ(StatusOf(t.ally).health, 65);
    EXPECT_EQ(StatusOf(t.near).health, 40) << "never the other side";
    // The player and the ally, who stands 2 away; both go from 40 to 65.
    EXPECT_EQ(heal.healed, 2);
}

TEST(AbnormalSkill, AfflictsOpposingCharactersInRangeOnce) {
    Skills t;
    GameObject& o = t.Cast(0);
    auto& skill = o.AddComponent<AbnormalSkill>();
    skill.statusId = 2;
    skill.radius = 4;
    t.w.Step(kFrame);
    EXPECT_EQ(skill.affected, 1);
    EXPECT_FALSE(skill.Afflict(t.near)) << "once per character";
    EXPECT_FALSE(skill.Afflict(t.ally));
    // A direct call does not apply the radius: this character stands 9 away, past the 4 set above.
    EXPECT_TRUE(skill.Afflict(t.far));
}

}  // namespace
}  // namespace aq::kittest
