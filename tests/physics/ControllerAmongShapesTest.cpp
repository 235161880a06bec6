#include <cmath>

#include "PhysicsFixture.h"

namespace aq::test {
namespace {

// A controller's moves carry their fall, so they run along the capsules of other characters as
// well as across them; it stops a skin short of where the two capsules touch.
TEST_F(PhysicsTest, ControllerStopsWhereItsCapsuleMeetsAnothers) {
    struct Case {
        const char* what;
        Vec3 feet;       // the mover's feet (its capsule's centre is 1 above)
        Vec3 motion;     // one Move
        Vec3 other;      // the other capsule's centre (radius 0.5, 2 tall, upright)
        Vec3 touchFeet;  // where the feet are when the capsules touch
        bool below;      // it stands on the other
    } cases[] = {
        {"walking and falling into it", Vec3(0, 0, 0), Vec3(0, -0.05f, 1.5f), Vec3(0, 1, 2),
         Vec3(0, -0.05f, 1), false},
        // The lower sphere meets the top sphere 0.3 off its axis: sqrt(1 - 0.09) above it.
        {"falling onto its head", Vec3(0, 2, 0.3f), Vec3(0, -1.5f, 0), Vec3(0, 1, 0),
         Vec3(0, 1.5f + std::sqrt(1 - 0.09f) - 0.5f, 0.3f), true},
        {"falling past it", Vec3(0, 3, 1.1f), Vec3(0, -1, 0), Vec3(0, 1, 0), Vec3(0, 2, 1.1f), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World w;
        GameObject& other = w.CreateObject("Other");
        other.transform().setPosition(c.other);
        auto& capsule = other.AddComponent<CapsuleCollider>();
        capsule.radius = 0.5f;
        capsule.height = 2;
        GameObject& p = w.CreateObject("Mover");
        p.transform().setPosition(c.feet);
        auto& cc = p.AddComponent<CharacterController>();
        cc.center = Vec3(0, 1, 0);
        const int flags = cc.Move(c.motion);
        const Vec3 end = p.transform().position();
        // At most a skin short of the touch (the skin is taken back along the motion).
        EXPECT_LE(glm::length(end - c.touchFeet), cc.contactOffset + 1e-3f)
            << end.x << " " << end.y << " " << end.z;
        EXPECT_EQ((flags & CollidedBelow) != 0, c.below);
    }
}

TEST_F(PhysicsTest, ControllerIsPushedOutOfAnotherCharacter) {
    GameObject& other = world.CreateObject("Other");
    other.transform().setPosition(Vec3(0, 1, 0.8f));  // 0.2 into the mover's capsule
    auto& capsule = other.AddComponent<CapsuleCollider>();
    capsule.radius = 0.5f;
    capsule.height = 2;
    GameObject& p = world.CreateObject("Mover");
    auto& cc = p.AddComponent<CharacterController>();
    cc.center = Vec3(0, 1, 0);
    cc.Move(Vec3(0, 0, 0.001f));
    EXPECT_NEAR(p.transform().position().z, -0.2f, 2e-3f);
    EXPECT_NEAR(p.transform().position().x, 0, 1e-5f);
}

}  // namespace
}  // namespace aq::test
