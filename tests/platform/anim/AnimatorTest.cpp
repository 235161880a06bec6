/*
 * Drives an Animator state machine by stepping a World and checks which state it ends up in. The
 * tests share one small graph: conditions on parameters move it between states, a trigger can pull
 * it into "dead" from any state, and "attack" leaves by itself when its time is up. The tests set
 * parameters and then step, because transitions are followed during a step, while Play switches
 * state at once.
 */
#include <gtest/gtest.h>

#include "platform/anim/Animator.h"
#include "platform/engine/World.h"

namespace aq {
namespace {

using Mode = AnimatorCondition::Mode;

struct Machine : ::testing::Test {
    World w;
    Animator* a = nullptr;
    void SetUp() override {
        w.BeginBuild();
        a = &w.CreateObject("Model").AddComponent<Animator>();
        a->AddState("idle");
        a->AddState("run");
        a->AddState("dead", 1.0f, false);
        a->AddState("attack", 0.5f, false);
        a->AddTransition("idle", "run", {{"vertical", Mode::Greater, 0.1f}});
        a->AddTransition("run", "idle", {{"vertical", Mode::Less, 0.1f}});
        a->AddAnyStateTransition("dead", {{"isDead", Mode::If}});
        a->AddTransition("dead", "idle", {{"Revive", Mode::If}});
        // This transition has no conditions, so the exit time alone decides: "attack" plays its
        // 0.5 s and then falls back to "idle".
        a->AddTransition("attack", "idle").hasExitTime = true;
        w.EndBuild();
    }
};

TEST_F(Machine, StartsInTheFirstStateAndFollowsParameters) {
    EXPECT_EQ(a->currentState(), "idle");
    a->SetFloat("vertical", 0.8f);
    w.Step(0.02f);
    EXPECT_EQ(a->currentState(), "run");
    a->SetFloat("vertical", 0);
    w.Step(0.02f);
    EXPECT_EQ(a->currentState(), "idle");
}

TEST_F(Machine, TriggerIsConsumedByTheTransitionThatUsesIt) {
    a->SetTrigger("isDead");
    EXPECT_TRUE(a->IsTriggerSet("isDead"));
    w.time.timeScale = 0;
    w.Step(0.02f);  // paused: nothing moves and the trigger waits
    EXPECT_TRUE(a->IsTriggerSet("isDead"));
    w.time.timeScale = 1;
    w.Step(0.02f);
    EXPECT_EQ(a->currentState(), "dead");
    EXPECT_FALSE(a->IsTriggerSet("isDead"));
    w.Step(0.02f);
    EXPECT_EQ(a->currentState(), "dead");  // not taken again
    // A trigger no transition uses stays set.
    a->SetTrigger("Unused");
    w.Step(0.02f);
    EXPECT_TRUE(a->IsTriggerSet("Unused"));
    a->ResetTrigger("Unused");
    EXPECT_FALSE(a->IsTriggerSet("Unused"));
    // "Revive" is the one way out of "dead" in this graph. The machine is not pulled straight
    // back, because "isDead" was used up on the way in.
    a->SetTrigger("Revive");
    w.Step(0.02f);
    EXPECT_EQ(a->currentState(), "idle");
    EXPECT_FALSE(a->IsTriggerSet("Revive"));
}

TEST_F(Machine, ExitTimeAndPlayByName) {
    ASSERT_TRUE(a->Play("attack"));
    EXPECT_EQ(a->currentState(), "attack");
    // 24 steps of 0.02 s make 0.48 s, just short of the 0.5 s state. The two steps after it reach
    // 0.52 s, past the end even with float rounding.
    for (int i = 0; i < 24; ++i)
        w.Step(0.02f);
    EXPECT_EQ(a->currentState(), "attack");
    w.Step(0.02f);
    w.Step(0.02f);
    EXPECT_EQ(a->currentState(), "idle");
    // Unknown states are added on the fly unless refused.
    EXPECT_TRUE(a->Play("Rex|Stand1B1"));
    EXPECT_EQ(a->currentState(), "Rex|Stand1B1");
    a->acceptUnknownStates = false;
    EXPECT_FALSE(a->Play("nowhere"));
    EXPECT_EQ(a->currentState(), "Rex|Stand1B1");
    EXPECT_TRUE(w.log.Contains("no state nowhere"));
}

TEST_F(Machine, ParametersKeepTheirType) {
    a->SetInteger("weaponType", 3);
    a->SetBool("isRunning", true);
    EXPECT_EQ(a->GetInteger("weaponType"), 3);
    EXPECT_TRUE(a->GetBool("isRunning"));
    // The first setter fixed the type as int, so 2.7 is cut to 2; rounding would have given 3.
    a->SetFloat("weaponType", 2.7f);  // an int parameter keeps whole numbers
    EXPECT_EQ(a->GetInteger("weaponType"), 2);
    EXPECT_FALSE(a->GetBool("never set"));
    EXPECT_EQ(a->GetFloat("never set"), 0);
    // By name, as the game's rules call it.
    ASSERT_TRUE(w.Call(*a, "SetBool", std::vector<Value>{std::string("hurt"), true}));
    EXPECT_TRUE(a->GetBool("hurt"));
    ASSERT_TRUE(w.Call(*a, "SetTrigger", std::vector<Value>{std::string("isDead")}));
    w.Step(0.02f);
    EXPECT_EQ(a->currentState(), "dead");
}

}  // namespace
}  // namespace aq

namespace aq {
namespace {

class Feet : public Behaviour {
    AQ_CLASS(Feet, Behaviour)
  public:
    int steps = 0;
    void Step() { ++steps; }
};

}  // namespace

// State events find their method by name, so Step has to be registered here to be heard.
AQ_REGISTER(Feet) {
    r.method("Step", &Feet::Step);
}

namespace {

TEST_F(Machine, StateEventsAndCrossFade) {
    auto& feet = a->gameObject().AddComponent<Feet>();
    ASSERT_TRUE(a->AddStateEvent("run", 0.5f, "Step"));
    a->SetFloat("vertical", 1);  // keeps it running
    a->CrossFade("run", 0.2f);
    EXPECT_EQ(a->previousState(), "idle");
    // Five steps are 0.1 s, half of the 0.2 s fade, hence a blend of 0.5.
    for (int i = 0; i < 5; ++i)
        w.Step(0.02f);
    EXPECT_NEAR(a->blend(), 0.5f, 1e-4f);
    // With the first five steps this makes 100, or 2 s. The event halfway through the lap is
    // passed at 0.5 s and 1.5 s, so it is heard twice.
    for (int i = 0; i < 95; ++i)
        w.Step(0.02f);  // 2 s of a 1 s loop
    EXPECT_EQ(a->currentState(), "run");
    EXPECT_FLOAT_EQ(a->blend(), 1);
    EXPECT_EQ(feet.steps, 2);
}

}  // namespace
}  // namespace aq
