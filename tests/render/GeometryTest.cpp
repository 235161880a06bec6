/*
 * Rebuilds facts about generated meshes from their raw triangles and compares them with what the
 * builders promise: a cross product of two edges gives a triangle's facing and area, whatever
 * normals the mesh stores. Pattern masks are judged by how many texels lie on either side of the
 * middle value and by being different from one another. The pose tests go from names to poses,
 * first through Classify alone and then through Read on a small live World. The tests share no
 * state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Visual.h"
#include "platform/engine/World.h"
#include "render/AnimationPose.h"
#include "render/MeshBuilder.h"
#include "render/PatternTexture.h"

namespace aq {
namespace {

// Pairs a builder with the label its failures are printed under. A plain function pointer is
// enough because the lambdas in the table capture nothing.
struct NamedMesh {
    const char* name;
    MeshData (*make)();
};

// Closed primitives centred on the origin: every triangle must face outwards (counter-clockwise
// seen from outside) and agree with its vertices' normals, or the renderer culls the wrong side
// and lights the inside.
TEST(MeshBuilder, ClosedPrimitivesFaceOutwards) {
    const NamedMesh meshes[] = {{"box", [] { return MeshBuilder::Box(); }},
                                {"sphere", [] { return MeshBuilder::Sphere(); }},
                                {"capsule", [] { return MeshBuilder::Capsule(); }},
                                {"cylinder", [] { return MeshBuilder::Cylinder(); }},
                                {"cone", [] { return MeshBuilder::Cone(); }}};
    for (const NamedMesh& m : meshes) {
        const MeshData d = m.make();
        // These two stop the test early: an empty mesh would pass the loop unseen, and a count not
        // divisible by three would make the loop read indices past the end.
        ASSERT_FALSE(d.indices.empty()) << m.name;
        ASSERT_EQ(d.indices.size() % 3, 0u) << m.name;
        int inward = 0, disagreeing = 0;
        for (size_t i = 0; i < d.indices.size(); i += 3) {
            const MeshVertex &a = d.vertices[d.indices[i]], &b = d.vertices[d.indices[i + 1]],
                             &c = d.vertices[d.indices[i + 2]];
            // The direction follows the winding and the length is twice the triangle's area. It is
            // left unnormalised because only signs are compared below.
            const Vec3 n = glm::cross(b.position - a.position, c.position - a.position);
            if (glm::length(n) < 1e-8f) continue;  // the poles' degenerate slivers
            const Vec3 centroid = (a.position + b.position + c.position) / 3.0f;
            // The shapes are convex and surround the origin, so the way from the origin to a
            // triangle's middle points outwards. This would not hold for a mesh that is off centre
            // or hollowed. An edge-on triangle, with a product of exactly 0, counts as inward too.
            if (glm::dot(n, centroid) <= 0) ++inward;
            if (glm::dot(n, a.normal + b.normal + c.normal) <= 0) ++disagreeing;
        }
        // Checking totals after the loop gives one failure per mesh, with the number of bad
        // triangles, instead of one per triangle.
        EXPECT_EQ(inward, 0) << m.name;
        EXPECT_EQ(disagreeing, 0) << m.name;
    }
}

TEST(MeshBuilder, HeightFieldFollowsTheHeightsAndFacesUp) {
    // Four cells a side need 5 x 5 = 25 vertices. The slopes along x and z differ so that swapped
    // axes show: at x 2, z 4 the height is 5, while swapped it would be 4.
    const MeshData d = MeshBuilder::HeightField(4, Vec2(8, 8), [](float x, float z) { return x * 0.5f + z; });
    ASSERT_EQ(d.vertices.size(), 25u);
    for (const MeshVertex& v : d.vertices) {
        EXPECT_FLOAT_EQ(v.position.y, v.position.x * 0.5f + v.position.z);
        EXPECT_GT(v.normal.y, 0);
    }
    for (size_t i = 0; i < d.indices.size(); i += 3) {
        const Vec3 n = glm::cross(d.vertices[d.indices[i + 1]].position - d.vertices[d.indices[i]].position,
                                  d.vertices[d.indices[i + 2]].position - d.vertices[d.indices[i]].position);
        // A plane of this slope has a normal along (-0.5, 1, -1), so a positive y means the
        // winding faces up.
        EXPECT_GT(n.y, 0);
    }
}

// A pool fills its rim and nothing beyond, faces up, and takes the square water's texture
// coordinates, so its ripples do not jump where the mesh changes.
TEST(MeshBuilder, PoolFillsItsRimFacingUp) {
    // The radius swings between 3 and 5: it is 5 at a = 30 degrees and 3 at a = 90 degrees. A
    // three-lobed rim, unlike a circle, shows up a mesh that is turned or mirrored.
    const auto rim = [](float a) { return 4 + std::sin(3 * a); };
    const MeshData d = MeshBuilder::Pool(rim, 60, 5);
    ASSERT_FALSE(d.indices.empty());
    ASSERT_EQ(d.indices.size() % 3, 0u);
    float area = 0;
    for (size_t i = 0; i < d.indices.size(); i += 3) {
        ASSERT_LT(d.indices[i + 2], d.vertices.size());
        const Vec3 n = glm::cross(d.vertices[d.indices[i + 1]].position - d.vertices[d.indices[i]].position,
                                  d.vertices[d.indices[i + 2]].position - d.vertices[d.indices[i]].position);
        EXPECT_GT(n.y, 0) << "triangle " << i / 3;
        // In a flat mesh n.y is twice the triangle's area. The sum comes out too small if there
        // are gaps and too large if triangles overlap.
        area += n.y / 2;
    }
    // The area inside r(a) = 4 + sin 3a is pi (16 + 1/2); the straight rim steps take a little.
    EXPECT_NEAR(area, math::kPi * 16.5f, 0.6f);
    for (const MeshVertex& v : d.vertices) {
        EXPECT_FLOAT_EQ(v.position.y, 0);
        EXPECT_EQ(v.normal, Vec3(0, 1, 0));
        const Vec2 p(v.position.x, v.position.z);
        // The centre has no direction to look the rim up by, so it is left out.
        if (glm::length(p) > 1e-4f) {
            EXPECT_LE(glm::length(p), rim(std::atan2(p.y, p.x)) + 1e-3f) << p.x << " " << p.y;
        }
        // The square water spans -5 to 5 here, hence the division by 10: x = -5 gives 0, x = 0
        // gives 0.5 and x = 5 gives 1.
        EXPECT_NEAR(v.uv.x, p.x / 10 + 0.5f, 1e-5f);
        EXPECT_NEAR(v.uv.y, p.y / 10 + 0.5f, 1e-5f);
    }
}

TEST(PatternTexture, EachPatternIsItsOwnTileableMask) {
    std::set<std::vector<uint8_t>> seen;
    for (TexturePattern p :
         {TexturePattern::Stripes, TexturePattern::Spots, TexturePattern::Patches, TexturePattern::Noise}) {
        const std::vector<uint8_t> mask = PatternTexture::Mask(p);
        ASSERT_EQ(mask.size(), static_cast<size_t>(PatternTexture::kSize * PatternTexture::kSize));
        // Counts the texels nearer to 255 than to 0. They must make up more than a twentieth of
        // the mask and less than nineteen twentieths.
        int second = 0;
        for (uint8_t v : mask)
            second += v > 127;
        // Both colours show: a pattern that is all one colour is no pattern.
        EXPECT_GT(second, static_cast<int>(mask.size()) / 20) << static_cast<int>(p);
        EXPECT_LT(second, static_cast<int>(mask.size()) * 19 / 20) << static_cast<int>(p);
        // The set holds whole masks, and insert reports false when an equal one is already there,
        // so two patterns with the same texels fail here.
        EXPECT_TRUE(seen.insert(mask).second) << static_cast<int>(p);
    }
    const std::vector<uint8_t> none = PatternTexture::Mask(TexturePattern::None);
    for (uint8_t v : none)
        ASSERT_EQ(v, 0);
}

// The names vary in case and carry prefixes and digits, so matching must find the word inside the
// name. Running and walking keep the Idle pose and set moving instead, and an empty or unknown
// name such as "dance" falls back to a still Idle.
TEST(AnimationPose, StateAndClipNamesPickThePose) {
    const struct {
        const char* name;
        CreaturePose pose;
        bool moving;
    } table[] = {{"attack1", CreaturePose::Attack, false},
                 {"ComboAttack3", CreaturePose::Attack, false},
                 {"Skill_Fire", CreaturePose::Attack, false},
                 {"eat", CreaturePose::Eat, false},
                 {"Drink", CreaturePose::Drink, false},
                 {"Swiming", CreaturePose::Swim, true},
                 {"Jump", CreaturePose::Jump, false},
                 {"hurt", CreaturePose::Hurt, false},
                 {"Stun", CreaturePose::Hurt, false},
                 {"die", CreaturePose::Dead, false},
                 {"Death", CreaturePose::Dead, false},
                 {"sit", CreaturePose::Sit, false},
                 {"run", CreaturePose::Idle, true},
                 {"walk", CreaturePose::Idle, true},
                 {"back", CreaturePose::Idle, true},
                 {"idle", CreaturePose::Idle, false},
                 {"", CreaturePose::Idle, false},
                 {"dance", CreaturePose::Idle, false}};
    for (const auto& row : table) {
        const PoseState s = AnimationPose::Classify(row.name);
        EXPECT_EQ(s.pose, row.pose) << row.name;
        EXPECT_EQ(s.moving, row.moving) << row.name;
    }
    EXPECT_GT(AnimationPose::Classify("Run").gaitScale, AnimationPose::Classify("walk").gaitScale);
}

// A body animated by clips that also carries an animator playing no state: the clips say how it
// moves, the animator's flags (eating, drinking, swimming) what it is doing.
TEST(AnimationPose, AStatelessAnimatorsFlagsShowOverTheClips) {
    World w;
    w.BeginBuild();
    GameObject& body = w.CreateObject("Player");
    auto& clips = body.AddComponent<Animation>();
    clips.AddClip("Idle", 1.0f);
    clips.AddClip("Run", 0.6f);
    auto& flags = body.AddComponent<Animator>();
    // The Visual sits on a child while both animators sit on its parent, so Read has to look up
    // the hierarchy to find them.
    const Visual& look = w.CreateObject("Model", &body.transform()).AddComponent<Visual>();
    w.EndBuild();
    clips.Play("Run");
    w.Step(0.02f);
    // The starting point: with no flag set, the playing clip alone decides the pose.
    EXPECT_EQ(AnimationPose::Clip(AnimationPose::Read(look)), CreaturePose::Run);
    const struct {
        const char* flag;
        CreaturePose pose;
    } table[] = {{"isEating", CreaturePose::Eat},
                 {"isDrinking", CreaturePose::Drink},
                 {"Swiming", CreaturePose::Swim}};
    for (const auto& row : table) {
        // The flag is cleared again after its row, so the next row sees its own flag only. No step
        // runs in between: Read must notice a flag at once.
        flags.SetBool(row.flag, true);
        EXPECT_EQ(AnimationPose::Read(look).pose, row.pose) << row.flag;
        flags.SetBool(row.flag, false);
    }
}

}  // namespace
}  // namespace aq
