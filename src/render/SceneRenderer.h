#pragma once

#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/Math.h"
#include "render/BatchPass.h"
#include "render/CreatureRenderer.h"
#include "render/GpuMesh.h"
#include "render/GpuTexture.h"
#include "render/GroundChunks.h"
#include "render/ParticlePass.h"
#include "render/PointLights.h"
#include "render/ShaderProgram.h"
#include "render/SkyPass.h"
#include "render/WaterPass.h"

namespace aq {

class World;
class Visual;

// What the scene is seen through this frame.
struct ViewSetup {
    Mat4 view{1.0f};
    Mat4 projection{1.0f};
    Vec3 position{0, 0, 0};
    Color clear{0.53f, 0.73f, 0.92f, 1.0f};
};

// Draws every active Visual of a world with one directional light, ambient and fog, through
// the scene's main camera. Needs a current GL context; reads the scene, never changes it.
class SceneRenderer {
  public:
    bool Init(std::string* error);
    void Release();
    // Draws into the current framebuffer of `width` x `height` pixels.
    void Draw(World& world, int width, int height);

    // The camera tagged "MainCamera" (or a default view) for a `width` x `height` target.
    static ViewSetup ViewFor(World& world, int width, int height);
    int drawCalls() const { return drawCalls_; }
    // The view of the last Draw (the interface places world-space canvases with it).
    const ViewSetup& lastView() const { return lastView_; }

  private:
    // A terrain's mesh and its tracks.
    struct Cached {
        uint32_t generation = 0;
        uint64_t version = 0;
        glm::vec4 groundRect{0};
        GpuMesh mesh;  // its triangles in chunks' order
        std::vector<GroundChunks::Chunk> chunks;
        GpuTexture tracks;
    };
    struct Item {
        const Visual* visual;
        float depth;
    };
    void DrawVisual(World& world, const Visual& v, const ViewSetup& view);
    // A terrain, chunk by chunk: those out of view skipped, the rest each with the program it needs.
    void DrawGround(World& world, const Visual& v, const Mat4& base);
    // Soft dark ellipses on the ground under the creatures, after the opaque pass.
    void DrawShadows(World& world);
    void DrawMesh(MeshKind kind, const Visual& v, const Mat4& model, const Color& color, bool detail,
                  float flash);
    Cached& GroundFor(World& world, const Visual& v);
    // A water look's mesh: its shore's pool, or the square without one.
    const GpuMesh& WaterMeshFor(const Visual& v);

    struct LitProgram {
        ShaderProgram program;
        GLint uModel = -1, uViewProj = -1, uNormalMat = -1, uWave = -1, uTime = -1, uTwoSided = -1,
              uUnlit = -1, uLightDir = -1, uLightColor = -1, uAmbient = -1, uCamPos = -1, uFogDensity = -1,
              uColor = -1, uColor2 = -1, uMask = -1, uPatternScale = -1, uFogColor = -1, uFlash = -1,
              uGround = -1, uWaterRect = -1, uShore = -1, uShaped = -1, uUvOffset = -1, uGroundRect = -1,
              uTracks = -1;
        PointLights::Uniforms lights;
        bool Build(const std::string& vertex, const std::string& fragment, bool lamps, std::string* error);
    };
    // Plain colour, and colour mixed with a pattern mask: most surfaces skip the texture. The
    // ground has its own, blending its soils. Each without the effects' lamps, and with them.
    std::array<LitProgram, 2> plain_, patterned_, ground_, trodden_;
    bool groundLit_ = false;      // the ground's pass in the lamps' rectangle
    bool groundTracked_ = false;  // the ground's chunks with tracks
    struct ChunkInView {
        const GroundChunks::Chunk* chunk;
        float depth;
        bool lit;  // a lamp reaches it
    };
    std::vector<ChunkInView> chunksInView_;
    Mat4 viewProj_{1.0f};
    int width_ = 0, height_ = 0;
    LitProgram* current_ = nullptr;
    PointLights lamps_;
    CreatureRenderer creatures_;
    ParticlePass particles_;
    std::array<GpuMesh, 10> primitives_;
    std::array<GLuint, 7> masks_{};  // one per TexturePattern
    std::unordered_map<uint32_t, Cached> custom_;
    std::vector<Item> opaque_, grounds_, transparent_;
    std::vector<const Visual*> shadows_;  // creatures that get a blob under them this frame
    static constexpr int kBlobSize = 32;
    static constexpr float kShadowDistance = 45;  // and beyond this, their blobs
    GLuint blob_ = 0;
    float waterLevel_ = -1e6f;                 // the highest water surface; the ground is sand round it
    glm::vec4 waterRect_{0, 0, -1e6f, -1e6f};  // its centre x, z and half sizes
    // Its shore, in half sizes, at evenly spaced angles; unshaped water is its rectangle.
    static constexpr int kShoreSamples = 48;  // as the ground's shader reads them, four to a vector
    std::array<float, kShoreSamples> shore_{};
    bool shaped_ = false;
    ViewSetup lastView_;
    // The sky behind the scene and the water mirroring it.
    SkyPass sky_;
    WaterPass water_;
    BatchPass batches_;  // scenery merged into a few meshes
    SkyLook skyLook_;
    SceneLight light_;
    void PrepareSky(World& world, const ViewSetup& view);
    int drawCalls_ = 0;
    int framesSincePrune_ = 0;
    bool cullOn_ = true;
};

}  // namespace aq
