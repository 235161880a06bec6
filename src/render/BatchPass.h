#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/engine/Math.h"
#include "render/ShaderProgram.h"
#include "render/WaterPass.h"

namespace aq {

class World;

// Draws every MeshBatch of a world, one draw call each, lit and fogged like the other
// surfaces, leaves swaying in the wind. Batches out of the view are skipped whole.
class BatchPass {
  public:
    bool Init(std::string* error);
    void Release();
    // Opaque; returns the draw calls made. Leaves its own program bound and culling on.
    int Draw(World& world, const Mat4& viewProj, const SceneLight& light, float time);

  private:
    struct Cached {
        uint32_t generation = 0;
        uint64_t version = 0;
        unsigned vao = 0, vbo = 0, ibo = 0;
        int count = 0;
        Vec3 lo{0}, hi{0};
        int unseenFrames = 0;
    };
    void Upload(Cached& c, const struct BatchMesh& mesh);
    static void Free(Cached& c);
    ShaderProgram program_;
    int uModel_ = -1, uViewProj_ = -1, uNormalMat_ = -1, uTime_ = -1, uLightDir_ = -1, uLightColor_ = -1,
        uAmbient_ = -1, uEye_ = -1, uFogDensity_ = -1, uFogColor_ = -1;
    std::unordered_map<uint32_t, Cached> cache_;
    int framesSincePrune_ = 0;
};

}  // namespace aq
