#pragma once

#include <string>

#include "platform/engine/Math.h"
#include "render/ShaderProgram.h"
#include "render/SkyPass.h"

namespace aq {

class GpuMesh;
class Visual;

// Light and fog of a frame, as the scene's lit surfaces get them.
struct SceneLight {
    Vec3 lightDir{0, -1, 0};  // the direction the light travels
    Vec3 lightColor{0, 0, 0};
    Vec3 ambient{0.42f, 0.44f, 0.5f};
    Vec3 fogColor{0.62f, 0.75f, 0.88f};
    float fogDensity = 0;
    Vec3 eye{0, 0, 0};
};

// Water surfaces: rolling waves, ripples sliding with the look's texture offset, and the sky
// mirrored in them more strongly the flatter they are seen (a fresnel term), sun glints included.
class WaterPass {
  public:
    bool Init(std::string* error);
    void Release();
    // Draws one water look with `mesh`, blended over what is there; changes the bound program.
    void Draw(const Visual& v, const Mat4& model, const GpuMesh& mesh, const Mat4& viewProj,
              const SceneLight& light, const SkyLook& sky, unsigned noiseTexture);

  private:
    ShaderProgram program_;
    int uModel_ = -1, uViewProj_ = -1, uWave_ = -1, uTime_ = -1, uEye_ = -1, uFogDensity_ = -1,
        uFogColor_ = -1, uColor_ = -1, uOffset_ = -1, uRippleScale_ = -1, uLightDir_ = -1, uLightColor_ = -1,
        uAmbient_ = -1, uZenith_ = -1, uHorizon_ = -1, uNoise_ = -1;
};

}  // namespace aq
