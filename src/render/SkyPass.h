#pragma once

#include <string>

#include "platform/engine/Math.h"
#include "render/ShaderProgram.h"

namespace aq {

// The sky of a frame: a gradient from the horizon's haze up to the zenith, the sun, and clouds.
struct SkyLook {
    Vec3 zenith{0.53f, 0.73f, 0.92f};
    Vec3 horizon{0.62f, 0.75f, 0.88f};  // the fog's colour, so the far ground melts into it
    Vec3 toSun{0, 1, 0};
    Vec3 sunColor{1, 1, 1};
    float cloudCover = 0.5f;  // 0 clear .. 1 overcast
    float time = 0;
};

// Paints the sky behind everything opaque: a grid over the screen at the far plane, so
// only pixels nothing else covered are shaded. Also owns the wrapping noise the clouds and the
// water's ripples are made of (red: large shapes, green: fine ones).
class SkyPass {
  public:
    bool Init(std::string* error);
    void Release();
    // Call with the depth of the opaque pass in place; leaves blending off and depth writes on.
    void Draw(const Mat4& viewProj, const SkyLook& sky);
    unsigned noiseTexture() const { return noise_; }

  private:
    ShaderProgram program_;
    int uInvViewProj_ = -1, uZenith_ = -1, uHorizon_ = -1, uToSun_ = -1, uSunColor_ = -1, uCover_ = -1,
        uTime_ = -1, uNoise_ = -1;
    unsigned vao_ = 0, vbo_ = 0, ibo_ = 0, noise_ = 0;
};

}  // namespace aq
