/*
 * Exercises rigid bodies and character controllers against boxes, terrain and triggers in a world
 * stepped by hand. Bodies change position when the world steps, whereas a controller moves at once
 * inside Move, so some tests read its position without stepping. The fixture supplies the shapes
 * and the listeners, which count contacts for their own object and write them to a shared log in
 * the order heard.
 */
#include "PhysicsFixture.h"
#include "platform/physics/Terrain.h"
#include "platform/physics/TerrainCollider.h"

namespace aq::test {
namespace {

TEST_F(PhysicsTest, BodySwitchedToGravityDropsAndRests) {
    GameObject& ground = Box("Ground", Vec3(0, -0.5f, 0), Vec3(20, 1, 20));
    GameObject& crate = Box("Crate", Vec3(0, 3, 0), Vec3(1));
    auto& rb = crate.AddComponent<Rigidbody>();
    rb.isKinematic = true;
    ContactLog& hits = Listen(crate);
    Listen(ground);
    Step(20);
    EXPECT_FLOAT_EQ(crate.transform().position().y, 3);  // kinematic: stays where it was put
    rb.isKinematic = false;
    // Three seconds, ample for a drop of 2.5. The crate is 1 high and the ground's top is at 0, so
    // its centre comes to rest at 0.5.
    Step(150);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(rb.velocity.y, 0, 0.05f);
    EXPECT_EQ(hits.collisions, 1);
    // Lying on the ground must not count as a second hit.
    Step(50);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f);
    EXPECT_EQ(hits.collisions, 1);
    // The ground was created first and so hears the hit first.
    EXPECT_EQ(log.front(), "hit Ground Crate");
}

TEST_F(PhysicsTest, BodyWithoutGravityKeepsItsVelocity) {
    GameObject& o = Sphere("Ball", Vec3(0), 0.5f);
    auto& rb = o.AddComponent<Rigidbody>();
    rb.useGravity = false;
    rb.velocity = Vec3(1, 0, 0);
    // The 50 steps add up to one second, so a speed of 1 carries the ball 1 unit.
    Step(50);
    EXPECT_NEAR(o.transform().position().x, 1, 1e-3);
    EXPECT_NEAR(o.transform().position().y, 0, 1e-4);
}

TEST_F(PhysicsTest, KinematicMovePositionArrivesAtTheNextStep) {
    GameObject& o = Sphere("Ball", Vec3(0), 0.5f);
    auto& rb = o.AddComponent<Rigidbody>();
    rb.isKinematic = true;
    rb.MovePosition(Vec3(2, 0, 0));
    // The move is held until the next step; until then the old position is still read.
    EXPECT_FLOAT_EQ(o.transform().position().x, 0);
    Step();
    EXPECT_FLOAT_EQ(o.transform().position().x, 2);
}

class ControllerTest : public PhysicsTest {
  protected:
    // Both pointers are null until Spawn runs, so a test has to call it before using them. They
    // point into the world, which owns the objects.
    CharacterController* cc = nullptr;
    GameObject* player = nullptr;
    void Spawn(const Vec3& at) {
        player = &world.CreateObject("Player");
        player->transform().setPosition(at);
        cc = &player->AddComponent<CharacterController>();
        cc->center = Vec3(0, 1, 0);  // feet at the object's position
    }
};

TEST_F(ControllerTest, WalkingIntoAWallStopsAtIt) {
    Box("Ground", Vec3(0, -0.5f, 0), Vec3(40, 1, 40));
    GameObject& wall = Box("Wall", Vec3(0, 1, 5), Vec3(10, 4, 1));  // near face at z = 4.5
    Listen(wall);
    Spawn(Vec3(0, 0.05f, 0));
    ContactLog& me = Listen(*player);
    // 120 pushes of 0.1 would carry it 12 units, far past the wall's face at 4.5, so it is the
    // wall that stops it. The downward part keeps it pressed to the ground, which the grounded
    // check relies on.
    for (int i = 0; i < 120; ++i) {
        cc->Move(Vec3(0, -0.2f, 0.1f));
        Step();
    }
    float z = player->transform().position().z;
    EXPECT_LE(z + cc->radius, 4.5f);
    // It has to come close as well as stop: the gap left is under 0.05.
    EXPECT_GT(z + cc->radius, 4.45f);
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_TRUE(cc->collisionFlags() & CollidedSides);
    EXPECT_EQ(me.collisions,
              2);  // the ground at the first step, then the wall once (created first, heard first)
    // The ground has no listener, so its hit appears once, while the wall's hit is told to both
    // sides.
    EXPECT_EQ(log, (std::vector<std::string>{"hit Player Ground", "hit Wall Player", "hit Player Wall"}));
    // Sliding: a slanted push still moves along the wall.
    float x0 = player->transform().position().x;
    // The sideways 0.3 is kept almost in full while the part into the wall is blocked.
    cc->Move(Vec3(0.3f, -0.1f, 0.3f));
    EXPECT_NEAR(player->transform().position().x - x0, 0.3f, 0.02f);
    EXPECT_LE(player->transform().position().z + cc->radius, 4.5f);
}

TEST_F(ControllerTest, GroundedOnASlopeAndWalksUpIt) {
    GameObject& o = world.CreateObject("Hill");
    auto& t = o.AddComponent<Terrain>();
    t.SetHeights(21, 1.0f, [](float x, float) { return x * 0.3f; });  // about 17 degrees
    o.AddComponent<TerrainCollider>();
    // The ground at x = 5 is 1.5 high, so the character starts in the air and the first second of
    // frames lets it land.
    Spawn(Vec3(5, 3, 10));
    for (int i = 0; i < 60; ++i) {
        cc->SimpleMove(Vec3(0, 0, 0));
        world.Step(1.0f / 60);
    }
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(player->transform().position().y, t.SampleHeight(player->transform().position()), 0.1f);
    float y0 = player->transform().position().y;
    // Two units a second for one second climbs about 2 * 0.3 = 0.6; the checks below accept
    // somewhat less.
    for (int i = 0; i < 60; ++i) {
        cc->SimpleMove(Vec3(2, 0, 0));
        world.Step(1.0f / 60);
    }
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_GT(player->transform().position().x, 6.5f);
    EXPECT_GT(player->transform().position().y, y0 + 0.4f);
}

TEST_F(ControllerTest, FallsWhenNothingIsBelow) {
    Spawn(Vec3(0, 10, 0));
    for (int i = 0; i < 30; ++i) {
        // SimpleMove brings in gravity by itself, so a zero speed still falls, here for half a
        // second.
        cc->SimpleMove(Vec3(0));
        world.Step(1.0f / 60);
    }
    EXPECT_FALSE(cc->isGrounded());
    EXPECT_LT(player->transform().position().y, 9);
}

TEST_F(ControllerTest, WalksIntoTriggersWithoutStopping) {
    Box("Ground", Vec3(0, -0.5f, 0), Vec3(40, 1, 40));
    GameObject& water = Box("Water", Vec3(0, 1, 3), Vec3(4, 2, 2), true);
    ContactLog& w = Listen(water);
    Spawn(Vec3(0, 0.02f, 0));
    // The water spans z = 2 to 4 and 60 moves of 0.1 reach about 6, so the walker passes right
    // through and is heard entering once and leaving once.
    for (int i = 0; i < 60; ++i) {
        cc->Move(Vec3(0, -0.05f, 0.1f));
        Step();
    }
    EXPECT_GT(player->transform().position().z, 5.5f);
    EXPECT_EQ(w.enters, 1);
    EXPECT_EQ(w.exits, 1);
}

TEST_F(ControllerTest, DisabledControllerStaysPut) {
    Spawn(Vec3(0));
    cc->setEnabled(false);
    EXPECT_EQ(cc->Move(Vec3(1, 0, 0)), CollidedNone);
    EXPECT_FLOAT_EQ(player->transform().position().x, 0);
}

}  // namespace
}  // namespace aq::test

namespace aq::test {
namespace {

TEST_F(PhysicsTest, RemovingTheBodyLeavesAStaticCollider) {
    Box("Ground", Vec3(0, -0.5f, 0), Vec3(20, 1, 20));
    GameObject& crate = Box("Crate", Vec3(0, 3, 0), Vec3(1));
    crate.AddComponent<Rigidbody>();
    // A tenth of a second, enough for the crate to be falling when its body is taken away.
    Step(5);
    EXPECT_LT(crate.transform().position().y, 3);
    world.Destroy(crate.GetComponent<Rigidbody>());
    Step();  // removed at the end of this frame
    // Read after the step that removes the body, since from here on the box must not move at all.
    float y = crate.transform().position().y;
    Step(30);
    EXPECT_FLOAT_EQ(crate.transform().position().y, y);
    // Still there for rays, now as a static box.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(world, Vec3(0, 10, 0), Vec3(0, -1, 0), hit));
    EXPECT_EQ(hit.gameObject->name, "Crate");
    EXPECT_EQ(hit.rigidbody, nullptr);
}

}  // namespace
}  // namespace aq::test

namespace aq::test {
namespace {

// The parameter is how far below the ground's surface the feet start.
class SpawnedOnTheGround : public PhysicsTest, public ::testing::WithParamInterface<float> {};

// Spawners put characters at the sampled ground height: feet exactly on it, or a little in it.
TEST_P(SpawnedOnTheGround, NeverFallsThrough) {
    GameObject& o = world.CreateObject("Hill");
    auto& t = o.AddComponent<Terrain>();
    // At (5, 5) the ground is 0.5 + 0.25 = 0.75 high, so a parameter of 0.1 starts the feet at
    // 0.65.
    t.SetHeights(11, 2.0f, [](float x, float z) { return 0.1f * x + 0.05f * z; });
    o.AddComponent<TerrainCollider>();
    Box("Floor", Vec3(30, -0.5f, 5), Vec3(20, 1, 20));
    // One start on the terrain and one on the box floor, which begins at x = 20 and has its top at
    // 0. The comparisons with 20 below pick the matching ground height.
    for (Vec3 at : {Vec3(5, 0, 5), Vec3(30, 0, 5)}) {
        GameObject& p = world.CreateObject("Walker");
        float ground = at.x < 20 ? t.SampleHeight(at) : 0.0f;
        p.transform().setPosition(Vec3(at.x, ground - GetParam(), at.z));
        auto& cc = p.AddComponent<CharacterController>();
        cc.center = Vec3(0, 1, 0);
        // 90 frames at half a unit a second move it about 0.75, so it stays on the ground it
        // started on.
        for (int i = 0; i < 90; ++i) {
            cc.SimpleMove(Vec3(0.5f, 0, 0));
            world.Step(1.0f / 60);
        }
        Vec3 end = p.transform().position();
        float below = end.x < 20 ? t.SampleHeight(end) : 0.0f;
        EXPECT_GT(end.y, below - 0.1f) << "started " << GetParam() << " into the ground at x " << at.x;
        EXPECT_TRUE(cc.isGrounded()) << at.x;
        // Clears this walker away, with a step to carry out the removal, before the next start is
        // tried.
        world.Destroy(&p);
        Step();
    }
}

INSTANTIATE_TEST_SUITE_P(Physics, SpawnedOnTheGround, ::testing::Values(0.0f, 0.02f, 0.1f));

}  // namespace
}  // namespace aq::test

namespace aq::test {
namespace {

TEST_F(PhysicsTest, ControllerPlacedInsideAWallIsPushedOut) {
    Box("Wall", Vec3(0, 1, 2), Vec3(10, 4, 2));  // near face at z = 1
    GameObject& p = world.CreateObject("Player");
    p.transform().setPosition(Vec3(0, 0, 0.8f));  // the capsule reaches z = 1.3: 0.3 inside
    auto& cc = p.AddComponent<CharacterController>();
    cc.center = Vec3(0, 1, 0);
    // The step is tiny, so nearly all of the change is the push-out: with a radius of 0.5, z has
    // to come back from 0.8 to about 0.5. The lower bound below catches a push that goes too far.
    cc.Move(Vec3(0, 0, 0.01f));
    EXPECT_LE(p.transform().position().z + cc.radius, 1.0f + 1e-3f);
    EXPECT_GT(p.transform().position().z + cc.radius, 0.9f);
}

}  // namespace
}  // namespace aq::test

namespace aq::test {
namespace {

// Only a solid shape the controller may meet pushes it out; a trigger, an ignored wall or a wall
// beside it (boxes apart) leave it where it stands.
TEST_F(PhysicsTest, ControllerIsPushedOutOfSolidsOnly) {
    struct Case {
        const char* name;
        float wallZ;  // the wall's near face is 1 m before its centre
        bool trigger, ignored, pushed;
    };
    const Case cases[] = {
        {"solid, 0.3 inside", 2.0f, false, false, true},
        {"trigger, 0.3 inside", 2.0f, true, false, false},
        {"ignored, 0.3 inside", 2.0f, false, true, false},
        {"solid, 0.2 away", 2.5f, false, false, false},
    };
    for (const Case& c : cases) {
        // Each case gets a world of its own, so walls and ignored pairs do not carry over to the
        // next.
        World w;
        GameObject& wall = w.CreateObject("Wall");
        wall.transform().setPosition(Vec3(0, 1, c.wallZ));
        auto& box = wall.AddComponent<BoxCollider>();
        box.size = Vec3(10, 4, 2);
        box.isTrigger = c.trigger;
        GameObject& p = w.CreateObject("Player");
        p.transform().setPosition(Vec3(0, 0, 0.8f));  // the capsule reaches z = 1.3
        auto& cc = p.AddComponent<CharacterController>();
        cc.center = Vec3(0, 1, 0);
        if (c.ignored) Physics::IgnoreCollision(cc, box);
        // Left alone, the character ends at 0.8 + 0.001 = 0.801. In the solid case it must come
        // back until its front is at the face, z = 2 - 1 = 1.
        cc.Move(Vec3(0, 0, 0.001f));
        const float z = p.transform().position().z;
        if (c.pushed)
            EXPECT_LE(z + cc.radius, c.wallZ - 1 + 1e-3f) << c.name;
        else
            EXPECT_NEAR(z, 0.801f, 1e-4f) << c.name;
    }
}

}  // namespace
}  // namespace aq::test
