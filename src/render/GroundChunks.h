#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"
#include "render/MeshBuilder.h"

namespace aq {

// A large ground's triangles regrouped into square chunks, each one run of its index buffer, so
// a frame draws only the chunks in view and picks each one's program: the lamps' where a lamp
// reaches, the worn tracks' lookup where a track runs.
class GroundChunks {
  public:
    struct Chunk {
        uint32_t first = 0, count = 0;  // a run of indices
        Vec3 lo{0}, hi{0};              // bounds of its triangles, in the mesh's space
        bool tracked = false;           // a track runs on it or near enough to show
    };
    // Reorders `mesh`'s triangles so that those whose middle falls in the same `size` x `size`
    // square of the mesh's x, z plane follow one another; returns the chunks, none empty.
    static std::vector<Chunk> Split(MeshData& mesh, float size) {
        return Split(mesh.vertices, mesh.indices, size);
    }
    // The same for any vertex with a `position` (made for MeshVertex and BatchVertex).
    template <class Vertex>
    static std::vector<Chunk> Split(std::vector<Vertex>& vertices, std::vector<uint32_t>& indices,
                                    float size);
    // Marks the chunks a track mask reaches within `margin`: `mask` is `maskSize` texels a side
    // over the square from the mesh's origin to (`extent`, `extent`).
    static void MarkTracks(std::vector<Chunk>& chunks, const std::vector<uint8_t>& mask, int maskSize,
                           float extent, float margin);
};

}  // namespace aq
