/*
 * Copies a mesh's vertices and indices into GL buffers and draws them whole or by index range.
 * Upload records the buffers and attribute layout in a vertex array, so drawing needs just that
 * one bind. The object owns its three GL names, and moving hands them over; uploading, drawing and
 * releasing need the owning context current.
 */
#include "render/GpuMesh.h"

#include <cstddef>
#include <cstdint>
#include <utility>

namespace aq {

GpuMesh::~GpuMesh() {
    Release();
}

GpuMesh::GpuMesh(GpuMesh&& other) noexcept {
    *this = std::move(other);
}

GpuMesh& GpuMesh::operator=(GpuMesh&& other) noexcept {
    if (this != &other) {
        // Frees this mesh's own buffers first, so the swaps leave `other` with zeros and nothing
        // to delete.
        Release();
        std::swap(vao_, other.vao_);
        std::swap(vbo_, other.vbo_);
        std::swap(ibo_, other.ibo_);
        std::swap(count_, other.count_);
    }
    return *this;
}

void GpuMesh::Upload(const MeshData& data) {
    // A later Upload reuses the same names and replaces their contents.
    if (!vao_) {
        gl.GenVertexArrays(1, &vao_);
        gl.GenBuffers(1, &vbo_);
        gl.GenBuffers(1, &ibo_);
    }
    gl.BindVertexArray(vao_);
    gl.BindBuffer(GL_ARRAY_BUFFER, vbo_);
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                  data.vertices.data(), GL_STATIC_DRAW);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
                  data.indices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    gl.EnableVertexAttribArray(0);
    gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                           reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    gl.EnableVertexAttribArray(1);
    gl.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                           reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    gl.EnableVertexAttribArray(2);
    gl.VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                           reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    // The index buffer binding belongs to the vertex array, so unbinding here keeps later index
    // binds from altering this mesh.
    gl.BindVertexArray(0);
    count_ = static_cast<GLsizei>(data.indices.size());
}

void GpuMesh::Draw() const {
    // Also covers a mesh that was never uploaded.
    if (!count_) return;
    gl.BindVertexArray(vao_);
    gl.DrawElements(GL_TRIANGLES, count_, GL_UNSIGNED_INT, nullptr);
}

void GpuMesh::DrawRange(uint32_t first, uint32_t count) const {
    if (!count || static_cast<GLsizei>(first + count) > count_) return;
    gl.BindVertexArray(vao_);
    // With an index buffer bound, the pointer is a byte offset: `first` 6 gives 24.
    gl.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                    reinterpret_cast<const void*>(static_cast<uintptr_t>(first) * sizeof(uint32_t)));
}

void GpuMesh::Release() {
    // The names are zeroed below, so releasing twice is harmless.
    if (vao_ && gl.DeleteVertexArrays) {
        gl.DeleteVertexArrays(1, &vao_);
        gl.DeleteBuffers(1, &vbo_);
        gl.DeleteBuffers(1, &ibo_);
    }
    vao_ = vbo_ = ibo_ = 0;
    count_ = 0;
}

}  // namespace aq
