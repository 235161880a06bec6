#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/Math.h"
#include "render/GroundChunks.h"
#include "render/PointLights.h"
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
    // Opaque; returns the draw calls made. Leaves its own program bound and culling on. A batch
    // the effects' `lamps` reach is lit by them inside their rectangle of the `width` x `height` view.
    int Draw(World& world, const Mat4& viewProj, const SceneLight& light, float time,
             const PointLights& lamps, int width, int height);

  private:
    struct Cached {
        uint32_t generation = 0;
        uint64_t version = 0;
        unsigned vao = 0, vbo = 0, ibo = 0;
        int count = 0;
        Vec3 lo{0}, hi{0};
        std::vector<GroundChunks::Chunk> chunks;  // a large wood in parts, culled one by one
        int unseenFrames = 0;
    };
    void Upload(Cached& c, struct BatchMesh mesh);
    static void Free(Cached& c);
    struct Program {
        ShaderProgram program;
        int uModel = -1, uViewProj = -1, uNormalMat = -1, uTime = -1, uLightDir = -1, uLightColor = -1,
            uAmbient = -1, uEye = -1, uFogDensity = -1, uFogColor = -1;
        PointLights::Uniforms lights;
        bool ready = false;  // this frame's uniforms are set
        bool Build(bool lamps, std::string* error);
    };
    // Without the effects' lamps, and with them.
    Program programs_[2];
    std::unordered_map<uint32_t, Cached> cache_;
    std::vector<const GroundChunks::Chunk*> inView_;
    int framesSincePrune_ = 0;
};

}  // namespace aq
