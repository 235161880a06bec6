/*
 * Checks how the player's animation follows input and combat state, once with named clips and once
 * with Animator states, and also the aim mode key and upper body mixing. ClipRig and StateRig
 * extend CombatRig by adding their controller inside the Build callback and then let the player
 * settle. The tests set axes or keys, step frames, and read the playing clip, clip speeds or
 * Animator parameters. The running and freeze flags are static, so they belong to no single rig.
 */
#include <gtest/gtest.h>

#include "CombatRig.h"
#include "combat/AnimDrive.h"
#include "combat/PlayerAnimationC.h"
#include "combat/PlayerKinetraAnimationC.h"
#include "combat/SwitchAimModeC.h"
#include "combat/UpperBodyAnimationMixC.h"
#include "platform/anim/Animator.h"
#include "quest/GlobalConditionC.h"

namespace aq::combattest {
namespace {

TEST(PlayerAnimationCChoice, HorizontalFirstAndATenthCountsAsNoInput) {
    PlayerAnimationC p;
    p.idle = "idle";
    p.run = "run";
    p.right = "right";
    p.left = "left";
    p.back = "back";
    // Horizontal is looked at first: {0.5, 0.8} gives "right" although vertical is larger. An
    // input of exactly 0.1 still counts as none, so {0.1, 0.5} falls through to "run", while
    // {0.11, -1} is just past the limit and gives "right" rather than "back".
    struct Case {
        float h, v;
        const char* clip;
    } cases[] = {{0.5f, 0.8f, "right"}, {-0.5f, 0.8f, "left"}, {0, 0.8f, "run"},  {0, -0.8f, "back"},
                 {0.1f, 0, "idle"},     {-0.1f, 0, "idle"},    {0, 0.1f, "idle"}, {0, -0.1f, "idle"},
                 {0.1f, 0.5f, "run"},   {0.11f, -1, "right"}};
    for (const Case& c : cases)
        EXPECT_EQ(p.ClipFor(c.h, c.v), c.clip) << c.h << ", " << c.v;
}

// A player animated by named clips. The names given to the controller must match clips added to
// the rig, since tests compare the name of the clip that plays.
struct ClipRig : CombatRig {
    PlayerAnimationC* anim = nullptr;
    ClipRig() {
        Build([this](AttackTriggerC&) {
            for (const char* c : {"idle", "run", "right", "left", "back"})
                clips->AddClip(c, 1, true);
            anim = &player->AddComponent<PlayerAnimationC>();
            anim->idle = "idle";
            anim->run = "run";
            anim->right = "right";
            anim->left = "left";
            anim->back = "back";
            anim->hurt = "hurt";
            anim->runBtn = &w.CreateObject("RunButton");
            anim->walkBtn = &w.CreateObject("WalkButton");
        });
        Run(0.3);  // on the ground
    }
    void Axes(float h, float v) {
        w.input().SetAxis("Horizontal", h);
        w.input().SetAxis("Vertical", v);
    }
};

TEST(PlayerAnimationCUpdate, CrossFadesToTheClipOfTheInputOnTheGround) {
    ClipRig t;
    EXPECT_FALSE(t.attack->useKinetra);
    // ClipRig sets the hurt clip only on the controller, so finding it here shows that the
    // controller hands the name on to the attack component.
    EXPECT_EQ(t.attack->hurt, "hurt");
    EXPECT_EQ(t.clips->state("hurt")->layer, 5);
    // Each input is held for half a second, which leaves the cross fade time to finish before the
    // playing clip is read.
    t.Axes(0.5f, 0.8f);
    t.Run(0.5);
    EXPECT_EQ(AnimDrive::PlayingClip(t.player), "right");
    t.Axes(0, 0.1f);
    t.Run(0.5);
    EXPECT_EQ(AnimDrive::PlayingClip(t.player), "idle");
    t.Axes(0, -1);
    t.Run(0.5);
    EXPECT_EQ(AnimDrive::PlayingClip(t.player), "back");

    // Vertical is still -1 here, so "back" would go on playing if the freeze did not count as no
    // input. The flag is static and is cleared as soon as the frozen run is over.
    GlobalConditionC::freezeAll = true;
    t.Run(0.5);
    GlobalConditionC::freezeAll = false;
    EXPECT_EQ(AnimDrive::PlayingClip(t.player), "idle");
}

TEST(PlayerAnimationCUpdate, InTheAirTheTakeOffClipGoesOn) {
    ClipRig t;
    t.Axes(0, 1);
    t.Run(0.4);
    ASSERT_EQ(AnimDrive::PlayingClip(t.player), "run");
    t.player->transform().setPosition({0, 30, 0});
    // The tiny upward Move makes the controller take a step at the new height, with no floor under
    // it. From 30 units up it is still falling during the 0.3 s that follow.
    t.player->GetComponent<CharacterController>()->Move({0, 0.01f, 0});
    // On the ground this input would choose "left"; in the air the clip from before the jump must
    // stay.
    t.Axes(-1, 0);
    t.Run(0.3);
    EXPECT_EQ(AnimDrive::PlayingClip(t.player), "run");
}

TEST(PlayerAnimationCButtons, RunThenWalkLeavesWalkingSpeedAndTheRunButtonShown) {
    ClipRig t;
    t.anim->runBtnPressed();
    EXPECT_TRUE(PlayerAnimationC::isRunning);
    EXPECT_FLOAT_EQ(t.clips->state("run")->speed, 2.5f);
    EXPECT_FALSE(t.anim->runBtn->activeSelf());
    EXPECT_TRUE(t.anim->walkBtn->activeSelf());
    t.anim->walkBtnPressed();
    EXPECT_FALSE(PlayerAnimationC::isRunning);
    // Walking slows the sideways clips as well as "run", so one left at running speed would show
    // here.
    for (const char* c : {"run", "right", "left"})
        EXPECT_FLOAT_EQ(t.clips->state(c)->speed, 1.5f) << c;
    EXPECT_TRUE(t.anim->runBtn->activeSelf());
    EXPECT_FALSE(t.anim->walkBtn->activeSelf());
}

TEST(PlayerAnimationCButtons, TheRKeyTogglesRunningLikeTheButtons) {
    ClipRig t;
    // The order matters: each press flips the state left by the one before, starting from not
    // running. The frame with the key up makes the second pass a new press instead of a held key.
    for (bool running : {true, false}) {
        t.Key("R", true);
        t.Frame();
        t.Key("R", false);
        t.Frame();
        EXPECT_EQ(PlayerAnimationC::isRunning, running);
        EXPECT_FLOAT_EQ(t.clips->state("run")->speed, running ? 2.5f : 1.5f);
        EXPECT_EQ(t.anim->walkBtn->activeSelf(), running);
    }
}

// The counterpart of ClipRig for a player driven by an Animator. Each state lasts 0.8 s, and the
// combo's pause after its last step is worked out from that length.
struct StateRig : CombatRig {
    PlayerKinetraAnimationC* anim = nullptr;
    Animator* animator = nullptr;
    StateRig() {
        Build([this](AttackTriggerC& a) {
            animator = &player->AddComponent<Animator>();
            for (const char* s : {"idle", "a1", "a2", "a3", "cast", "jump", "hurt"})
                animator->AddState(s, 0.8f, false);
            anim = &player->AddComponent<PlayerKinetraAnimationC>();
            a.useKinetra = true;
        });
        Run(0.3);
    }
};

TEST(PlayerKinetraAnimationCCombo, ThePauseAfterTheLastStepFollowsItsStateLength) {
    StateRig t;
    // Adding "a3" again replaces the rig's 0.8 s state with a longer one, so the pause must come
    // from the state itself and not from a fixed time.
    t.animator->AddState("a3", 1.4f, false);
    t.Key("A", true);
    std::vector<double> hits;
    // A hit is noted in the frame where the count rises. Entry 2 is the last step of the first
    // combo and entry 3 opens the next, so at least four hits are needed; three seconds leave
    // ample room for the 1.2 s gap between those two.
    for (int i = 0, seen = t.Hits(); i < 3 * 60; ++i) {
        t.Frame();
        if (t.Hits() > seen) {
            seen = t.Hits();
            hits.push_back(t.Now());
        }
    }
    t.Key("A", false);
    ASSERT_GE(hits.size(), 4u);
    // The last state's 1.4 s less the 0.3 s blend back, then the fresh combo's hit 0.1 s in.
    EXPECT_NEAR(hits[3] - hits[2], 1.4 - 0.3 + 0.1, 2.0 / 60);
}

TEST(PlayerKinetraAnimationCUpdate, FeedsTheAxesButHoldsThemWhileAttackingOrFlinching) {
    StateRig t;
    EXPECT_TRUE(t.attack->useKinetra);
    EXPECT_EQ(t.anim->animator.get(), t.animator);
    t.w.input().SetAxis("Horizontal", 0.4f);
    t.Frame();
    EXPECT_FLOAT_EQ(t.animator->GetFloat("horizontal"), 0.4f);

    // The axis moves to -1 and R is pressed during the cast; neither may get through, so
    // "horizontal" keeps 0.4 and running stays off.
    t.attack->isCasting = true;
    t.w.input().SetAxis("Horizontal", -1);
    t.Key("R", true);
    t.Frame();
    t.Key("R", false);
    EXPECT_FLOAT_EQ(t.animator->GetFloat("horizontal"), 0.4f);
    EXPECT_FALSE(PlayerKinetraAnimationC::isRunning);
    t.attack->isCasting = false;

    // A flinch holds the axes just as a cast does, and also raises "hurt" for as long as it lasts.
    t.attack->flinch = true;
    t.Frame();
    EXPECT_TRUE(t.animator->GetBool("hurt"));
    EXPECT_FLOAT_EQ(t.animator->GetFloat("horizontal"), 0.4f);
    t.attack->flinch = false;
    // With both holds gone, the -1 that was waiting on the axis reaches the Animator in a single
    // frame.
    t.Frame();
    EXPECT_FALSE(t.animator->GetBool("hurt"));
    EXPECT_FLOAT_EQ(t.animator->GetFloat("horizontal"), -1);

    t.Key("R", true);
    t.Frame();
    t.Key("R", false);
    EXPECT_TRUE(t.animator->GetBool("isRunning"));
}

TEST(PlayerKinetraAnimationCStates, AttackClearsJumpAndTheComboPausesForTheStateLessThreeTenths) {
    StateRig t;
    // Jump is set by hand first, so that the attack has something to clear.
    t.animator->SetBool("jump", true);
    t.anim->AttackAnimation("a1");
    EXPECT_FALSE(t.animator->GetBool("jump"));
    EXPECT_EQ(t.animator->currentState(), "a1");
    // The weapon type is stored as an Animator integer, and the state named in the second argument
    // is entered at once, replacing "a1".
    t.anim->SetWeaponType(3, "idle");
    EXPECT_EQ(t.animator->GetInteger("weaponType"), 3);
    EXPECT_EQ(t.animator->currentState(), "idle");

    // Third hit, then 0.8 - 0.3 s of pause before the combo can start again.
    std::vector<double> hits;
    t.Key("A", true);
    int seen = 0;
    for (int i = 0; i < 120; ++i) {
        t.Frame();
        if (t.Hits() > seen) {
            seen = t.Hits();
            hits.push_back(t.Now());
        }
    }
    ASSERT_GE(hits.size(), 4u);
    EXPECT_NEAR(hits[3] - hits[2], 0.5 + 0.1, 2 * kFrame);
}

TEST(SwitchAimModeCKey, PTwiceReturnsTheCameraToItsFirstMode) {
    CombatRig t;
    SwitchAimModeC* sw = nullptr;
    t.Build([&](AttackTriggerC& a) {
        sw = &t.player->AddComponent<SwitchAimModeC>();
        a.cameraZoomPoint = t.w.CreateObject("Zoom", &t.player->transform()).transform();
    });
    FollowCamera& cam = *t.attack->followCamera();
    // One full press: a frame with the key down and one with it up, so that the next call counts
    // as a new press.
    const auto press = [&] {
        t.Key("P", true);
        t.Frame();
        t.Key("P", false);
        t.Frame();
    };
    // The first press aims by raycast: the camera locks on to the zoom point and drops from 1.6 to
    // 1.2. The second must restore all four values, not just the aiming type.
    press();
    EXPECT_EQ(t.attack->aimingType, AttackTriggerC::AimType::Raycast);
    EXPECT_EQ(cam.target.get(), t.attack->cameraZoomPoint.get());
    EXPECT_FLOAT_EQ(cam.targetHeight, 1.2f);
    EXPECT_TRUE(cam.lockOn);
    press();
    EXPECT_EQ(t.attack->aimingType, AttackTriggerC::AimType::Normal);
    EXPECT_EQ(cam.target.get(), &t.player->transform());
    EXPECT_FLOAT_EQ(cam.targetHeight, 1.6f);
    EXPECT_FALSE(cam.lockOn);
    (void)sw;
}

TEST(UpperBodyAnimationMixCStart, RestrictsTheListedClipsToTheUpperBody) {
    CombatRig t;
    GameObject* spine = nullptr;
    t.Build([&](AttackTriggerC&) {
        // Head hangs below Spine but is not listed itself, so each restricted clip ends up with
        // one mixing transform and not two.
        spine = &t.w.CreateObject("Spine", &t.player->transform());
        t.w.CreateObject("Head", &spine->transform());
        auto& mix = t.player->AddComponent<UpperBodyAnimationMixC>();
        mix.upperBody = spine->transform();
        mix.animationFile = {"a1", "cast", "", "a3"};
    });
    t.Frame();
    EXPECT_EQ(t.clips->state("a1")->mixing.size(), 1u);
    EXPECT_EQ(t.clips->state("cast")->mixing.size(), 1u);
    EXPECT_TRUE(t.clips->state("a3")->mixing.empty());  // after the first empty entry
}

}  // namespace
}  // namespace aq::combattest
