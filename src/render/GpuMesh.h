#pragma once

#include "render/GlFunctions.h"
#include "render/MeshBuilder.h"

namespace aq {

// Vertex and index buffers of one mesh on the GPU (position 0, normal 1, uv 2).
class GpuMesh {
  public:
    GpuMesh() = default;
    ~GpuMesh();
    GpuMesh(GpuMesh&& other) noexcept;
    GpuMesh& operator=(GpuMesh&& other) noexcept;
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    void Upload(const MeshData& data);
    void Draw() const;
    // `count` indices from the `first`: one part of a mesh uploaded in parts' order.
    void DrawRange(uint32_t first, uint32_t count) const;
    void Release();
    bool empty() const { return count_ == 0; }

  private:
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    GLsizei count_ = 0;
};

}  // namespace aq
