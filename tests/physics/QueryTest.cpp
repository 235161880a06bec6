/*
 * Puts rays, sphere casts, overlaps and sweeps to the physics world and compares the answers with
 * distances worked out from simple shapes. PhysicsTest supplies the world and the box and sphere
 * builders, while TerrainTest adds a height field whose own SampleHeight is the yardstick for rays
 * cast down on it. Many cases query right after building the scene, with no Step between, so a
 * query has to know of new colliders by itself. Later cases cover camera rays, non-finite input
 * and bodies moved since the last step.
 */
#include <cmath>
#include <functional>
#include <limits>

#include "PhysicsFixture.h"
#include "platform/engine/Camera.h"
#include "platform/physics/Terrain.h"
#include "platform/physics/TerrainCollider.h"

namespace aq::test {
namespace {

TEST_F(PhysicsTest, RayReturnsTheNearestHit) {
    // The farther box is created first, so an answer in creation order would fail both the single
    // ray and the sorted list below.
    Box("Far", Vec3(0, 0, 10), Vec3(2));
    Box("Near", Vec3(0, 0, 5), Vec3(2));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(world, Vec3(0), Vec3(0, 0, 1), hit));
    EXPECT_EQ(hit.gameObject->name, "Near");
    EXPECT_NEAR(hit.distance, 4, 1e-3);
    EXPECT_NEAR(hit.point.z, 4, 1e-3);
    EXPECT_NEAR(hit.normal.z, -1, 1e-3);
    // The near face is at z = 5 - 1 = 4, so a reach of 3.9 ends just short of it.
    EXPECT_FALSE(Physics::Raycast(world, Vec3(0), Vec3(0, 0, 1), hit, 3.9f));
    EXPECT_FALSE(Physics::Raycast(world, Vec3(0), Vec3(0, 0, -1), hit));
    auto all = Physics::RaycastAll(world, Ray{Vec3(0), Vec3(0, 0, 1)});
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].gameObject->name, "Near");
    EXPECT_EQ(all[1].gameObject->name, "Far");
}

TEST_F(PhysicsTest, RaysSkipTriggersUnlessAsked) {
    // The trigger's face is at z = 2 and the wall's at z = 7; the default query has to pass
    // through the first to report the second.
    Box("Volume", Vec3(0, 0, 3), Vec3(2), true);
    Box("Wall", Vec3(0, 0, 8), Vec3(2));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(world, Vec3(0), Vec3(0, 0, 1), hit));
    EXPECT_EQ(hit.gameObject->name, "Wall");
    ASSERT_TRUE(Physics::Raycast(world, Vec3(0), Vec3(0, 0, 1), hit, kInfinity, kDefaultRaycastLayers,
                                 QueryTriggers::Collide));
    EXPECT_EQ(hit.gameObject->name, "Volume");
}

TEST_F(PhysicsTest, LayerMaskLeavesLayersOut) {
    GameObject& near = Box("Near", Vec3(0, 0, 3), Vec3(2));
    near.layer = 8;
    Box("Far", Vec3(0, 0, 8), Vec3(2));
    RaycastHit hit;
    // A set bit means the layer can be hit, so the complement sees everything except layer 8.
    ASSERT_TRUE(Physics::Raycast(world, Vec3(0), Vec3(0, 0, 1), hit, kInfinity, ~LayerBit(8)));
    EXPECT_EQ(hit.gameObject->name, "Far");
    ASSERT_TRUE(Physics::Raycast(world, Vec3(0), Vec3(0, 0, 1), hit, kInfinity, LayerBit(8)));
    EXPECT_EQ(hit.gameObject->name, "Near");
}

TEST_F(PhysicsTest, QueriesSeeMovedCollidersAfterSync) {
    GameObject& wall = Box("Wall", Vec3(0, 0, 5), Vec3(2));
    wall.transform().setPosition(Vec3(0, 0, 20));
    // Hands the changed transform to physics without running a step. The near face is then at 20 -
    // 1 = 19.
    Physics::SyncTransforms(world);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(world, Vec3(0), Vec3(0, 0, 1), hit));
    EXPECT_NEAR(hit.distance, 19, 1e-3);
}

TEST_F(PhysicsTest, OverlapSphereListsTouchingColliders) {
    Box("A", Vec3(0), Vec3(1));
    Sphere("B", Vec3(2, 0, 0), 0.5f);
    Box("C", Vec3(10, 0, 0), Vec3(1));
    Box("T", Vec3(0, 2, 0), Vec3(1), true);
    // The sphere covers x from 0 to 2: A reaches 0.5 and B begins at 1.5, so both touch it, while
    // C begins at 9.5. T is about 1.58 from the centre and would be out of reach even if triggers
    // counted.
    auto found = Physics::OverlapSphere(world, Vec3(1, 0, 0), 1.0f);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0]->gameObject().name, "A");
    EXPECT_EQ(found[1]->gameObject().name, "B");
    EXPECT_EQ(Physics::OverlapSphere(world, Vec3(0, 2, 0), 0.2f).size(), 0u);
    EXPECT_EQ(Physics::OverlapSphere(world, Vec3(0, 2, 0), 0.2f, kAllLayers, QueryTriggers::Collide).size(),
              1u);
}

class TerrainTest : public PhysicsTest {
  protected:
    Terrain* terrain = nullptr;
    void SetUp() override {
        GameObject& o = world.CreateObject("Terrain");
        o.transform().setPosition(Vec3(-20, 3, -10));
        terrain = &o.AddComponent<Terrain>();
        // 33 samples 2 units apart make 32 cells, or 64 units a side, so the terrain covers x from
        // -20 to 44 and z from -10 to 54.
        terrain->SetHeights(33, 2.0f,
                            [](float x, float z) { return 4 * std::sin(x * 0.1f) + 0.05f * z * z * 0.1f; });
        o.AddComponent<TerrainCollider>();
    }
};

TEST_F(TerrainTest, RayFromAboveMeetsTheSampledHeight) {
    EXPECT_EQ(Terrain::activeTerrain(world), terrain);
    // The points include the very first corner and one inside the last cell, where an index error
    // at the border would show.
    for (Vec3 p : {Vec3(-20, 0, -10), Vec3(0.3f, 0, 0.7f), Vec3(17.9f, 0, 33.1f), Vec3(43.5f, 0, 53.9f),
                   Vec3(-3.3f, 0, 12.2f)}) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(world, Vec3(p.x, 100, p.z), Vec3(0, -1, 0), hit)) << p.x << " " << p.z;
        // SampleHeight leaves out the terrain object's own height, so its y of 3 is added to
        // compare with a world-space hit.
        EXPECT_NEAR(hit.point.y, terrain->SampleHeight(p) + 3, 1e-3) << p.x << " " << p.z;
        EXPECT_EQ(hit.gameObject->name, "Terrain");
    }
}

TEST_F(TerrainTest, HeightsClampOffTheGridAndFollowEdits) {
    EXPECT_FLOAT_EQ(terrain->SampleHeight(Vec3(-100, 0, -100)), terrain->HeightAt(0, 0));
    // A NaN coordinate falls to index 0 and a huge one to the last index, 32, so neither can read
    // outside the grid.
    EXPECT_FLOAT_EQ(terrain->SampleHeight(Vec3(std::nanf(""), 0, 1e30f)), terrain->HeightAt(0, 32));
    terrain->heights.assign(terrain->heights.size(), 7.0f);
    // Writing to the array is followed by a refresh and a step before the ray is cast; the flat
    // height of 7 plus the object's 3 gives 10.
    terrain->RefreshHeights();
    Step();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(world, Vec3(0, 100, 0), Vec3(0, -1, 0), hit));
    EXPECT_NEAR(hit.point.y, 10, 1e-3);
    terrain->gameObject().SetActive(false);
    EXPECT_EQ(Terrain::activeTerrain(world), nullptr);
}

TEST_F(PhysicsTest, CameraCentreRayHitsWhatIsInFront) {
    GameObject& cam = world.CreateObject("Camera");
    cam.setTag("MainCamera");
    cam.transform().setPosition(Vec3(3, 2, -10));
    cam.transform().LookAt(Vec3(3, 2, 0));
    auto& camera = cam.AddComponent<Camera>();
    Box("Target", Vec3(3, 2, 5), Vec3(1));
    Box("Aside", Vec3(8, 2, 0), Vec3(1));
    ASSERT_EQ(Camera::main(world), &camera);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(world, camera.ViewportPointToRay(Vec2(0.5f, 0.5f)), hit));
    EXPECT_EQ(hit.gameObject->name, "Target");
    ASSERT_TRUE(Physics::Raycast(world, camera.ScreenPointToRay(Vec2(640, 360)), hit));
    EXPECT_EQ(hit.gameObject->name, "Target");
    // The other box is right of centre on the screen, and its ray finds it.
    Vec3 s = camera.WorldToScreenPoint(Vec3(8, 2, 0));
    // The box is 5 units to the right at the camera's own height, so its pixel moves right of 640
    // while y stays at the middle row, 360.
    EXPECT_GT(s.x, 640);
    EXPECT_NEAR(s.y, 360, 1e-2);
    ASSERT_TRUE(Physics::Raycast(world, camera.ScreenPointToRay(Vec2(s.x, s.y)), hit));
    EXPECT_EQ(hit.gameObject->name, "Aside");
}

}  // namespace
}  // namespace aq::test

namespace aq::test {
namespace {

TEST_F(PhysicsTest, BrokenNumbersAreRefusedNotFollowed) {
    Box("Wall", Vec3(0, 0, 5), Vec3(2));
    const float nan = std::nanf("");
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        Vec3 origin, direction;
    };
    // The four cases are a NaN origin, a NaN direction, a direction of zero length and an infinite
    // origin.
    for (Case c : {Case{Vec3(nan, 0, 0), Vec3(0, 0, 1)}, Case{Vec3(0), Vec3(0, nan, 1)},
                   Case{Vec3(0), Vec3(0)}, Case{Vec3(inf, 0, 0), Vec3(0, 0, 1)}}) {
        RaycastHit hit;
        EXPECT_FALSE(Physics::Raycast(world, c.origin, c.direction, hit));
        EXPECT_TRUE(Physics::RaycastAll(world, Ray{c.origin, c.direction}).empty());
        EXPECT_FALSE(Physics::SphereCast(world, c.origin, 0.5f, c.direction, hit));
    }
    EXPECT_TRUE(Physics::OverlapSphere(world, Vec3(nan), 1).empty());
    GameObject& p = world.CreateObject("Player");
    auto& cc = p.AddComponent<CharacterController>();
    EXPECT_EQ(cc.Move(Vec3(nan, 0, 1)), CollidedNone);
    EXPECT_EQ(cc.Move(Vec3(0, -inf, 0)), CollidedNone);
    EXPECT_FLOAT_EQ(p.transform().position().z, 0);
    int lines = 0;
    for (const auto& l : world.log.entries())
        lines += l.find("not a number") != std::string::npos;
    // Both refused moves together leave a single line with this text, so a bad value repeated in
    // each frame does not flood the log.
    EXPECT_EQ(lines, 1);
}

}  // namespace
}  // namespace aq::test

namespace aq::test {

// A body moved since the last step (the broadphase learns of moves only when a query needs it)
// is found where it is now by every kind of query, short and long, and no longer where it was.
TEST_F(PhysicsTest, EveryQuerySeesABodyMovedSinceTheStep) {
    GameObject& o = world.CreateObject("Mover");
    o.transform().setPosition(Vec3(0, 1, 5));
    auto& cap = o.AddComponent<CapsuleCollider>();
    cap.radius = 0.5f;
    cap.height = 2.0f;
    auto& rb = o.AddComponent<Rigidbody>();
    rb.isKinematic = true;
    GameObject& probe = Sphere("Probe", Vec3(0, 1, -8), 0.5f);
    auto& probeBody = probe.AddComponent<Rigidbody>();
    probeBody.isKinematic = true;
    // Settles the mover at z = 5 first, so the cases below can tell a stale place from the current
    // one.
    Step();
    rb.setPosition(Vec3(0, 1, -5));
    RaycastHit hit;
    struct Case {
        const char* what;
        std::function<bool()> query;
        bool found;
        // False for the overlap cases, which return a list and leave hit untouched.
        bool fillsHit = true;
    } cases[] = {
        {"ray toward where it was",
         [&] { return Physics::Raycast(world, Vec3(0, 1, 0), Vec3(0, 0, 1), hit, 10); }, false},
        {"ray toward where it is",
         [&] { return Physics::Raycast(world, Vec3(0, 1, 0), Vec3(0, 0, -1), hit, 10); }, true},
        {"short sphere cast there",
         [&] { return Physics::SphereCast(world, Vec3(0, 1, -3), 0.2f, Vec3(0, 0, -1), hit, 1.5f); }, true},
        {"short sphere cast where it was",
         [&] { return Physics::SphereCast(world, Vec3(0, 1, 3), 0.2f, Vec3(0, 0, 1), hit, 1.5f); }, false},
        {"long sphere cast there",
         [&] { return Physics::SphereCast(world, Vec3(0, 1, 0), 0.2f, Vec3(0, 0, -1), hit, 8); }, true},
        {"overlap there", [&] { return !Physics::OverlapSphere(world, Vec3(0, 1, -5), 0.2f).empty(); }, true,
         false},
        {"overlap where it was", [&] { return !Physics::OverlapSphere(world, Vec3(0, 1, 5), 0.2f).empty(); },
         false, false},
        {"a body's sweep toward it", [&] { return probeBody.SweepTest(Vec3(0, 0, 1), hit, 2.5f); }, true},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so a hit left by an earlier query cannot pass for this one's.
        hit = RaycastHit{};
        EXPECT_EQ(c.query(), c.found) << c.what;
        if (c.found && c.fillsHit) {
            EXPECT_EQ(hit.gameObject, &o) << c.what;
        }
    }
}

}  // namespace aq::test
