#include <gtest/gtest.h>

#include "KitWorld.h"
#include "kit/CharacterMotor.h"

namespace aq::kittest {
namespace {

TEST(CharacterMotor, FallsUnderGravityCappedAtMaxFallSpeedAndLands) {
    KitWorld t;
    GameObject& o = t.Character("Faller", "Player", {0, 60, 0});
    auto& m = *o.GetComponent<CharacterMotor>();
    m.movement.gravity = 10;
    m.movement.maxFallSpeed = 20;
    float lowest = 0;
    float before = 60;
    for (int i = 0; i < 60 * 3; ++i) {
        t.w.Step(kFrame);
        lowest = std::min(lowest, m.movement.velocity.y);
        float y = o.transform().position().y;
        EXPECT_LE(before - y, 20 * kFrame + 1e-3f) << "never faster than maxFallSpeed";
        before = y;
    }
    EXPECT_FLOAT_EQ(lowest, -20);
    EXPECT_NEAR(o.transform().position().y, 60 - (20 * 20 / (2 * 10.0f) + 20 * 1), 0.5f)
        << "2 s to reach the cap (20 units), then 20 units a second";
    t.Run(2);
    EXPECT_TRUE(m.grounded);
    EXPECT_NEAR(o.transform().position().y, 0, 0.1f);
    EXPECT_FLOAT_EQ(m.movement.velocity.y, 0);
}

TEST(CharacterMotor, NoGravityWhileSwimming) {
    KitWorld t;
    GameObject& o = t.Character("Swimmer", "Player", {0, 5, 0});
    auto& m = *o.GetComponent<CharacterMotor>();
    m.movement.gravity = 0;
    m.movement.maxFallSpeed = 0;
    t.Run(1);
    EXPECT_NEAR(o.transform().position().y, 5, 1e-3f);
}

TEST(CharacterMotor, DoesNotMoveTheCharacterWhileControlIsOff) {
    KitWorld t;
    GameObject& o = t.Character("Walker", "Player", {0, 0, 0});
    auto& m = *o.GetComponent<CharacterMotor>();
    t.Run(0.2f);
    m.inputMoveDirection = {0, 0, 1};
    m.canControl = false;
    t.Run(1);
    EXPECT_NEAR(o.transform().position().z, 0, 1e-3f);
    m.canControl = true;
    t.Run(1);
    EXPECT_GT(o.transform().position().z, m.movement.maxForwardSpeed * 0.8f);
    // Switched off mid-run, it stops at once instead of sliding on.
    float z = o.transform().position().z;
    m.canControl = false;
    t.Run(0.5f);
    EXPECT_NEAR(o.transform().position().z, z, 1e-3f);
}

TEST(CharacterMotor, JumpsFromTheGroundOnlyWithControl) {
    KitWorld t;
    GameObject& o = t.Character("Jumper", "Player", {0, 0, 0});
    auto& m = *o.GetComponent<CharacterMotor>();
    t.Run(0.2f);
    ASSERT_TRUE(m.grounded);
    for (bool control : {false, true}) {
        m.canControl = control;
        m.inputJump = true;
        float top = 0;
        for (int i = 0; i < 60; ++i) {
            t.w.Step(kFrame);
            top = std::max(top, o.transform().position().y);
        }
        m.inputJump = false;
        t.Run(1);
        if (control)
            EXPECT_NEAR(top, m.jumping.baseHeight, 0.15f);
        else
            EXPECT_LT(top, 0.05f);
    }
}

}  // namespace
}  // namespace aq::kittest
