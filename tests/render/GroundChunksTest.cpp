#include "render/GroundChunks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace aq {
namespace {

// A triangle by its corners' places, in its winding's order.
using Triangle = std::array<float, 9>;

std::vector<Triangle> Triangles(const MeshData& m, uint32_t first, uint32_t count) {
    std::vector<Triangle> out;
    for (uint32_t i = first; i + 2 < first + count; i += 3) {
        Triangle t;
        for (int c = 0; c < 3; ++c)
            for (int k = 0; k < 3; ++k)
                t[static_cast<size_t>(c * 3 + k)] =
                    m.vertices[m.indices[i + static_cast<uint32_t>(c)]].position[k];
        out.push_back(t);
    }
    return out;
}

// A rolling field of 10 x 10 cells over 20 units, cut into squares that do and do not divide it.
TEST(GroundChunks, EveryTriangleLandsOnceInTheChunkRoundIt) {
    const auto field = [] {
        return MeshBuilder::HeightField(10, Vec2(20, 20), [](float x, float z) { return std::sin(x + z); });
    };
    struct Case {
        float size;
        size_t chunks;
    };
    for (const Case c : {Case{5, 16}, Case{8, 9}, Case{20, 1}, Case{100, 1}}) {
        SCOPED_TRACE(c.size);
        const MeshData before = field();
        MeshData mesh = field();
        const auto chunks = GroundChunks::Split(mesh, c.size);
        ASSERT_EQ(chunks.size(), c.chunks);
        // The chunks follow one another over the whole index buffer, the same triangles in it.
        uint32_t next = 0, vertices = 0;
        for (const auto& chunk : chunks) {
            EXPECT_EQ(chunk.first, next);
            EXPECT_GT(chunk.count, 0u);
            EXPECT_EQ(chunk.count % 3, 0u);
            next += chunk.count;
            // Its vertices are its own, one run of them, inside its bounds.
            const auto [lowest, highest] = std::minmax_element(
                mesh.indices.begin() + chunk.first, mesh.indices.begin() + chunk.first + chunk.count);
            for (uint32_t i = *lowest; i <= *highest; ++i) {
                const Vec3& p = mesh.vertices[i].position;
                EXPECT_TRUE(glm::all(glm::greaterThanEqual(p, chunk.lo)) &&
                            glm::all(glm::lessThanEqual(p, chunk.hi)));
            }
            EXPECT_EQ(*lowest, vertices) << "runs follow one another";
            vertices = *highest + 1;
            // A chunk spans about its square: its triangles reach past it by less than a cell.
            EXPECT_LE(chunk.hi.x - chunk.lo.x, std::min(c.size, 20.0f) + 2.5f);
            EXPECT_LE(chunk.hi.z - chunk.lo.z, std::min(c.size, 20.0f) + 2.5f);
        }
        EXPECT_EQ(next, mesh.indices.size());
        EXPECT_EQ(vertices, mesh.vertices.size()) << "no vertex left unused";
        auto was = Triangles(before, 0, static_cast<uint32_t>(before.indices.size()));
        auto now = Triangles(mesh, 0, static_cast<uint32_t>(mesh.indices.size()));
        std::sort(was.begin(), was.end());
        std::sort(now.begin(), now.end());
        EXPECT_EQ(now, was) << "the same triangles, their winding kept";
    }
    MeshData empty;
    EXPECT_TRUE(GroundChunks::Split(empty, 5).empty());
    MeshData field0 = field();
    EXPECT_TRUE(GroundChunks::Split(field0, 0).empty()) << "no size, no chunks";
}

// A mask of 20 texels over 20 units, one track patch; chunks of 5 units in a row along x.
TEST(GroundChunks, AChunkTakesTheTracksWhereOneRunsOrComesNear) {
    std::vector<uint8_t> mask(20 * 20, 0);
    mask[static_cast<size_t>(10 * 20 + 7)] = 200;  // the texel over x 7..8, z 10..11
    std::vector<GroundChunks::Chunk> chunks(4);
    for (int i = 0; i < 4; ++i) {
        chunks[static_cast<size_t>(i)].lo = Vec3(static_cast<float>(i) * 5, 0, 8);
        chunks[static_cast<size_t>(i)].hi = Vec3(static_cast<float>(i + 1) * 5, 1, 13);
    }
    struct Case {
        float margin;
        std::array<bool, 4> tracked;
    };
    for (const Case& c : {Case{0, {false, true, false, false}}, Case{2.5f, {true, true, true, false}},
                          Case{8, {true, true, true, true}}}) {
        SCOPED_TRACE(c.margin);
        GroundChunks::MarkTracks(chunks, mask, 20, 20, c.margin);
        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ(chunks[i].tracked, c.tracked[i]) << "chunk " << i;
    }
    // No tracks, or a mask that does not fit its size: nothing to look up.
    GroundChunks::MarkTracks(chunks, {}, 20, 20, 8);
    for (const auto& chunk : chunks)
        EXPECT_FALSE(chunk.tracked);
    GroundChunks::MarkTracks(chunks, std::vector<uint8_t>(20 * 20, 255), 20, 20, 0);
    EXPECT_TRUE(chunks[3].tracked);
    // A chunk off the mask's square sees none of it.
    chunks[3].lo = Vec3(40, 0, 40);
    chunks[3].hi = Vec3(45, 1, 45);
    GroundChunks::MarkTracks(chunks, std::vector<uint8_t>(20 * 20, 255), 20, 20, 1);
    EXPECT_FALSE(chunks[3].tracked);
}

}  // namespace
}  // namespace aq
