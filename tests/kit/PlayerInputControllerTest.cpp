/*
 * Feeds stick axes to a player controller and checks the resulting walk, turn and run against the
 * camera's view rather than the world axes. Axis values stay set until changed, so a test sets
 * them once and steps the world for as long as the input should last.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "KitWorld.h"
#include "combat/PlayerKinetraAnimationC.h"
#include "kit/PlayerInputController.h"
#include "platform/anim/Animator.h"
#include "platform/input/Input.h"

namespace aq::kittest {
namespace {

struct Walk : KitWorld {
    // The base class is built first, so the floor already exists and the world can take these
    // objects.
    GameObject& hero = Character("Hero", "Player", {0, 0, 0});
    GameObject& cam = w.CreateObject("Camera");
    PlayerInputController& pic = hero.AddComponent<PlayerInputController>();

    Walk() {
        cam.setTag("MainCamera");
        cam.transform().setEulerAngles({0, 90, 0});  // looking along +x
    }
};

TEST(PlayerInputController, WalksAlongTheViewAndTurnsToIt) {
    Walk t;
    t.Run(0.2f);
    t.w.input().SetAxis("Vertical", 1);
    t.Run(1);
    Vec3 p = t.hero.transform().position();
    // Walking for one second covers about walkSpeed units; the tolerance leaves room for getting
    // up to speed.
    EXPECT_NEAR(p.x, t.pic.walkSpeed, 0.6f);
    EXPECT_NEAR(p.z, 0, 0.3f);
    EXPECT_NEAR(t.hero.transform().eulerAngles().y, 90, 1);
    t.w.input().SetAxis("Vertical", 0);
    t.Run(0.5f);
    Vec3 q = t.hero.transform().position();
    EXPECT_LT(q.x - p.x, 0.5f) << "it stops when the stick is let go";
}

// The camera looks along +x: its right is -z, its back -x, its left +z.
struct TurnCase {
    // The stick axes. For example h = 1 means camera right, which is -z, so the yaw is 180.
    float h, v;
    float yaw;     // the heading the character ends up facing
    Vec3 heading;  // where it walks
};
class TurnsTowardItsMovement : public ::testing::TestWithParam<TurnCase> {};

TEST_P(TurnsTowardItsMovement, RelativeToTheCameraAndSmoothly) {
    const TurnCase c = GetParam();
    Walk t;
    t.Run(0.2f);
    t.w.input().SetAxis("Horizontal", c.h);
    t.w.input().SetAxis("Vertical", c.v);
    const float before = t.hero.transform().eulerAngles().y;
    t.w.Step(kFrame);
    // One frame turns it at most turnSpeed per second, never snapping round.
    EXPECT_LE(std::abs(math::DeltaAngle(before, t.hero.transform().eulerAngles().y)),
              t.pic.turnSpeed * kFrame + 0.5f);
    t.Run(1);
    // Compared as a wrapped difference, so a heading read as 270 matches an expected -90.
    EXPECT_NEAR(math::DeltaAngle(t.hero.transform().eulerAngles().y, c.yaw), 0, 1);
    Vec3 p = t.hero.transform().position();
    p.y = 0;
    // Guards the normalize below, which has no meaning for a zero vector, and shows that it really
    // walked.
    ASSERT_GT(glm::length(p), 1.0f);
    // A dot product above 0.95 allows about 18 degrees off the expected direction.
    EXPECT_GT(glm::dot(glm::normalize(p), c.heading), 0.95f);
}

INSTANTIATE_TEST_SUITE_P(Sticks, TurnsTowardItsMovement,
                         ::testing::Values(TurnCase{1, 0, 180, {0, 0, -1}}, TurnCase{-1, 0, 0, {0, 0, 1}},
                                           TurnCase{0, -1, -90, {-1, 0, 0}},
                                           TurnCase{1, 1, 135, {0.7071f, 0, -0.7071f}}));

TEST(PlayerInputController, RunsWhileTheRunWalkToggleSaysSo) {
    Walk t;
    t.hero.AddComponent<Animator>();
    t.hero.AddComponent<PlayerKinetraAnimationC>();
    t.Run(0.2f);
    t.hero.SendMessage("RunOrWalk");
    // The flag is static and so outlives this hero; the second toggle below also puts it back.
    ASSERT_TRUE(PlayerKinetraAnimationC::isRunning);
    t.w.input().SetAxis("Vertical", 1);
    t.Run(1);
    EXPECT_TRUE(t.pic.running);
    EXPECT_NEAR(t.hero.transform().position().x, t.pic.runSpeed, 1.0f);
    t.hero.SendMessage("RunOrWalk");
    t.w.Step(kFrame);
    EXPECT_FALSE(t.pic.running);
}

TEST(PlayerInputController, TheMotorsControlSwitchStopsIt) {
    Walk t;
    t.Run(0.2f);
    t.hero.GetComponent<CharacterMotor>()->canControl = false;
    t.w.input().SetAxis("Vertical", 1);
    t.w.input().SetAxis("Horizontal", 1);
    t.Run(1);
    // Masks out the height so that only movement over the floor counts.
    EXPECT_NEAR(glm::length(t.hero.transform().position() * Vec3(1, 0, 1)), 0, 1e-3f);
}

}  // namespace
}  // namespace aq::kittest
