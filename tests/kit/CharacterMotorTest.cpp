#include <gtest/gtest.h>

#include "KitWorld.h"
#include "kit/CharacterMotor.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"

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

// A character that has sunk into something is pushed out, but the push is not speed: it keeps
// what its motor asked for and is not thrown on afterwards.
TEST(CharacterMotor, APushOutMovesTheCharacterButDoesNotThrowIt) {
    enum class Into { Crate, Character };
    struct Case {
        const char* name;
        Into into;  // what sits 0.3 to 0.4 m inside the character, on its +x side
        Vec3 wish;  // the motor's wished direction
    };
    const Case cases[] = {
        {"standing inside a crate", Into::Crate, {0, 0, 0}},
        {"walking along a crate it has sunk into", Into::Crate, {0, 0, 1}},
        {"standing on another character's spot", Into::Character, {0, 0, 0}},
        {"walking past another character it overlaps", Into::Character, {0, 0, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KitWorld t;
        GameObject& o = t.Character("Pushed", "Player", {0, 0, 0});
        auto& m = *o.GetComponent<CharacterMotor>();
        m.grounded = true;
        m.inputMoveDirection = c.wish;
        if (c.into == Into::Crate) {
            GameObject& b = t.w.CreateObject("Crate");
            b.transform().setPosition({1.2f, 1, 0});
            b.AddComponent<BoxCollider>().size = {2, 2, 2};
        } else {
            GameObject& other = t.Character("Other", "Enemy", {0.6f, 0, 0});
            other.GetComponent<CharacterMotor>()->setEnabled(false);  // only one side moves
        }
        t.w.Step(kFrame);
        Vec3 afterPush = o.transform().position();
        EXPECT_LT(afterPush.x, -0.25f) << "pushed out of the overlap along -x";
        const float asked = glm::length(c.wish) * m.movement.maxForwardSpeed;
        float fastest = 0, across = 0;  // the kept ground speed, and its part along the push
        for (int i = 0; i < 60; ++i) {
            const Vec3 v = m.movement.velocity;
            fastest = std::max(fastest, glm::length(Vec3(v.x, 0, v.z)));
            across = std::max(across, std::abs(v.x));
            t.w.Step(kFrame);
        }
        EXPECT_LE(fastest, asked + 1e-3f);
        EXPECT_LT(across, 1e-3f);
        EXPECT_NEAR(o.transform().position().x, afterPush.x, 0.02f) << "not carried on by the push";
        EXPECT_NEAR(o.GetComponent<CharacterController>()->velocity().x, 0, 1e-3f);
    }
}

}  // namespace
}  // namespace aq::kittest
