/*
 * Regroups a ground mesh's triangles by grid square and then flags the squares that a track mask
 * touches. Split rewrites both the vertex and the index vector, so it must run before they are
 * uploaded, and the returned index runs fit GpuMesh::DrawRange. MarkTracks reads just the bounds
 * Split stored, so it can be run again whenever the mask changes.
 */
#include "render/GroundChunks.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "render/BatchGeometry.h"

namespace aq {

template <class Vertex>
std::vector<GroundChunks::Chunk> GroundChunks::Split(std::vector<Vertex>& meshVertices,
                                                     std::vector<uint32_t>& indices, float size) {
    const size_t triangles = indices.size() / 3;
    // Writing the test as !(size > 0) rejects NaN as well as zero and negative sizes; the mesh is
    // then left untouched.
    if (triangles == 0 || meshVertices.empty() || !(size > 0)) return {};
    const auto vertex = [&](size_t t, int corner) {
        return meshVertices[indices[t * 3 + static_cast<size_t>(corner)]].position;
    };
    // The grid of squares round the triangles' middles.
    Vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    std::vector<Vec2> middles(triangles);
    for (size_t t = 0; t < triangles; ++t) {
        const Vec3 m = (vertex(t, 0) + vertex(t, 1) + vertex(t, 2)) / 3.0f;
        middles[t] = Vec2(m.x, m.z);
        lo = glm::min(lo, middles[t]);
        hi = glm::max(hi, middles[t]);
    }
    // A span of 25 with size 10 gives 3 squares; a span of 0 still gives 1.
    const auto cellsAlong = [size](float span) {
        return std::max(1, static_cast<int>(std::ceil(span / size)));
    };
    const int across = cellsAlong(hi.x - lo.x), down = cellsAlong(hi.y - lo.y);
    const auto square = [&](size_t t) {
        // The clamp is for the far edge: with a span of 30 and size 10, the last middle gives 3
        // but the squares are 0 to 2.
        const int x = std::clamp(static_cast<int>((middles[t].x - lo.x) / size), 0, across - 1);
        const int z = std::clamp(static_cast<int>((middles[t].y - lo.y) / size), 0, down - 1);
        return static_cast<size_t>(z * across + x);
    };
    // A counting sort keeps each square's triangles in their first order (rows stay rows).
    std::vector<uint32_t> start(static_cast<size_t>(across * down) + 1, 0);
    // Counts go one slot up so that the running sum turns them into starts: counts 2, 0, 3 become
    // 0, 2, 2, 5.
    for (size_t t = 0; t < triangles; ++t)
        ++start[square(t) + 1];
    for (size_t s = 1; s < start.size(); ++s)
        start[s] += start[s - 1];
    std::vector<uint32_t> sorted(indices.size());
    // The next free triangle slot of each square; the final total is left out.
    std::vector<uint32_t> next(start.begin(), start.end() - 1);
    for (size_t t = 0; t < triangles; ++t) {
        const uint32_t to = next[square(t)]++;
        std::copy_n(indices.begin() + static_cast<std::ptrdiff_t>(t * 3), 3,
                    sorted.begin() + static_cast<std::ptrdiff_t>(to) * 3);
    }
    // Each chunk gets its own copies of its vertices, one run of them: a software renderer shades
    // the whole index range a draw spans, which for a chunk of rows of a wide grid is far more
    // than its own vertices.
    std::vector<Vertex> vertices;
    vertices.reserve(meshVertices.size() + meshVertices.size() / 4);
    std::vector<uint32_t> copyOf(meshVertices.size(), 0);
    // Remembers which square last copied each vertex, so nothing needs clearing between squares.
    // SIZE_MAX matches no square.
    std::vector<size_t> copiedFor(meshVertices.size(), SIZE_MAX);
    std::vector<Chunk> chunks;
    for (size_t s = 0; s + 1 < start.size(); ++s) {
        // Equal starts mean an empty square, which gets no chunk.
        if (start[s] == start[s + 1]) continue;
        Chunk c;
        c.first = start[s] * 3;
        c.count = (start[s + 1] - start[s]) * 3;
        c.lo = Vec3(std::numeric_limits<float>::max());
        c.hi = Vec3(std::numeric_limits<float>::lowest());
        for (uint32_t i = c.first; i < c.first + c.count; ++i) {
            const uint32_t was = sorted[i];
            // A vertex shared by two squares is copied once for each, and the bounds grow only on
            // a new copy.
            if (copiedFor[was] != s) {
                copiedFor[was] = s;
                copyOf[was] = static_cast<uint32_t>(vertices.size());
                vertices.push_back(meshVertices[was]);
                c.lo = glm::min(c.lo, vertices.back().position);
                c.hi = glm::max(c.hi, vertices.back().position);
            }
            sorted[i] = copyOf[was];
        }
        chunks.push_back(c);
    }
    indices.swap(sorted);
    meshVertices.swap(vertices);
    return chunks;
}

// The template's body is in this source file, so another vertex type needs its own line here to
// link.
template std::vector<GroundChunks::Chunk> GroundChunks::Split(std::vector<MeshVertex>&,
                                                              std::vector<uint32_t>&, float);
template std::vector<GroundChunks::Chunk> GroundChunks::Split(std::vector<BatchVertex>&,
                                                              std::vector<uint32_t>&, float);

void GroundChunks::MarkTracks(std::vector<Chunk>& chunks, const std::vector<uint8_t>& mask, int maskSize,
                              float extent, float margin) {
    const bool usable = maskSize > 0 && extent > 0 &&
                        mask.size() >= static_cast<size_t>(maskSize) * static_cast<size_t>(maskSize);
    const float perTexel = usable ? static_cast<float>(maskSize) / extent : 0.0f;
    // With 256 texels over an extent of 128, position 10.3 falls in texel 20.
    const auto texel = [&](float at) {
        return std::clamp(static_cast<int>(std::floor(at * perTexel)), 0, maskSize - 1);
    };
    for (Chunk& c : chunks) {
        c.tracked = false;
        // Chunks wholly off the mask must be dropped before the lookup, because clamping would
        // make them read its edge texels.
        if (!usable || c.hi.x + margin < 0 || c.hi.z + margin < 0 || c.lo.x - margin > extent ||
            c.lo.z - margin > extent)
            continue;
        const int x0 = texel(c.lo.x - margin), x1 = texel(c.hi.x + margin);
        const int z0 = texel(c.lo.z - margin), z1 = texel(c.hi.z + margin);
        for (int z = z0; z <= z1 && !c.tracked; ++z) {
            const auto row = mask.begin() + static_cast<std::ptrdiff_t>(z) * maskSize;
            // x1 is inclusive, hence the + 1 for the end of the range.
            c.tracked = std::any_of(row + x0, row + x1 + 1, [](uint8_t m) { return m > 0; });
        }
    }
}

}  // namespace aq
