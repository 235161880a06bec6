#pragma once

#include <cstdint>
#include <vector>

#include "render/GlFunctions.h"

namespace aq {

// One single-channel texture on the GPU, mipmapped, sampled smoothly and clamped at its edges; freed with
// its owner.
class GpuTexture {
  public:
    GpuTexture() = default;
    ~GpuTexture();
    GpuTexture(GpuTexture&& other) noexcept;
    GpuTexture& operator=(GpuTexture&& other) noexcept;
    GpuTexture(const GpuTexture&) = delete;
    GpuTexture& operator=(const GpuTexture&) = delete;

    // `size` x `size` bytes, row by row.
    void Upload(int size, const std::vector<uint8_t>& bytes);
    void Bind(int unit) const;
    void Release();
    bool empty() const { return id_ == 0; }

  private:
    GLuint id_ = 0;
};

}  // namespace aq
