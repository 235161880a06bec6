/*
 * Checks how a StatusC takes damage, heals, gains experience and dies. The damage and total tests
 * use a bare world with a single character, while experience and death need the QuestRig, because
 * those results also show in the quest manager and in the saved settings. A hit passes the checks
 * for death and protection first, then defence and element, and only then reaches health. When
 * health runs out, the death rules decide on score, experience and the body.
 */
#include <gtest/gtest.h>

#include "kit/EnemyAI.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Prefab.h"
#include "platform/ui/Canvas.h"
#include "quest/QuestRig.h"

namespace aq {
namespace {

using testing::QuestRig;

// A world without quest manager or services, enough for rules that involve only the character
// itself.
struct Bare : ::testing::Test {
    World w;
    StatusC& Make(int health = 100) {
        auto& s = w.CreateObject("Target").AddComponent<StatusC>();
        s.maxHealth = health;
        s.health = health;
        return s;
    }
};

// ---- damage ------------------------------------------------------------------------------------

struct DamageCase {
    const char* what;
    int amount;
    // Set as def for physical cases and as mdef for magic ones. The other one is left as it was.
    int def;
    // Applied after defence: in the "element 150" case (12 - 2) * 150 / 100 = 15, while the other
    // order would give 16.
    int percent;
    bool magic;
    // The hit functions return the text to display, which is the damage dealt or a word such as
    // "Guard".
    const char* shown;
    int healthLeft;  // from 100
};

class Damage : public Bare, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(Damage, ReducesByDefenceAppliesTheElementAndDealsAtLeastOne) {
    const DamageCase c = GetParam();
    StatusC& s = Make();
    if (c.magic)
        s.mdef = c.def;
    else
        s.def = c.def;
    // The same index 3 is passed as the element of the hit below, so this is the percentage that
    // gets used.
    s.elementEffective[3].effective = c.percent;
    const std::string shown = c.magic ? s.OnMagicDamage(c.amount, 3) : s.OnDamage(c.amount, 3);
    EXPECT_EQ(shown, c.shown) << c.what;
    EXPECT_EQ(s.health, c.healthLeft) << c.what;
}

// Fractions are cut off: 19 at 50 percent is 9.5 and deals 9. Results of zero or less, such as 3 -
// 50 = -47 or an element of 0 percent, are raised to 1.
INSTANTIATE_TEST_SUITE_P(Cases, Damage,
                         ::testing::Values(DamageCase{"plain", 20, 0, 100, false, "20", 80},
                                           DamageCase{"defence", 20, 5, 100, false, "15", 85},
                                           DamageCase{"element 150", 12, 2, 150, false, "15", 85},
                                           DamageCase{"reduced to 1", 6, 5, 100, false, "1", 99},
                                           DamageCase{"reduced to 0", 5, 5, 100, false, "1", 99},
                                           DamageCase{"defence above amount", 3, 50, 100, false, "1", 99},
                                           DamageCase{"element 0", 50, 0, 0, false, "1", 99},
                                           DamageCase{"magic uses mdef", 30, 10, 100, true, "20", 80},
                                           DamageCase{"truncated", 19, 0, 50, false, "9", 91}));

TEST_F(Bare, ShieldsComeBeforeDefenceInOrder) {
    StatusC& s = Make();
    // Both flags are set at once to show that death is tested before dodging.
    s.dead = true;
    s.dodge = true;
    EXPECT_EQ(s.OnDamage(42, 0), "42");  // a dead target shows the raw hit and changes nothing
    EXPECT_EQ(s.health, 100);
    s.dead = false;
    EXPECT_EQ(s.OnDamage(42, 0), "Evaded");
    s.dodge = false;
    s.immortal = true;
    EXPECT_EQ(s.OnMagicDamage(42, 0), "Invulnerable");
    s.immortal = false;
    // Guarding is a roll against this value. At 99 each of the twenty hits is expected to be
    // guarded.
    s.hiddenStatus.autoGuard = 99;
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(s.OnDamage(42, 0), "Guard");
    EXPECT_EQ(s.health, 100);
    s.hiddenStatus.autoGuard = 0;
    EXPECT_EQ(s.OnDamage(42, 0), "42");
}

TEST_F(Bare, AnElementOutsideTheTableCountsAsNormal) {
    StatusC& s = Make();
    // The table has no entry for 9 or -1, so the hit is dealt at 100 percent and nothing outside
    // the table is read.
    EXPECT_EQ(s.OnDamage(10, 9), "10");
    EXPECT_EQ(s.OnDamage(10, -1), "10");
}

TEST_F(Bare, HugeHitsAndDefencesDoNotOverflow) {
    StatusC& s = Make();
    // Negative defence adds to the hit: 2000000000 + 2000000000 = 4000000000 does not fit an int,
    // so the shown damage is held at the largest int. Health stops at 0.
    s.def = -2000000000;
    EXPECT_EQ(s.OnDamage(2000000000, 0), "2147483647");
    EXPECT_EQ(s.health, 0);
    EXPECT_TRUE(s.dead);
}

TEST_F(Bare, AMagicDeathDisablesTheStatusAPhysicalOneDoesNot) {
    StatusC& magic = Make(5);
    magic.OnMagicDamage(500, 0);
    EXPECT_TRUE(magic.dead);
    EXPECT_FALSE(magic.enabled());
    StatusC& physical = Make(5);
    // A hit equal to the remaining health already kills: 5 - 5 = 0.
    physical.OnDamage(5, 0);
    EXPECT_TRUE(physical.dead);
    EXPECT_EQ(physical.health, 0);
    EXPECT_TRUE(physical.enabled());
}

TEST_F(Bare, HealCapsAtTheMaximaAndKeepsManaFractions) {
    StatusC& s = Make(75);
    s.health = 70;
    s.maxMana = 50;
    s.mana = 10.5f;
    // Health would be 70 + 15 = 85 and is held at 75. Mana is a float, so 10.5 + 5 keeps its half.
    s.Heal(15, 5);
    EXPECT_EQ(s.health, 75);
    EXPECT_FLOAT_EQ(s.mana, 15.5f);
    s.Heal(0, 100);
    EXPECT_FLOAT_EQ(s.mana, 50);
}

TEST_F(Bare, CalculateStatusRebuildsTotalsAndClampsToTheMaxima) {
    StatusC& s = Make(75);
    s.atk = 4;
    s.buffAtk = 2;
    s.weaponAtk = 1;
    s.matk = 3;
    s.weaponMatk = 5;
    s.addAtk = 100;  // a bonus added directly is lost on recomputation
    s.health = 90;
    s.statusResist.poisonResist = 10;
    s.eqResist.poisonResist = 5;
    s.eqResist.stunResist = 7;
    s.CalculateStatus();
    // The total is built from its parts, 4 + 2 + 1, and does not include the 100 set before. The
    // magic total is 3 + 5 in the same way.
    EXPECT_EQ(s.addAtk, 7);
    EXPECT_EQ(s.addMatk, 8);
    EXPECT_EQ(s.health, 75);
    // Total resistance is the character's own plus the equipment's: 10 + 5 for poison, 0 + 7 for
    // stun.
    EXPECT_EQ(s.totalResist.poisonResist, 15);
    EXPECT_EQ(s.totalResist.stunResist, 7);
}

// ---- experience --------------------------------------------------------------------------------

TEST(StatusExperience, StopsAtTheMaximumWhileTheRowIsActive) {
    QuestRig r;
    // The row asks for level 1 and the player is at level 1, so the row is active and experience
    // is held at the maximum.
    r.Play({{1, 3}}, 0, 1);
    r.status->gainEXP(200);
    EXPECT_EQ(r.status->level, 1);
    EXPECT_EQ(r.status->exp, r.status->maxExp);
    EXPECT_TRUE(Widgets::Shown(r.q->LevelMsg));
    EXPECT_EQ(r.save().GetInt("Level", 1), 1);
    // The message hides itself after a while, and 2.6 s is long enough for that.
    r.Step(2.6);
    EXPECT_FALSE(Widgets::Shown(r.q->LevelMsg));
}

TEST(StatusExperience, ALevelUpRaisesAndSavesTheStats) {
    QuestRig r;
    r.Play({{5, 3}}, 0, 1);  // the row waits for level 5, so experience is not held
    ASSERT_EQ(r.status->maxExp, 75);
    r.status->gainEXP(200);  // one level only; the rest stays over
    EXPECT_EQ(r.status->level, 2);
    // 200 - 75 = 125 stays over. That is above the new maximum of at most 114, yet no second level
    // follows from the same gain.
    EXPECT_EQ(r.status->exp, 125);
    // The new maximum is partly random, so only its range is checked, and the saved value is
    // compared with the actual one.
    EXPECT_GE(r.status->maxExp, 100);
    EXPECT_LE(r.status->maxExp, 114);
    EXPECT_EQ(r.status->maxHealth, 82);
    EXPECT_EQ(r.status->maxMana, 53);
    EXPECT_EQ(r.status->health, 82);
    EXPECT_EQ(r.save().GetInt("Level"), 2);
    EXPECT_EQ(r.save().GetInt("HP"), 82);
    EXPECT_EQ(r.save().GetInt("MP"), 53);
    EXPECT_EQ(r.save().GetInt("Exp"), 125);
    EXPECT_EQ(r.save().GetInt("MaxExp"), r.status->maxExp);
    EXPECT_EQ(r.save().GetInt("EatStat"), 40);
    EXPECT_EQ(r.save().GetInt("DrinkStat"), 40);
}

TEST(StatusExperience, ExperienceGoesOnlyToCharacterZero) {
    QuestRig r;
    r.Play({{5, 3}}, 0, 1);
    // Experience gained while another character is selected is dropped and not kept for later: the
    // next 30 give 30, not 60.
    r.q->C_Player = 1;
    r.q->GainExp(30);
    EXPECT_EQ(r.status->exp, 0);
    r.q->C_Player = 0;
    r.q->GainExp(30);
    EXPECT_EQ(r.status->exp, 30);
}

// ---- death -------------------------------------------------------------------------------------

struct FilterCase {
    // Index of the active quest row, counted from 0.
    int quest;
    const char* name;
    bool counts;
};
class KillFilter : public ::testing::TestWithParam<FilterCase> {};

TEST_P(KillFilter, CountsOnlyTheRowsAnimalWhileTheRowIsActive) {
    const FilterCase c = GetParam();
    // The rule is checked twice, first as a plain function and then through a real death, which
    // must change the kill count in the same way.
    EXPECT_EQ(StatusC::PassesKillFilter(c.quest, c.name), c.counts);

    QuestRig r;
    // Thirty equal rows make indices up to 29 valid. They ask for level 3, which the player has,
    // so the row is active for each case.
    r.Play(std::vector<QuestRig::Row>(30, {3, 99}), c.quest, 3);
    r.Enemy(c.name).GetComponent<StatusC>()->OnDamage(9999, 0);
    EXPECT_EQ(r.q->enemyDead, c.counts ? 1 : 0);
}

// The same name can count in one row and not in another: "Boar2" does in 9 and 10 but not in 13.
// Row 28 accepts three different names, and row 1 takes an arbitrary one.
INSTANTIATE_TEST_SUITE_P(Rows, KillFilter,
                         ::testing::Values(FilterCase{9, "Boar2", true}, FilterCase{13, "Boar2", false},
                                           FilterCase{13, "Snake1", true}, FilterCase{10, "Boar2", true},
                                           FilterCase{7, "Squirrel", true}, FilterCase{8, "squirrel", false},
                                           FilterCase{28, "Cougar1", true}, FilterCase{28, "Jaguar", true},
                                           FilterCase{28, "Leopard", true}, FilterCase{28, "Tiger", false},
                                           FilterCase{29, "Bear", true}, FilterCase{1, "Anything", true}));

TEST(StatusDeath, AnEnemyDeathScoresGivesExperienceAndStops) {
    QuestRig r;
    r.Play({{5, 3}}, 0, 1);  // not active: no kill is counted
    // The 40 is the experience this enemy gives, checked on the player below.
    StatusC* enemy = r.Enemy("Boar1", 40).GetComponent<StatusC>();
    enemy->OnDamage(9999, 0);
    EXPECT_EQ(r.q->enemyDead, 0);
    // The score for a kill is drawn at random from 75 to 149. It is given even though the row is
    // not active.
    EXPECT_GE(r.q->currentScore, 75);
    EXPECT_LE(r.q->currentScore, 149);
    EXPECT_EQ(r.status->exp, 40);
    EXPECT_FALSE(enemy->enabled());
    // Later hits on the dead show their raw amount and change nothing.
    EXPECT_EQ(enemy->OnDamage(7, 0), "7");
    EXPECT_EQ(r.status->exp, 40);
}

TEST(StatusDeath, ADyingEnemyHidesItsHealthCanvasAndSilencesIt) {
    QuestRig r;
    r.Play({{5, 3}}, 0, 1);
    GameObject& enemy = r.Enemy("Wolf1", 20);
    GameObject& bar = r.w.CreateObject("HealthCanvas", &enemy.transform());
    auto& canvas = bar.AddComponent<Canvas>();
    canvas.renderMode = CanvasRenderMode::WorldSpace;
    auto& voice = bar.AddComponent<AudioSource>();
    // The canvas is reached through the enemy's AI component. Its sound source sits on the same
    // object and is switched off along with it.
    enemy.AddComponent<EnemyAI>().healthCanvas = &bar;
    enemy.GetComponent<StatusC>()->OnDamage(9999, 0);
    EXPECT_FALSE(canvas.enabled());
    EXPECT_FALSE(voice.enabled());
}

TEST(StatusDeath, ThePlayersDeathFailsAQuestNotYetCompleted) {
    QuestRig r;
    r.Play({{1, 3}}, 0, 1);
    r.status->OnDamage(9999, 0);
    EXPECT_TRUE(r.status->dead);
    EXPECT_TRUE(Widgets::Shown(r.q->RevivePanel));

    QuestRig done;
    done.Play({{1, 3}}, 0, 1);
    // With the quest already completed, the same death does not bring up the revive panel.
    done.q->isCompleted = true;
    done.status->OnDamage(9999, 0);
    EXPECT_FALSE(Widgets::Shown(done.q->RevivePanel));
}

TEST(StatusDeath, AnAllyWithoutItsAiStaysInPlace) {
    QuestRig r;
    r.Play({{1, 3}}, 0, 1);
    // It has no EnemyAI, and its tag is not an enemy's, so its death brings neither a kill nor a
    // score.
    GameObject& ally = r.w.CreateObject("Wolf");
    ally.setTag("Ally");
    auto& s = ally.AddComponent<StatusC>();
    s.maxHealth = s.health = 5;
    Ref<GameObject> ref(ally);
    s.OnDamage(9999, 0);
    // Waits 6 s so that a delayed removal or a later change of tag would show.
    r.Step(6);
    EXPECT_TRUE(ref);
    EXPECT_EQ(ally.tag(), "Ally");
    EXPECT_EQ(r.q->enemyDead, 0);
    EXPECT_EQ(r.q->currentScore, 0);
}

TEST(StatusDeath, ADeathBodyIsLeftInTheCharactersPlace) {
    QuestRig r;
    r.Play({{1, 3}}, 0, 1);
    // Static, so the template is registered once even if the test is repeated in the same process.
    static const Prefab* body =
        Prefab::Register("TestBody", [](GameObject& root) { root.setTag("DeathBody"); });
    GameObject& boar = r.Enemy("Boar1");
    boar.transform().setPosition({3, 0, 4});
    boar.GetComponent<StatusC>()->deathBody = body;
    Ref<GameObject> ref(boar);
    boar.GetComponent<StatusC>()->OnDamage(9999, 0);
    // The kill is counted during the hit itself, before the body takes the character's place.
    EXPECT_EQ(r.q->enemyDead, 1);
    r.Step(0.1);
    // The character is destroyed and the copy stands where it stood, so its position has to be
    // read before the object is gone.
    EXPECT_FALSE(ref);
    GameObject* left = r.w.FindWithTag("DeathBody");
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->name, "TestBody(Clone)");
    EXPECT_FLOAT_EQ(left->transform().position().x, 3);
    EXPECT_FLOAT_EQ(left->transform().position().z, 4);
}

TEST(StatusDeath, AMessageIsSentToTheCharactersComponentsWithoutNeedingAReceiver) {
    QuestRig r;
    r.Play({{1, 3}}, 0, 1);
    GameObject& boar = r.Enemy("Boar1");
    // No component answers to this name. The message must be dropped quietly and the rest of the
    // death must still run.
    boar.GetComponent<StatusC>()->sendMsgWhenDead = "NobodyListens";
    boar.GetComponent<StatusC>()->OnDamage(9999, 0);
    EXPECT_EQ(r.q->enemyDead, 1);
}

}  // namespace
}  // namespace aq
