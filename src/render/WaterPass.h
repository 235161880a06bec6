#pragma once

#include <string>

#include "platform/engine/Math.h"
#include "render/PointLights.h"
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
    // Draws one water look with `mesh`, blended over what is there, lit by the `lamps` that
    // reach it; changes the bound program.
    void Draw(const Visual& v, const Mat4& model, const GpuMesh& mesh, const Mat4& viewProj,
              const SceneLight& light, const SkyLook& sky, unsigned noiseTexture, const PointLights& lamps);

  private:
    struct Program {
        ShaderProgram program;
        int uModel = -1, uViewProj = -1, uWave = -1, uTime = -1, uEye = -1, uFogDensity = -1, uFogColor = -1,
            uColor = -1, uOffset = -1, uRippleScale = -1, uLightDir = -1, uLightColor = -1, uAmbient = -1,
            uZenith = -1, uHorizon = -1, uNoise = -1;
        PointLights::Uniforms lights;
        bool Build(bool lamps, std::string* error);
    };
    // Without the effects' lamps, and with them.
    Program programs_[2];
};

}  // namespace aq
