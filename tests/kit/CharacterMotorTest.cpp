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

// A ramp of `degrees` falling along +x from (0, top) on the floor's world; returns its height at x.
struct Ramp {
    float top = 20, slope = 0;
    Ramp(KitWorld& t, float degrees) : slope(std::tan(glm::radians(degrees))) {
        const float len = 40, a = glm::radians(degrees);
        GameObject& r = t.w.CreateObject("Ramp");
        // The box's top face is the slope; its top edge sits at x = 0, y = top.
        r.transform().setPosition({len / 2 * std::cos(a) - 0.5f * std::sin(a),
                                   top - len / 2 * std::sin(a) - 0.5f * std::cos(a), 0});
        r.transform().setEulerAngles({0, 0, -degrees});
        r.AddComponent<BoxCollider>().size = {len, 1, 10};
    }
    float HeightAt(float x) const { return top - x * slope; }
};

// Walking down a slope the ground falls away faster than a frame of gravity: the character keeps
// to it instead of hopping down, in the air most frames (where it cannot jump).
TEST(CharacterMotor, WalksDownASlopeOnItsFeet) {
    struct Case {
        float degrees;
        float gravity;  // 0: swimming, nothing pulls it down
        bool jump;      // jumps once on the way down
    };
    const Case cases[] = {{10, 10, false}, {25, 10, false}, {40, 10, false}, {25, 0, false}, {25, 10, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.degrees << " degrees, gravity " << c.gravity << (c.jump ? ", jumping" : ""));
        KitWorld t;
        Ramp ramp(t, c.degrees);
        GameObject& o = t.Character("Walker", "Player", {2, ramp.HeightAt(2) + 0.5f, 0});
        auto& m = *o.GetComponent<CharacterMotor>();
        t.Run(1);
        ASSERT_TRUE(m.grounded);
        m.movement.gravity = c.gravity;
        if (c.gravity == 0) m.movement.maxFallSpeed = 0;
        const Vec3 start = o.transform().position();
        const float resting = start.y - ramp.HeightAt(start.x);  // a round foot on a slope sits higher
        m.inputMoveDirection = {1, 0, 0};
        int airborne = 0;
        float highest = 0;  // above the slope
        for (int i = 0; i < 120; ++i) {
            m.inputJump = c.jump && i == 60;
            t.w.Step(kFrame);
            airborne += m.grounded ? 0 : 1;
            const Vec3 at = o.transform().position();
            highest = std::max(highest, at.y - ramp.HeightAt(at.x));
        }
        const float x = o.transform().position().x;
        EXPECT_GT(x, 2 + 2 * m.movement.maxSidewaysSpeed - 1) << "walked on at full speed";
        if (c.gravity == 0) {
            EXPECT_NEAR(o.transform().position().y, start.y, 1e-3f) << "a swimmer floats on";
        } else if (c.jump) {
            EXPECT_GT(airborne, 20);
            EXPECT_GT(highest, resting + m.jumping.baseHeight * 0.8f) << "the jump still leaves the slope";
        } else {
            EXPECT_EQ(airborne, 0);
            EXPECT_LT(highest, resting + 0.02f);
        }
    }
}

// Off a ledge the character falls from where it last stood (its round foot rolls a little way
// over the edge first), not from a step below it.
TEST(CharacterMotor, WalksOffALedgeIntoAFall) {
    KitWorld t;
    GameObject& shelf = t.w.CreateObject("Shelf");
    shelf.transform().setPosition({-10, 1, 0});
    shelf.AddComponent<BoxCollider>().size = {20, 2, 10};
    GameObject& o = t.Character("Walker", "Player", {-3, 2, 0});
    auto& m = *o.GetComponent<CharacterMotor>();
    t.Run(0.5f);
    m.inputMoveDirection = {1, 0, 0};
    float lastStood = o.transform().position().y, fall = 0;
    while (o.transform().position().y > 0.5f && fall < 2) {
        t.w.Step(kFrame);
        const float y = o.transform().position().y;
        if (m.grounded) {
            lastStood = y;
            continue;
        }
        fall += kFrame;
        // Gravity alone, with a frame of slack for the steps it is taken in.
        EXPECT_GE(y, lastStood - 0.5f * 10 * (fall + kFrame) * (fall + kFrame))
            << "after " << fall << " s of fall";
    }
    EXPECT_GT(lastStood, 1.8f) << "left the shelf near its top";
    EXPECT_LT(o.transform().position().y, 0.5f);
}

}  // namespace
}  // namespace aq::kittest
