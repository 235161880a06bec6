#pragma once

#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/Math.h"
#include "render/GpuMesh.h"
#include "render/ModelRig.h"
#include "render/ShaderProgram.h"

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
    struct Cached {
        uint32_t generation = 0;
        uint64_t version = 0;
        GpuMesh mesh;
    };
    struct Item {
        const Visual* visual;
        float depth;
    };
    void DrawVisual(World& world, const Visual& v, const ViewSetup& view);
    void DrawMesh(MeshKind kind, const Visual& v, const Mat4& model, const Color& color, bool detail,
                  float flash);
    const GpuMesh& MeshFor(World& world, const Visual& v);

    ShaderProgram lit_;
    GLint uModel_ = -1, uViewProj_ = -1, uNormalMat_ = -1, uWave_ = -1, uTime_ = -1, uColor_ = -1,
          uColor2_ = -1, uMask_ = -1, uPatternScale_ = -1, uUseMask_ = -1, uLightDir_ = -1, uLightColor_ = -1,
          uAmbient_ = -1, uCamPos_ = -1, uFogColor_ = -1, uFogDensity_ = -1, uUnlit_ = -1, uFlash_ = -1;
    std::array<GpuMesh, 10> primitives_;
    std::array<GLuint, 5> masks_{};
    std::unordered_map<uint32_t, Cached> custom_;
    std::vector<Item> opaque_, transparent_;
    std::vector<ModelPart> parts_;
    ViewSetup lastView_;
    int drawCalls_ = 0;
    int framesSincePrune_ = 0;
    bool cullOn_ = true;
};

}  // namespace aq
