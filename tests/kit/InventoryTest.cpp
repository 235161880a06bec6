/*
 * Equips, removes and uses items through an inventory and reads the effect on its neighbours on
 * the same player: the attack controller, the animation clips and the status totals. Item and
 * skill numbers index the data components that the fixture puts in the world. Totals are expected
 * to be rebuilt from the status's own values plus what is worn, so taking a piece off leaves no
 * residue.
 */
#include <gtest/gtest.h>

#include "combat/AttackTriggerC.h"
#include "combat/PlayerAnimationC.h"
#include "kit/Inventory.h"
#include "kit/SkillWindow.h"
#include "platform/engine/World.h"
#include "status/ItemDataC.h"
#include "status/SkillDataC.h"
#include "status/StatusC.h"

namespace aq {
namespace {

struct Gear {
    // Declared first because the initialisers below create objects in it, and members are
    // initialised in declaration order.
    World w;
    ItemDataC& items = w.CreateObject("Items").AddComponent<ItemDataC>();
    SkillDataC& skills = w.CreateObject("Skills").AddComponent<SkillDataC>();
    GameObject& player = w.CreateObject("Player");
    StatusC& st = player.AddComponent<StatusC>();
    AttackTriggerC& attack = player.AddComponent<AttackTriggerC>();
    PlayerAnimationC& clips = player.AddComponent<PlayerAnimationC>();
    Inventory& inv = player.AddComponent<Inventory>();

    Gear() {
        st.atk = 4;
        st.hiddenStatus.autoGuard = 3;
        ItemDataC::Equip& sword = items.equipment[0];
        sword.attack = 9;
        sword.attackCombo = {"slash1", "slash2"};
        sword.attackSpeed = 0.3f;
        sword.attackDelay = 0.2f;
        sword.whileAttack = whileAtk::WalkFree;
        sword.runAnimation = "swordRun";
        sword.drainTouch = 10;
        ItemDataC::Equip& shield = items.equipment[1];
        shield.EquipmentType = ItemDataC::EqType::Armor;
        shield.attack = 0;
        shield.defense = 6;
        shield.autoGuard = 5;
        shield.statusResist.stunResist = 20;
        clips.run = "run";
        clips.idle = "idle";
        // Runs one frame with the data in place before a test body touches the inventory.
        w.Step(1.0f / 60);
    }
};

TEST(Inventory, EquippingAWeaponArmsTheAttackControllerAndTheStatus) {
    Gear g;
    ASSERT_TRUE(g.inv.EquipItem(0));
    EXPECT_EQ(g.attack.attackCombo, (std::vector<std::string>{"slash1", "slash2"}));
    EXPECT_FLOAT_EQ(g.attack.attackSpeed, 0.3f);
    EXPECT_FLOAT_EQ(g.attack.atkDelay1, 0.2f);
    EXPECT_EQ(g.attack.whileAttack, whileAtk::WalkFree);
    EXPECT_EQ(g.st.weaponAtk, 9);
    // The status's own atk of 4 plus the sword's 9.
    EXPECT_EQ(g.st.addAtk, 13);
    EXPECT_EQ(g.st.hiddenStatus.drainTouch, 10);
    EXPECT_EQ(g.clips.run, "swordRun");
    EXPECT_EQ(g.clips.idle, "idle") << "a clip the weapon lacks stays";
}

TEST(Inventory, SumsEveryWornPieceOverTheStatusOwnValues) {
    Gear g;
    g.inv.EquipItem(0);
    g.inv.EquipItem(1);
    EXPECT_EQ(g.st.addDef, 6);
    // Own guard 3 plus the shield's 5; the sword adds none.
    EXPECT_EQ(g.st.hiddenStatus.autoGuard, 8);
    EXPECT_EQ(g.st.totalResist.stunResist, 20);
    g.inv.UnEquip(1);
    // Removing the same piece twice must not subtract its bonus a second time.
    g.inv.UnEquip(1);
    EXPECT_EQ(g.st.addDef, 0);
    EXPECT_EQ(g.st.hiddenStatus.autoGuard, 3) << "the status's own guard is kept";
    EXPECT_EQ(g.st.weaponAtk, 9);
    EXPECT_FALSE(g.inv.EquipItem(7));
    EXPECT_TRUE(g.w.log.Contains("No equipment 7"));
}

TEST(Inventory, WornFromTheStartButLeavesABareStatusAlone) {
    // With -1 nothing is worn and the hand-set 50 must survive the first frame; with 0 the total
    // is rebuilt, so the 50 gives way to the weapon's 9.
    for (int worn : {-1, 0}) {
        World w;
        ItemDataC& items = w.CreateObject("Items").AddComponent<ItemDataC>();
        items.equipment[0].attack = 9;
        GameObject& player = w.CreateObject("Player");
        StatusC& st = player.AddComponent<StatusC>();
        auto& inv = player.AddComponent<Inventory>();
        inv.weaponEquip = worn;
        st.addAtk = 50;  // a bonus put straight on the total
        w.Step(1.0f / 60);
        EXPECT_EQ(st.addAtk, worn < 0 ? 50 : 9);
    }
}

TEST(Inventory, UsingAnItemHealsAndRaisesStats) {
    Gear g;
    g.st.maxHealth = 100;
    g.st.health = 50;
    g.items.usableItem[0].hpRecover = 30;
    g.items.usableItem[0].atkPlus = 2;
    g.items.usableItem[1].unusable = true;
    EXPECT_TRUE(g.inv.UseItem(0));
    EXPECT_EQ(g.st.health, 80);
    // Own atk 4 plus the item's 2, with no weapon worn.
    EXPECT_EQ(g.st.addAtk, 6);
    EXPECT_FALSE(g.inv.UseItem(1));
    EXPECT_FALSE(g.inv.UseItem(-1));
}

TEST(SkillWindow, FillsTheSkillSlotsFromTheSkillData) {
    Gear g;
    const Prefab* fire = Prefab::Register("KitTestFireBall", [](GameObject&) {});
    g.skills.skill[2].skillName = "Fire";
    g.skills.skill[2].skillPrefab = fire;
    g.skills.skill[2].manaCost = 15;
    auto& window = g.player.AddComponent<SkillWindow>();
    // Slot 0 takes skill 2; -1 leaves a slot empty.
    window.skillSlot = {2, -1, -1};
    g.w.Step(1.0f / 60);
    EXPECT_EQ(g.attack.skill[0].skillName, "Fire");
    EXPECT_EQ(g.attack.skill[0].skillPrefab, fire);
    EXPECT_EQ(g.attack.skill[0].manaCost, 15);
    EXPECT_EQ(g.attack.skill[1].skillPrefab, nullptr);
    EXPECT_TRUE(window.AssignSkill(1, 2));
    EXPECT_EQ(g.attack.skill[1].skillName, "Fire");
    // The slots here are 0 to 2, so slot 3 is refused; skill number 9 is refused even for a slot
    // that exists.
    EXPECT_FALSE(window.AssignSkill(3, 0));
    EXPECT_FALSE(window.AssignSkill(0, 9));
}

}  // namespace
}  // namespace aq
