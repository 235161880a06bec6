#include <algorithm>
#include <string>
#include <vector>

#include "PhysicsFixture.h"

namespace aq::test {
namespace {

// Shapes that only code moves: a kinematic crate pushed into a wall and out again (box against
// box, measured by Bullet's own contact points), a kinematic capsule through a trigger sphere
// and past a kinematic sphere (closed forms). Returns every call heard.
std::vector<std::string> WalkPastWallsAndTriggers(bool withFallingBody) {
    World world;
    std::vector<std::string> log;
    auto listen = [&](GameObject& o) { o.AddComponent<ContactLog>().out = &log; };
    auto make = [&](const char* name, const Vec3& at) -> GameObject& {
        GameObject& o = world.CreateObject(name);
        o.transform().setPosition(at);
        return o;
    };
    GameObject& wall = make("Wall", Vec3(0, 0, 0));
    wall.AddComponent<BoxCollider>().size = Vec3(1, 2, 4);
    GameObject& zone = make("Zone", Vec3(0, 0, 6));
    auto& zoneShape = zone.AddComponent<SphereCollider>();
    zoneShape.radius = 1;
    zoneShape.isTrigger = true;
    GameObject& crate = make("Crate", Vec3(-3, 0, 0));
    crate.AddComponent<BoxCollider>().size = Vec3(1);
    crate.AddComponent<Rigidbody>().isKinematic = true;
    GameObject& walker = make("Walker", Vec3(-3, 0, 6));
    auto& cap = walker.AddComponent<CapsuleCollider>();
    cap.radius = 0.5f;
    cap.height = 2;
    walker.AddComponent<Rigidbody>().isKinematic = true;
    GameObject& post = make("Post", Vec3(2, 0, 6.9f));
    post.AddComponent<SphereCollider>().radius = 0.5f;
    post.AddComponent<Rigidbody>().isKinematic = true;
    for (GameObject* o : {&wall, &zone, &crate, &walker, &post})
        listen(*o);
    if (withFallingBody) {
        GameObject& ball = make("Ball", Vec3(100, 50, 100));
        ball.AddComponent<SphereCollider>().radius = 0.5f;
        ball.AddComponent<Rigidbody>();
    }
    for (int i = 0; i <= 40; ++i) {
        const float x = -3 + 0.15f * static_cast<float>(i);
        // The crate stops against the wall (touching), then backs away.
        crate.transform().setPosition(Vec3(i < 20 ? std::min(x, -1.0f) : -1.0f - 0.1f * (i - 20), 0, 0));
        walker.transform().setPosition(Vec3(x, 0, 6));
        world.Step(world.time.fixedDeltaTime);
    }
    return log;
}

// Pairs without a simulated body are found apart from Bullet's broadphase: they meet exactly as
// before whether or not a simulated body shares the world (which makes the step use it).
TEST(UnsimulatedPairs, MeetTheSameWithOrWithoutASimulatedBody) {
    const std::vector<std::string> alone = WalkPastWallsAndTriggers(false);
    EXPECT_EQ(WalkPastWallsAndTriggers(true), alone);
    for (const char* heard : {"hit Wall Crate", "hit Crate Wall", "enter Zone Walker", "exit Walker Zone",
                              "hit Walker Post", "hit Post Walker"})
        EXPECT_NE(std::find(alone.begin(), alone.end(), heard), alone.end()) << heard;
    // Touches that last are heard once.
    EXPECT_EQ(std::count(alone.begin(), alone.end(), "hit Crate Wall"), 1);
}

// The broadphase learns late of shapes moved while nothing simulated was there: a body dropped
// afterwards still lands on a platform where it is now, not where it was.
TEST_F(PhysicsTest, ABodyDroppedLaterLandsWhereThePlatformWasMoved) {
    GameObject& platform = Box("Platform", Vec3(0, 0, 0), Vec3(2, 0.5f, 2));
    platform.AddComponent<Rigidbody>().isKinematic = true;
    for (int i = 1; i <= 20; ++i) {
        platform.transform().setPosition(Vec3(0.5f * static_cast<float>(i), 0, 0));
        Step();
    }
    GameObject& ball = Sphere("Ball", Vec3(10, 2, 0), 0.25f);
    ball.AddComponent<Rigidbody>();
    ContactLog& hits = Listen(ball);
    Step(100);
    EXPECT_NEAR(ball.transform().position().y, 0.25f + 0.25f, 0.03f);
    EXPECT_EQ(hits.collisions, 1);
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(world, Vec3(0, 5, 0), Vec3(0, -1, 0), hit, 10));
}

}  // namespace
}  // namespace aq::test
