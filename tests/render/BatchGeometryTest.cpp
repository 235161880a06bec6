/*
 * Tests the merging of simple shapes into one list of vertices and indices. The first test walks
 * the merged triangles to check their index ranges, their facing and that no surface has a hole;
 * the second checks the colour, sway and bounds written with the vertices. Both get their shapes
 * from one helper, which fixes position, colour and sway, so the expected numbers in the second
 * test depend on its values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

#include "platform/engine/MeshBatch.h"
#include "render/BatchGeometry.h"

namespace aq {
namespace {

struct ShapeCase {
    const char* name;
    BatchShape shape;
};

BatchShape Shape(MeshKind mesh, Vec3 size, Quat rotation = Quat(1, 0, 0, 0), float lumpy = 0) {
    BatchShape s;
    s.mesh = mesh;
    // Away from the origin, so that measuring from the origin instead of the shape's centre would
    // give different results.
    s.position = {3, 1, -2};
    s.size = size;
    s.rotation = rotation;
    s.lumpy = lumpy;
    s.color = {0.5f, 0.25f, 1, 1};
    s.sway = 0.2f;
    return s;
}

// Merged after a second shape, so wrong index offsets show too. Every triangle faces away from
// its shape's centre and agrees with its normals, even when the shape is mirrored (a negative
// size turns triangles inside out unless their order is turned) or bumped; bumps keep the
// surface closed: every edge is shared by exactly two triangles.
TEST(BatchGeometry, MergedShapesStayClosedAndFaceOutwards) {
    const Quat turned = math::Euler({30, 70, -20});
    const ShapeCase cases[] = {
        {"box", Shape(MeshKind::Box, {2, 1, 3})},
        {"sphere turned and squashed", Shape(MeshKind::Sphere, {2, 0.5f, 1}, turned)},
        {"cylinder", Shape(MeshKind::Cylinder, {0.4f, 3, 0.4f})},
        {"cone", Shape(MeshKind::Cone, {1, 2, 1}, turned)},
        {"capsule", Shape(MeshKind::Capsule, {1, 1, 1})},
        {"mirrored box", Shape(MeshKind::Box, {-2, 1, 1})},
        {"mirrored cone", Shape(MeshKind::Cone, {1, 2, -1}, turned)},
        {"lumpy rock", Shape(MeshKind::Sphere, {2, 1.2f, 1.5f}, turned, 0.25f)},
        {"lumpy leaves on a cylinder", Shape(MeshKind::Cylinder, {1, 1, 1}, Quat(1, 0, 0, 0), 0.2f)},
        {"a petal, coarse", Shape(MeshKind::Sphere, {0.2f, 0.1f, 0.2f}, turned, 0.2f)},
        {"a blade, coarse", Shape(MeshKind::Cone, {0.07f, 0.5f, 0.07f})},
        {"a stem, coarse", Shape(MeshKind::Cylinder, {0.05f, 0.3f, -0.05f})},
    };
    for (const ShapeCase& c : cases) {
        BatchShape first = Shape(MeshKind::Sphere, {1, 1, 1});
        // Far enough to the left that x < -15 tells this sphere's vertices from those of the
        // tested shape, which stays around x = 3.
        first.position = {-20, 0, 0};
        const BatchMesh m = BatchGeometry::Merge({first, c.shape});
        ASSERT_EQ(m.indices.size() % 3, 0u) << c.name;
        // One past the last vertex of the first shape. The checks below rely on the shapes'
        // vertices being stored one shape after the other.
        uint32_t firstEnd = 0;
        for (uint32_t i = 0; i < m.vertices.size(); ++i)
            if (m.vertices[i].position.x < -15) firstEnd = i + 1;
        // Rounds a position to a ten-thousandth. Vertices repeated at the same place, for instance
        // with different normals at a box's corner, then count as one point when edges are
        // matched.
        const auto key = [](Vec3 p) {
            return std::make_tuple(std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f));
        };
        using Key = decltype(key(Vec3()));
        std::map<std::pair<Key, Key>, int> edges;
        int inward = 0, disagreeing = 0, triangles = 0;
        for (size_t i = 0; i < m.indices.size(); i += 3) {
            const uint32_t ia = m.indices[i], ib = m.indices[i + 1], ic = m.indices[i + 2];
            ASSERT_LT(std::max({ia, ib, ic}), m.vertices.size()) << c.name;
            if (ia < firstEnd) continue;  // the first shape's
            ASSERT_GE(std::min({ia, ib, ic}), firstEnd) << c.name << ": a triangle spans two shapes";
            const BatchVertex &a = m.vertices[ia], &b = m.vertices[ib], &cc = m.vertices[ic];
            // The cross product points to the side the triangle faces by its vertex order, and its
            // length is twice the triangle's area.
            const Vec3 n = glm::cross(b.position - a.position, cc.position - a.position);
            // A triangle with almost no area has no dependable direction. Its edges are left out
            // of the count as well.
            if (glm::length(n) < 1e-6f) continue;  // the poles' slivers
            // minmax puts the two ends in a fixed order, so an edge gets the same key from both
            // neighbours although they run it in opposite directions.
            for (auto [p, q] :
                 {std::pair{a.position, b.position}, {b.position, cc.position}, {cc.position, a.position}})
                ++edges[std::minmax(key(p), key(q))];
            ++triangles;
            const Vec3 centroid = (a.position + b.position + cc.position) / 3.0f;
            // A triangle faces outwards when its direction agrees with the line from the shape's
            // centre to its own middle. Zero counts as a failure too.
            if (glm::dot(n, centroid - c.shape.position) <= 0) ++inward;
            if (c.shape.lumpy == 0 && glm::dot(n, a.normal + b.normal + cc.normal) <= 0) ++disagreeing;
        }
        // Without this, a shape that merged to nothing would pass the checks below with all counts
        // at zero.
        EXPECT_GT(triangles, 0) << c.name;
        EXPECT_EQ(inward, 0) << c.name;
        EXPECT_EQ(disagreeing, 0) << c.name;
        int open = 0;
        // An edge whose ends round to the same point cannot leave a gap and is ignored. For the
        // others, one use means a hole and three or more mean surfaces that meet along a line.
        for (const auto& [edge, uses] : edges)
            if (edge.first != edge.second && uses != 2) ++open;
        EXPECT_EQ(open, 0) << c.name;
    }
}

TEST(BatchGeometry, ColoursSwayAndBoundsFollowTheShapes) {
    const BatchMesh m = BatchGeometry::Merge({Shape(MeshKind::Cone, {1, 2, 1})});
    ASSERT_FALSE(m.vertices.empty());
    float lowest = 1e9f, highest = -1e9f, swayLow = 0, swayHigh = 0;
    for (const BatchVertex& v : m.vertices) {
        // Channels are stored as bytes, rounded to the nearest: 0.5 * 255 = 127.5 gives 128, and
        // 0.25 * 255 = 63.75 gives 64.
        EXPECT_EQ(v.color[0], 128);
        EXPECT_EQ(v.color[1], 64);
        EXPECT_EQ(v.color[2], 255);
        for (int k = 0; k < 3; ++k) {
            EXPECT_GE(v.position[k], m.boundsMin[k]);
            EXPECT_LE(v.position[k], m.boundsMax[k]);
        }
        // Keeps the sway of the first vertex found at the lowest and at the highest point; later
        // ones at the same height do not replace it.
        if (v.position.y < lowest) lowest = v.position.y, swayLow = v.sway;
        if (v.position.y > highest) highest = v.position.y, swayHigh = v.sway;
    }
    EXPECT_NEAR(lowest, 0, 1e-4f);  // the cone stands on y = 1 - 2 / 2
    EXPECT_NEAR(highest, 2, 1e-4f);
    EXPECT_FLOAT_EQ(swayLow, 0) << "the foot stays put";
    EXPECT_FLOAT_EQ(swayHigh, 0.2f) << "the tip moves the most";
    EXPECT_TRUE(BatchGeometry::Merge({Shape(MeshKind::Box, {1, 0, 1})}).indices.empty()) << "flat to nothing";
}

}  // namespace
}  // namespace aq
