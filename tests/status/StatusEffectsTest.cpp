/*
 * Checks the timed effects and buffs of StatusC: how they start, tick, exclude each other and end.
 * ApplyAbnormalStat and ApplyBuff start a routine by code, the routine sets a flag while it runs,
 * and the tests step the world to moments just before or after a tick. Effects share one freeze
 * flag, and the visible marks are child copies of small templates. An effect may end by time,
 * death or deactivation, and each way has to clear its flags and marks.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "kit/FloatingNumber.h"
#include "platform/anim/Animation.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/World.h"
#include "quest/GlobalConditionC.h"
#include "status/StatusC.h"

namespace aq {
namespace {

// A template with nothing in it. Its copies are recognised only by name.
const Prefab* Mark(const char* name) {
    return Prefab::Register(name, [](GameObject&) {});
}

// The global conditions are shared by the whole process, so they are reset before and after each
// test. Otherwise a freeze set in one test would block the effects in the next.
struct Effects : ::testing::Test {
    World w;
    void SetUp() override { GlobalConditionC::ResetShared(); }
    void TearDown() override { GlobalConditionC::ResetShared(); }
    StatusC& Make(int health = 100) {
        auto& s = w.CreateObject("Target").AddComponent<StatusC>();
        s.maxHealth = s.health = health;
        return s;
    }
    // Frames of 1/60 s up to this many seconds from now.
    void Step(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i)
            w.Step(1.0f / 60);
    }
    // Looks at direct children only and leaves out copies already due for destruction, which may
    // still be listed for the rest of the frame.
    int Copies(StatusC& s, const std::string& name) {
        int n = 0;
        for (Transform* child : s.transform().children())
            n += child->gameObject().name == name && !child->gameObject().destroyRequested() ? 1 : 0;
        return n;
    }
};

TEST_F(Effects, PoisonTicksTwoPercentEverySevenTenthsThenEnds) {
    StatusC& s = Make(100);
    s.poisonEffect = Mark("TestPoisonFx");
    // 5.9 becomes 5 ticks of 2 health each, so health ends at 90.
    s.ApplyAbnormalStat(0, 5.9f);  // ticks are rounded down
    EXPECT_TRUE(s.poison);
    EXPECT_EQ(Copies(s, "TestPoisonFx(Clone)"), 1);
    const int expected[] = {98, 96, 94, 92, 90};
    // Stops just before the first tick at 0.7 s. Each later step of 0.7 s then ends shortly before
    // the next tick, so one tick at a time is seen.
    Step(0.65);
    EXPECT_EQ(s.health, 100);
    for (int tick : expected) {
        Step(0.7);
        EXPECT_EQ(s.health, tick);
    }
    EXPECT_FALSE(s.poison);
    Step(0.1);
    EXPECT_EQ(Copies(s, "TestPoisonFx(Clone)"), 0);
    Step(2);
    EXPECT_EQ(s.health, 90);
}

TEST_F(Effects, PoisonStopsAtOneAndNeverKills) {
    StatusC& s = Make(100);
    s.health = 2;
    // A tick takes 2 percent of the maximum, here 2, which would bring 2 health to 0. Health is
    // held at 1 instead.
    s.ApplyAbnormalStat(0, 4);
    Step(3);
    EXPECT_EQ(s.health, 1);
    EXPECT_FALSE(s.dead);
    EXPECT_FALSE(s.poison);
}

TEST_F(Effects, ARunningEffectIsNeitherStackedNorRestarted) {
    StatusC& s = Make(100);
    s.ApplyAbnormalStat(0, 2);
    Step(0.35);
    s.ApplyAbnormalStat(0, 10);  // ignored: the first keeps its own two ticks
    // Reaches 1.55 s, past the second tick at 1.4 s: 100 - 2 - 2 = 96. A restart with ten ticks
    // would still be running.
    Step(1.2);
    EXPECT_EQ(s.health, 96);
    EXPECT_FALSE(s.poison);
    Step(2);
    EXPECT_EQ(s.health, 96);
    s.ApplyAbnormalStat(0, 1);  // over: a new one starts
    Step(0.75);
    EXPECT_EQ(s.health, 94);
}

TEST_F(Effects, ZeroTicksEndAtOnce) {
    StatusC& s = Make(100);
    s.ApplyAbnormalStat(0, 0.5f);
    EXPECT_FALSE(s.poison);
    // Negative and not-a-number counts are treated as no ticks. The flags must be clear again as
    // soon as the call returns.
    s.ApplyAbnormalStat(0, -3);
    s.ApplyAbnormalStat(0, std::nanf(""));
    EXPECT_FALSE(s.poison);
    s.ApplyAbnormalStat(4, 0);
    EXPECT_FALSE(s.iced);
    EXPECT_FALSE(s.freeze);
    EXPECT_TRUE(w.log.Contains("end"));
}

struct ResistCase {
    int code;
    // A pointer to the member lets one loop set a different resistance for each code.
    int StatusC::Resist::*field;
    const char* what;
};

TEST_F(Effects, FullResistanceBlocksEveryEffectButIce) {
    const ResistCase cases[] = {{0, &StatusC::Resist::poisonResist, "poison"},
                                {1, &StatusC::Resist::silenceResist, "silence"},
                                {2, &StatusC::Resist::stunResist, "stun"},
                                {3, &StatusC::Resist::webResist, "web"}};
    for (const ResistCase& c : cases) {
        // 150 shows that a value above 100 blocks just as 100 does.
        for (int resist : {100, 150}) {
            StatusC& s = Make();
            s.statusResist.*c.field = resist;
            // Resistances set on the character reach the totals through this call, so it follows
            // each change.
            s.CalculateStatus();
            // Repeated because resistance works as a chance. An effect that slipped through now
            // and then would show up here.
            for (int i = 0; i < 20; ++i)
                s.ApplyAbnormalStat(c.code, 3);
            EXPECT_FALSE(s.poison || s.silence || s.stun || s.web || s.freeze) << c.what << " " << resist;
            // Ice has no resistance: every field at full still freezes.
            s.statusResist = {resist, resist, resist, resist};
            s.CalculateStatus();
            s.ApplyAbnormalStat(4, 1);
            EXPECT_TRUE(s.iced && s.freeze) << c.what;
            w.Destroy(&s.gameObject());
        }
    }
}

TEST_F(Effects, NoResistanceAlwaysTakesHold) {
    for (int code : {0, 1, 2, 3}) {
        for (int i = 0; i < 20; ++i) {
            // A new character for each try, since an effect that is already running would hide a
            // failed attempt.
            StatusC& s = Make();
            s.ApplyAbnormalStat(code, 3);
            EXPECT_TRUE(s.poison || s.silence || s.stun || s.web) << code;
            w.Destroy(&s.gameObject());
        }
    }
}

TEST_F(Effects, TheFirstHoldToEndClearsTheSharedFreeze) {
    StatusC& s = Make();
    s.stunEffect = Mark("TestStunFx");
    s.webbedUpEffect = Mark("TestWebFx");
    // Stun for 3 s and web for 5 s both set the one freeze flag, and it does not count its
    // holders.
    s.ApplyAbnormalStat(2, 3);
    s.ApplyAbnormalStat(3, 5);
    EXPECT_TRUE(s.stun && s.web && s.freeze);
    EXPECT_EQ(Copies(s, "TestStunFx(Clone)"), 1);
    EXPECT_EQ(Copies(s, "TestWebFx(Clone)"), 1);
    // At 3.1 s the stun has ended and taken the freeze with it, although the web has almost 2 s
    // left and keeps its own flag and mark.
    Step(3.1);
    EXPECT_FALSE(s.stun);
    EXPECT_FALSE(s.freeze);
    EXPECT_TRUE(s.web);
    EXPECT_EQ(Copies(s, "TestStunFx(Clone)"), 0);
    EXPECT_EQ(Copies(s, "TestWebFx(Clone)"), 1);
    Step(2);
    EXPECT_FALSE(s.web);
    EXPECT_EQ(Copies(s, "TestWebFx(Clone)"), 0);
}

TEST_F(Effects, SilenceHoldsForItsSecondsWithoutFreezing) {
    StatusC& s = Make();
    s.ApplyAbnormalStat(1, 2);
    EXPECT_TRUE(s.silence);
    EXPECT_FALSE(s.freeze);
    Step(1.9);
    EXPECT_TRUE(s.silence);
    Step(0.2);
    EXPECT_FALSE(s.silence);
}

TEST_F(Effects, AStunPlaysItsClipOnLayer25AndStopsIt) {
    StatusC& s = Make();
    GameObject& model = w.CreateObject("Model", &s.transform());
    auto& clips = model.AddComponent<Animation>();
    clips.AddClip("stunned", 1);
    s.mainModel = &model;
    s.stunAnimation = "stunned";
    // Here the second argument is a length in seconds and not a number of ticks.
    s.ApplyAbnormalStat(2, 1);
    ASSERT_NE(clips.state("stunned"), nullptr);
    EXPECT_EQ(clips.state("stunned")->layer, 25);
    EXPECT_TRUE(clips.IsPlaying("stunned"));
    Step(1.1);
    EXPECT_FALSE(clips.IsPlaying("stunned"));
}

TEST_F(Effects, IceTicksAsMagicDamageOfElementTwoAndNeverTakesHealthBelowOne) {
    StatusC& s = Make(100);
    s.Popup = Prefab::Register("TestIcePop", [](GameObject& root) { root.AddComponent<FloatingNumber>(); });
    // At 100 percent and without magic defence the tick's damage reaches health unchanged, so the
    // range below is the raw roll.
    s.elementEffective[2].effective = 100;
    s.ApplyAbnormalStat(4, 3);
    EXPECT_TRUE(s.iced && s.freeze);
    Step(0.85);
    const int first = 100 - s.health;
    EXPECT_GE(first, 5);
    EXPECT_LE(first, 9);
    // The text shown must match the health actually lost, in the field and on the popup.
    EXPECT_EQ(s.popDamage, std::to_string(first));
    GameObject* pop = w.Find("TestIcePop(Clone)");
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->GetComponent<FloatingNumber>()->text, s.popDamage);
    Step(1.7);
    EXPECT_FALSE(s.iced);
    EXPECT_FALSE(s.freeze);

    // A character at 3 health: a tick that leaves 0 kills it and the effect ends with it.
    StatusC& weak = Make(100);
    weak.Popup = s.Popup;
    // The smallest tick is 5, so 3 health is sure to run out on the first one.
    weak.health = 3;
    weak.ApplyAbnormalStat(4, 3);
    Step(0.85);
    EXPECT_TRUE(weak.dead);
    EXPECT_EQ(weak.health, 0);
    EXPECT_FALSE(weak.iced || weak.freeze);
}

TEST_F(Effects, IceWithoutAPopupOnlyFreezes) {
    StatusC& s = Make(100);
    s.ApplyAbnormalStat(4, 2);
    // Without a popup template no damage is dealt, but the freeze still runs its two ticks and
    // ends by 1.7 s.
    Step(1.7);
    EXPECT_EQ(s.health, 100);
    EXPECT_FALSE(s.iced);
}

TEST_F(Effects, TheGlobalFreezeStartsNoEffectButBuffsStillRun) {
    StatusC& s = Make();
    GlobalConditionC::freezePlayer = true;
    // Covers the five effect codes, so ice, which has no resistance, is held back as well.
    for (int code : {0, 1, 2, 3, 4})
        s.ApplyAbnormalStat(code, 3);
    EXPECT_FALSE(s.poison || s.silence || s.stun || s.web || s.iced || s.freeze);
    s.ApplyBuff(3, 2, 10);
    EXPECT_TRUE(s.brave);
}

struct BuffCase {
    int code;
    // The flag and the amount are reached through member pointers, so the four buffs share one
    // test body.
    bool StatusC::*flag;
    int StatusC::*field;
    const char* what;
};

TEST_F(Effects, BuffsReplaceTheirFieldForTheirTimeWithoutStackingOrRestarting) {
    const BuffCase cases[] = {{1, &StatusC::barrier, &StatusC::buffDef, "barrier"},
                              {2, &StatusC::mbarrier, &StatusC::buffMdef, "magic barrier"},
                              {3, &StatusC::brave, &StatusC::buffAtk, "brave"},
                              {4, &StatusC::faith, &StatusC::buffMatk, "faith"}};
    for (const BuffCase& c : cases) {
        StatusC& s = Make();
        s.atk = 5;
        s.matk = 2;
        s.*c.field = 3;  // replaced, not added to
        s.ApplyBuff(c.code, 2, 10);
        EXPECT_TRUE(s.*c.flag) << c.what;
        EXPECT_EQ(s.*c.field, 10) << c.what;
        Step(1);
        // Comes 1 s into a buff of 2 s. If it restarted the buff, the flag would still be set at
        // 2.1 s.
        s.ApplyBuff(c.code, 5, 40);  // neither stacks nor restarts
        EXPECT_EQ(s.*c.field, 10) << c.what;
        Step(1.1);
        EXPECT_FALSE(s.*c.flag) << c.what;
        // The field returns to 0, not to the 3 it held before the buff.
        EXPECT_EQ(s.*c.field, 0) << c.what;
        EXPECT_EQ(s.addAtk, 5) << c.what;
        EXPECT_EQ(s.addMatk, 2) << c.what;
    }
}

TEST_F(Effects, BuffsReachTheStatsTheyRaise) {
    StatusC& s = Make(100);
    s.atk = 5;
    s.ApplyBuff(3, 2, 10);
    // The buff reaches the total at once: 5 + 10 = 15.
    EXPECT_EQ(s.addAtk, 15);
    s.ApplyBuff(1, 2, 20);
    // The barrier raises physical defence, so 50 - 20 = 30.
    EXPECT_EQ(s.OnDamage(50, 0), "30");
    s.ApplyBuff(0, 2, 20);  // 0 is "none"
    s.ApplyBuff(9, 2, 20);
    // Just past both lengths of 2 s, so attack and defence are back to their values without buffs.
    // Codes 0 and 9 have changed nothing.
    Step(2.1);
    EXPECT_EQ(s.addAtk, 5);
    EXPECT_EQ(s.OnDamage(50, 0), "50");
}

TEST_F(Effects, DeactivationEndsEverythingAndLeavesNoFlagSet) {
    StatusC& s = Make(100);
    s.poisonEffect = Mark("TestPoisonFx2");
    s.stunEffect = Mark("TestStunFx2");
    s.atk = 5;
    s.ApplyAbnormalStat(0, 10);
    s.ApplyAbnormalStat(2, 10);
    s.ApplyAbnormalStat(1, 10);
    s.ApplyBuff(3, 10, 7);
    Step(1);
    // One poison tick has passed at 0.7 s, which gives the value that must stay unchanged below.
    ASSERT_EQ(s.health, 98);
    s.gameObject().SetActive(false);
    Step(0.1);
    EXPECT_FALSE(s.poison || s.stun || s.silence || s.freeze || s.brave);
    // Clearing the flag is not enough: the amount goes to 0 and the attack total is worked out
    // again without it.
    EXPECT_EQ(s.buffAtk, 0);
    EXPECT_EQ(s.addAtk, 5);
    s.gameObject().SetActive(true);
    EXPECT_EQ(Copies(s, "TestPoisonFx2(Clone)"), 0);
    EXPECT_EQ(Copies(s, "TestStunFx2(Clone)"), 0);
    // A poison still alive would tick about seven times in 5 s.
    Step(5);
    EXPECT_EQ(s.health, 98) << "a poison ended by deactivation never ticks again";
    s.ApplyAbnormalStat(0, 1);  // and a new one may start
    EXPECT_TRUE(s.poison);
}

TEST_F(Effects, DeathEndsTheEffectsAndADeadCharacterTakesNoNewOne) {
    StatusC& s = Make(100);
    s.ApplyAbnormalStat(0, 10);
    s.ApplyAbnormalStat(3, 10);
    s.ApplyBuff(2, 10, 5);
    Step(0.1);
    s.OnDamage(1000, 0);
    ASSERT_TRUE(s.dead);
    // The flags are checked straight after the hit, without a step, so death itself has to end the
    // routines.
    EXPECT_FALSE(s.poison || s.web || s.freeze || s.mbarrier);
    EXPECT_EQ(s.buffMdef, 0);
    Step(2);
    EXPECT_EQ(s.health, 0) << "the body is not raised to 1 by a tick";
    s.ApplyAbnormalStat(0, 3);
    // The dead refuse buffs too, unlike a character under the global freeze.
    s.ApplyBuff(3, 3, 3);
    EXPECT_FALSE(s.poison || s.brave);
}

TEST_F(Effects, TheRoutinesAreReachedByName) {
    StatusC& s = Make(100);
    const Value ticks[] = {Value(2)};
    // The routine is found by its name as text, so renaming it would break such callers without a
    // compile error.
    EXPECT_TRUE(w.Call(s, "OnPoison", ticks));
    EXPECT_TRUE(s.poison);
    // The amount comes first and the seconds second, the reverse of ApplyBuff, which takes the
    // seconds before the amount.
    const Value buff[] = {Value(4), Value(1.0f)};
    EXPECT_TRUE(w.Call(s, "OnBrave", buff));
    EXPECT_EQ(s.buffAtk, 4);
    // Long enough for the two poison ticks, over at 1.4 s, and for the buff of 1 s.
    Step(1.5);
    EXPECT_FALSE(s.poison);
    EXPECT_FALSE(s.brave);
}

}  // namespace
}  // namespace aq
