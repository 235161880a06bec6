/*
 * Checks AttackTriggerC on the player built by CombatRig: its set-up, the combo on a held key,
 * skills, flinching, weapon modes and the turn toward an enemy. Most tests change fields in the
 * Build callback or straight after it, then press input, step frames of 1/60 s, and count the hit
 * or shot objects that appear. Times are compared with a tolerance of a few frames, because hits
 * can only be noticed on a frame.
 */
#include <gtest/gtest.h>

#include "CombatRig.h"
#include "quest/GlobalConditionC.h"

namespace aq::combattest {
namespace {

// The two lists run in parallel: entry i holds the time of hit i and the combo step that was due
// next at that moment.
struct HitTimes {
    std::vector<double> at;
    std::vector<int> stepAfter;
};

// Holds key A and notes the game time of every combo hit and the step that follows it.
HitTimes HoldA(CombatRig& t, double seconds) {
    HitTimes out;
    t.Key("A", true);
    // Starting from the current count leaves out hits of earlier calls, so HoldA can be used
    // several times on one rig. A frame adds at most one entry.
    int seen = t.Hits();
    for (int i = 0, n = static_cast<int>(seconds * 60); i < n; ++i) {
        t.Frame();
        if (t.Hits() > seen) {
            seen = t.Hits();
            out.at.push_back(t.Now());
            out.stepAfter.push_back(t.attack->c);
        }
    }
    t.Key("A", false);
    return out;
}

TEST(AttackTriggerCCreation, TagsThePlayerMakesItsCameraAndAttackPoint) {
    CombatRig t;
    AttackTriggerC& a = t.Build();
    EXPECT_EQ(AttackTriggerC::ins.get(), &a);
    EXPECT_EQ(t.player->tag(), "Player");
    ASSERT_TRUE(a.Maincam);
    ASSERT_TRUE(a.attackPoint);
    EXPECT_EQ(a.attackPoint->parent(), &t.player->transform());
    EXPECT_EQ(a.mainModel.get(), t.player);
    EXPECT_EQ(t.status->mainModel.get(), t.player);
    EXPECT_EQ(a.followCamera()->target.get(), &t.player->transform());
    // Combo clips get layer 15, above the layer 5 that the hurt clip has under PlayerAnimationC.
    EXPECT_EQ(t.clips->state("a2")->layer, 15);
    EXPECT_FALSE(a.freeze);
}

TEST(AttackTriggerCCreation, WithoutAnAttackPointItAsksForOneAndNeverActs) {
    CombatRig t;
    // The prefab is removed before the component sets itself up. It then stays frozen, which is
    // why a full second of held key gives no hit.
    AttackTriggerC& a = t.Build([](AttackTriggerC& c) { c.attackPointPrefab = nullptr; });
    EXPECT_TRUE(a.freeze);
    EXPECT_TRUE(t.w.log.Contains("Please assign Attack Point"));
    HoldA(t, 1);
    EXPECT_EQ(t.Hits(), 0);
}

TEST(AttackTriggerCCombo, ThreeHitsAQuarterSecondApartThenThePauseThenStepZero) {
    CombatRig t;
    t.Build();
    // Four hits fit into two seconds: about 0.1, 0.35 and 0.6 s, then 0.8 s of pause and another
    // 0.1 s, which makes 1.5 s.
    HitTimes h = HoldA(t, 2.0);
    ASSERT_GE(h.at.size(), 4u);
    EXPECT_NEAR(h.at[0], 0.1, 2.5 * kFrame);
    EXPECT_NEAR(h.at[1] - h.at[0], 0.25, 2 * kFrame);
    EXPECT_NEAR(h.at[2] - h.at[1], 0.25, 2 * kFrame);
    // After the last step: the clip's 0.8 s pause, then a fresh combo whose hit comes 0.1 s in.
    EXPECT_NEAR(h.at[3] - h.at[2], 0.8 + 0.1, 2 * kFrame);
    EXPECT_EQ(h.stepAfter[0], 1);
    EXPECT_EQ(h.stepAfter[1], 2);
    // The step goes back to 0 with the third hit itself and does not wait for the pause to end.
    EXPECT_EQ(h.stepAfter[2], 0);
    EXPECT_EQ(h.stepAfter[3], 1);
}

TEST(AttackTriggerCCombo, APressWithinHalfASecondContinuesALaterOneStartsOver) {
    CombatRig t;
    AttackTriggerC& a = t.Build();
    // The first hit comes at about 0.1 s and the second would come at 0.35 s, so holding for 0.2 s
    // gives exactly one. Other tests below use the same length for the same reason.
    HoldA(t, 0.2);  // one hit, step 0
    ASSERT_EQ(t.Hits(), 1);
    ASSERT_EQ(a.c, 1);

    // The half second counts from nextFire, not from the hit. 0.3 s after it is still in time; the
    // max keeps the wait from going negative if that moment has already passed.
    t.Run(std::max(0.0, a.nextFire + 0.3 - t.Now()));
    HoldA(t, 0.2);
    ASSERT_EQ(t.Hits(), 2);
    EXPECT_EQ(a.c, 2);  // continued with step 1
    EXPECT_TRUE(t.clips->IsPlaying("a2"));

    // 0.7 s is past the limit, so step 2, which was due, is dropped and the combo plays "a1"
    // again.
    t.Run(a.nextFire + 0.7 - t.Now());
    HoldA(t, 0.2);
    ASSERT_EQ(t.Hits(), 3);
    EXPECT_EQ(a.c, 1);  // started over at step 0
    EXPECT_TRUE(t.clips->IsPlaying("a1"));
}

TEST(AttackTriggerCCombo, HitsCarryThePlayersAttackAndDrain) {
    CombatRig t;
    AttackTriggerC& a = t.Build();
    t.status->addAtk = 12;
    t.status->hiddenStatus.drainTouch = 7;
    HoldA(t, 0.2);
    GameObject* hit = nullptr;
    // The hold ends about 0.1 s after the hit, so the hit object is still in the world to be found
    // by name.
    for (GameObject* o : t.w.AllObjects())
        if (o->name == "RigComboHit(Clone)") hit = o;
    ASSERT_NE(hit, nullptr);
    auto* bd = hit->GetComponent<BulletDamage>();
    EXPECT_EQ(a.str, 12);
    // The total is the player's strength plus the damage set on the hit itself.
    EXPECT_EQ(bd->totalDamage, 12 + bd->damage);
    EXPECT_EQ(bd->shooterTag, "Player");
    EXPECT_EQ(bd->shooter.get(), t.player);
    EXPECT_EQ(bd->drainPercent, 7);
}

TEST(AttackTriggerCCombo, NeverStartsWithoutClipsAtTimeScaleZeroOrWhileFrozen) {
    {
        CombatRig t;
        t.Build([](AttackTriggerC& c) { c.attackCombo.clear(); });
        HoldA(t, 1);
        EXPECT_EQ(t.Hits(), 0);
        // A refused attack must leave no pending combo count behind, or it would go off once clips
        // are there.
        EXPECT_EQ(t.attack->conCombo, 0);
    }
    {
        CombatRig t;
        // An empty first entry is refused and logged, although later entries are filled.
        t.Build([](AttackTriggerC& c) { c.attackCombo = {"", "a2", "a3"}; });
        HoldA(t, 0.5);
        EXPECT_EQ(t.Hits(), 0);
        EXPECT_TRUE(t.w.log.Contains("Please assign attack animation in Attack Combo"));
        EXPECT_EQ(t.attack->conCombo, 0);
        // Clips arriving later (a weapon) start one hit, not one per refused frame.
        t.attack->attackCombo = {"a1", "a2", "a3"};
        HoldA(t, 0.2);
        EXPECT_EQ(t.Hits(), 1);
    }
    {
        CombatRig t;
        t.Build();
        // Frames are still stepped and the key is still read as held, but game time stands still.
        t.w.time.timeScale = 0;
        HoldA(t, 1);
        EXPECT_EQ(t.Hits(), 0);
    }
    {
        CombatRig t;
        t.Build();
        t.status->freeze = true;
        HoldA(t, 1);
        EXPECT_EQ(t.Hits(), 0);
    }
}

TEST(AttackTriggerCCombo, MeleeForwardDashesAboutOneUnitImmobileHoldsStill) {
    for (whileAtk mode : {whileAtk::MeleeFwd, whileAtk::Immobile, whileAtk::WalkFree}) {
        CombatRig t;
        AttackTriggerC& a = t.Build([mode](AttackTriggerC& c) { c.whileAttack = mode; });
        t.Run(0.2);  // settle on the floor
        const Vec3 before = t.player->transform().position();
        t.Key("A", true);
        // One frame is enough to start the attack, and the mode shows at once: WalkFree alone
        // keeps the control, and Immobile alone sets isAttacking.
        t.Frame();
        EXPECT_EQ(t.player->GetComponent<CharacterMotor>()->canControl, mode == whileAtk::WalkFree);
        EXPECT_EQ(a.isAttacking, mode == whileAtk::Immobile);
        t.Key("A", false);
        // Half a second outlasts the single step, so the dash is complete and the control must be
        // back in all three modes. No axis is pressed, so WalkFree does not move either.
        t.Run(0.5);
        const float moved = t.player->transform().position().z - before.z;
        if (mode == whileAtk::MeleeFwd)
            EXPECT_NEAR(moved, 1.0f, 0.15f);
        else
            EXPECT_NEAR(moved, 0.0f, 0.02f);
        EXPECT_TRUE(t.player->GetComponent<CharacterMotor>()->canControl);
    }
}

TEST(AttackTriggerCSkill, CostAfterMpReduce) {
    // The reduction is a percentage and the fraction is dropped: 15 less 30 % is 10.5, which costs
    // 10. A reduction above 100 stops at 0 and never gives mana back, and a negative one leaves
    // the cost at 10 instead of raising it to 12.
    struct Case {
        int cost, reduce, expected;
    } cases[] = {{15, 0, 15}, {15, 30, 10}, {15, 33, 10}, {15, 100, 0}, {15, 150, 0}, {10, -20, 10}};
    CombatRig t;
    AttackTriggerC& a = t.Build();
    for (const Case& c : cases) {
        a.skill[0].manaCost = c.cost;
        t.status->hiddenStatus.mpReduce = c.reduce;
        EXPECT_EQ(a.SkillCost(0), c.expected) << c.cost << " with " << c.reduce;
    }
}

TEST(AttackTriggerCSkill, CastSpendsManaReleasesAfterCastTimeAndFreesAfterDelay) {
    CombatRig t;
    AttackTriggerC& a = t.Build();
    t.status->mana = 50;
    a.skill[0].manaCost = 15;
    t.status->hiddenStatus.mpReduce = 30;
    t.w.input().SetButton("Fire2", true);
    t.Frame();
    t.w.input().SetButton("Fire2", false);
    // The cost of 15 less 30 % is 10, taken from 50 as soon as the cast starts and not when the
    // shot is released.
    EXPECT_FLOAT_EQ(t.status->mana, 40);
    EXPECT_TRUE(a.isCasting);
    EXPECT_EQ(a.c, 0);
    // The cast takes 0.5 s, so there is no shot at 0.45 s and one at 0.55 s. The caster stays
    // bound for another 0.3 s, until 0.8 s, and the last check comes at about 0.85 s.
    t.Run(0.45);
    EXPECT_EQ(t.Count("RigSkillShot(Clone)"), 0);
    t.Run(0.1);
    EXPECT_EQ(t.Count("RigSkillShot(Clone)"), 1);
    EXPECT_TRUE(a.isCasting);
    t.Run(0.3);
    EXPECT_FALSE(a.isCasting);
    EXPECT_TRUE(t.player->GetComponent<CharacterMotor>()->canControl);
}

TEST(AttackTriggerCSkill, TooLittleManaIsRefusedBeforeAnythingIsSpent) {
    CombatRig t;
    AttackTriggerC& a = t.Build();
    t.status->mana = 9;
    a.skill[0].manaCost = 10;
    a.skill[0].sendMsg = "CastStarted";
    EXPECT_FALSE(a.CanPayFor(0));
    // The routine is started directly, without the button, so the refusal has to come from
    // MagicSkill itself. Mana of 9 against a cost of 10 is one short.
    a.StartRoutine(a.MagicSkill(0));
    t.Run(1);
    EXPECT_FLOAT_EQ(t.status->mana, 9);
    EXPECT_FALSE(a.isCasting);
    EXPECT_EQ(t.Count("RigSkillShot(Clone)"), 0);
}

TEST(AttackTriggerCSkill, SilenceSpendsTheCostWithoutCastingAndAMissingClipIsReported) {
    {
        CombatRig t;
        AttackTriggerC& a = t.Build();
        // Silence is looked at only after the cost has been taken: mana drops to 90, yet no shot
        // appears.
        t.status->silence = true;
        a.StartRoutine(a.MagicSkill(0));
        t.Run(1);
        EXPECT_FLOAT_EQ(t.status->mana, 90);
        EXPECT_EQ(t.Count("RigSkillShot(Clone)"), 0);
    }
    {
        CombatRig t;
        AttackTriggerC& a = t.Build();
        a.skill[0].skillAnimation = "";
        a.StartRoutine(a.MagicSkill(0));
        // No frame is stepped before this check: a started routine runs at once up to its first
        // wait, and the report and the cost both come before that.
        EXPECT_TRUE(t.w.log.Contains("Please assign skill animation in Skill Animation"));
        EXPECT_FLOAT_EQ(t.status->mana, 90);
    }
}

TEST(AttackTriggerCSkill, AForwardSkillPushesForTheWholeCastAWalkFreeOneLeavesTheControlOn) {
    for (whileAtk mode : {whileAtk::MeleeFwd, whileAtk::WalkFree}) {
        CombatRig t;
        AttackTriggerC& a = t.Build();
        a.skill[0].whileAttack = mode;
        // The player settles on the floor first, so that the distance measured is the push alone.
        t.Run(0.2);
        const float z0 = t.player->transform().position().z;
        a.StartRoutine(a.MagicSkill(0));
        EXPECT_EQ(a.motor()->canControl, mode == whileAtk::WalkFree);
        t.Run(1.0);  // 0.5 s cast, 0.3 s after the release
        const float moved = t.player->transform().position().z - z0;
        // The push lasts through the cast and covers about 4 units, against about 1 for a combo
        // step in the same mode.
        EXPECT_NEAR(moved, mode == whileAtk::MeleeFwd ? 4.0f : 0.0f, 0.25f);
        EXPECT_FALSE(a.meleefwd);
        EXPECT_TRUE(a.motor()->canControl);
    }
}

TEST(AttackTriggerCSkill, SlotKeysPickOnlySlotsThatHoldASkill) {
    CombatRig t;
    AttackTriggerC& a = t.Build();
    // Slot numbers start at 0, so this fills the slot of key 3. The slot of key 2 stays empty, and
    // its key must not change the choice.
    a.skill[2].skillPrefab = CombatRig::SkillShot();
    t.Key("2", true);
    t.Frame();
    t.Key("2", false);
    EXPECT_EQ(a.skillEquip, 0);
    t.Key("3", true);
    t.Frame();
    t.Key("3", false);
    EXPECT_EQ(a.skillEquip, 2);
    // Slot 0 does hold a skill, so only the running cast can be what stops key 1 from choosing it.
    a.isCasting = true;
    t.Key("1", true);
    t.Frame();
    t.Key("1", false);
    EXPECT_EQ(a.skillEquip, 2);
}

TEST(AttackTriggerCFlinch, HurtShakeAndKnockBackOrOnlyTheVoiceWhileThePlayerIsFrozen) {
    for (bool frozen : {false, true}) {
        CombatRig t;
        AttackTriggerC& a = t.Build([](AttackTriggerC& c) { c.hurt = "hurt"; });
        // The static flag is set after the rig is built and cleared before the continue, so both
        // passes leave it off for the tests that follow.
        GlobalConditionC::freezePlayer = frozen;
        // The message is handled at once, so the checks need no frame in between.
        t.player->SendMessage("Flinch");
        EXPECT_EQ(a.flinch, !frozen);
        EXPECT_EQ(t.clips->IsPlaying("hurt"), !frozen);
        EXPECT_EQ(a.Maincam->gameObject().GetComponent<CameraShake>()->remaining > 0, !frozen);
        EXPECT_TRUE(a.motor()->canControl);
        GlobalConditionC::freezePlayer = false;
        if (frozen) continue;
        // Knocked back: no attack starts until the half second is over.
        HoldA(t, 0.4);
        EXPECT_EQ(t.Hits(), 0);
        // 0.4 s and 0.2 s together pass the half second of the flinch; after that the same key
        // gives a hit again.
        t.Run(0.2);
        EXPECT_FALSE(a.flinch);
        HoldA(t, 0.2);
        EXPECT_EQ(t.Hits(), 1);
    }
}

TEST(AttackTriggerCWeapon, WhileAttackSetMapsTheWeaponValue) {
    CombatRig t;
    AttackTriggerC& a = t.Build();
    // Values other than 1 and 2 give MeleeFwd: 7 ends up the same as 0.
    const std::pair<int, whileAtk> cases[] = {
        {2, whileAtk::WalkFree}, {1, whileAtk::Immobile}, {0, whileAtk::MeleeFwd}, {7, whileAtk::MeleeFwd}};
    for (auto [v, want] : cases) {
        a.WhileAttackSet(v);
        EXPECT_EQ(a.whileAttack, want) << v;
    }
}

}  // namespace
}  // namespace aq::combattest

namespace aq::combattest {
namespace {

// The player faces +z; each enemy is (x, z, dead). Pressing A turns it toward the nearest living
// enemy in front within reach, or leaves its heading alone.
struct FaceCase {
    const char* name;
    std::vector<Vec3> enemies;
    // The heading expected after the press, in degrees and positive toward +x. Zero means that the
    // player did not turn.
    float yaw;
};
class AttackTurn : public ::testing::TestWithParam<FaceCase> {};

TEST_P(AttackTurn, TowardTheNearestEnemyInFrontWithinReach) {
    const FaceCase c = GetParam();
    CombatRig t;
    t.Build();
    for (size_t i = 0; i < c.enemies.size(); ++i) {
        GameObject& e = t.w.CreateObject("Boar" + std::to_string(i));
        e.setTag("Enemy");
        // The case packs the enemy's z into the vector's y and the dead flag into its z, so the
        // components are moved to their places here.
        e.transform().setPosition({c.enemies[i].x, 0, c.enemies[i].y});
        auto& st = e.AddComponent<StatusC>();
        st.dead = c.enemies[i].z != 0;
    }
    t.Frame();
    t.Key("A", true);
    t.Frame();
    t.Key("A", false);
    // The difference is taken as an angle because -33.69 and 326.31 are the same heading.
    EXPECT_NEAR(math::DeltaAngle(t.player->transform().eulerAngles().y, c.yaw), 0, 0.5f);
}

// The yaw is the angle of (x, z): {3, 1} gives 71.57. With two enemies, {-1, 1.5} at 1.8 units
// beats the one at 3.5. {4, 3} is 5 units away and out of reach. The dead enemy at 2.24 units is
// passed over for the living one at 2.83, which gives -45.
INSTANTIATE_TEST_SUITE_P(Placements, AttackTurn,
                         ::testing::Values(FaceCase{"FrontRight", {{3, 1, 0}}, 71.57f},
                                           FaceCase{"NearestOfTwo", {{0, 3.5f, 0}, {-1, 1.5f, 0}}, -33.69f},
                                           FaceCase{"BesideCounts", {{-2, 0.05f, 0}}, -88.57f},
                                           FaceCase{"BehindIsLeftAlone", {{0.5f, -2, 0}}, 0},
                                           FaceCase{"BeyondReachIsLeftAlone", {{4, 3, 0}}, 0},
                                           FaceCase{"TheDeadAreSkipped", {{2, 1, 1}, {-2, 2, 0}}, -45},
                                           FaceCase{"NoEnemy", {}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace aq::combattest
