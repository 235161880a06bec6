#include "render/SkyPass.h"

#include <vector>

#include "render/GlFunctions.h"
#include "render/TileNoise.h"

namespace aq {
namespace {

const char* kSkyVertex = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
uniform mat4 uInvViewProj;
out vec3 vDir;
void main() {
    vec4 nearPoint = uInvViewProj * vec4(aCorner, -1.0, 1.0);
    vec4 farPoint = uInvViewProj * vec4(aCorner, 1.0, 1.0);
    vDir = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
    gl_Position = vec4(aCorner, 1.0, 1.0);
}
)";

// highp: the clouds' coordinates grow with the time and with the distance to the horizon.
const char* kSkyFragment = R"(#version 300 es
precision highp float;
in vec3 vDir;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform float uCover;
uniform float uTime;
uniform sampler2D uNoise;
out vec4 fragColor;
void main() {
    vec3 d = normalize(vDir);
    float h = d.y;
    vec3 sky = mix(uHorizon, uZenith, smoothstep(0.0, 0.45, h));
    float sunDot = max(dot(d, uToSun), 0.0);
    sky += uSunColor * (pow(sunDot, 8.0) * 0.12 + smoothstep(0.9994, 0.9998, sunDot) * 0.8);
    if (h > 0.01) {
        // Clouds on a flat layer overhead, drifting with the wind.
        vec2 uv = d.xz / (h + 0.1) * 0.09 + vec2(uTime * 0.003, uTime * 0.0012);
        float n = texture(uNoise, uv).r * 0.75 + texture(uNoise, uv * 1.9).g * 0.25;
        float edge = 1.0 - uCover * 0.55;
        float cloud = smoothstep(edge - 0.06, edge + 0.12, n) * smoothstep(0.01, 0.2, h);
        vec3 lit = mix(vec3(0.74, 0.77, 0.83), vec3(1.0), smoothstep(edge, edge + 0.25, n));
        lit += uSunColor * pow(sunDot, 6.0) * 0.2;
        sky = mix(sky, lit, cloud * 0.92);
    }
    fragColor = vec4(sky, 1.0);
}
)";

}  // namespace

bool SkyPass::Init(std::string* error) {
    if (!program_.Build(kSkyVertex, kSkyFragment, {{0, "aCorner"}}, error)) return false;
    uInvViewProj_ = program_.Uniform("uInvViewProj");
    uZenith_ = program_.Uniform("uZenith");
    uHorizon_ = program_.Uniform("uHorizon");
    uToSun_ = program_.Uniform("uToSun");
    uSunColor_ = program_.Uniform("uSunColor");
    uCover_ = program_.Uniform("uCover");
    uTime_ = program_.Uniform("uTime");
    uNoise_ = program_.Uniform("uNoise");

    // One triangle covering the whole screen.
    const float corners[] = {-1, -1, 3, -1, -1, 3};
    gl.GenVertexArrays(1, &vao_);
    gl.GenBuffers(1, &vbo_);
    gl.BindVertexArray(vao_);
    gl.BindBuffer(GL_ARRAY_BUFFER, vbo_);
    gl.BufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    gl.EnableVertexAttribArray(0);
    gl.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    gl.BindVertexArray(0);

    constexpr int kSize = 256;
    const std::vector<uint8_t> large = TileNoise::Make(kSize, 4, 5, 17),
                               fine = TileNoise::Make(kSize, 16, 3, 41);
    std::vector<uint8_t> rgba(static_cast<size_t>(kSize * kSize * 4));
    for (size_t i = 0; i < large.size(); ++i) {
        rgba[i * 4] = large[i];
        rgba[i * 4 + 1] = fine[i];
        rgba[i * 4 + 2] = 0;
        rgba[i * 4 + 3] = 255;
    }
    gl.GenTextures(1, &noise_);
    gl.BindTexture(GL_TEXTURE_2D, noise_);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kSize, kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    gl.GenerateMipmap(GL_TEXTURE_2D);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return true;
}

void SkyPass::Release() {
    if (vao_ && gl.DeleteVertexArrays) {
        gl.DeleteVertexArrays(1, &vao_);
        gl.DeleteBuffers(1, &vbo_);
    }
    if (noise_ && gl.DeleteTextures) gl.DeleteTextures(1, &noise_);
    vao_ = vbo_ = noise_ = 0;
    program_.Release();
}

void SkyPass::Draw(const Mat4& viewProj, const SkyLook& sky) {
    if (!vao_) return;
    const Mat4 inv = glm::inverse(viewProj);
    program_.Use();
    gl.UniformMatrix4fv(uInvViewProj_, 1, GL_FALSE, &inv[0][0]);
    gl.Uniform3f(uZenith_, sky.zenith.x, sky.zenith.y, sky.zenith.z);
    gl.Uniform3f(uHorizon_, sky.horizon.x, sky.horizon.y, sky.horizon.z);
    gl.Uniform3f(uToSun_, sky.toSun.x, sky.toSun.y, sky.toSun.z);
    gl.Uniform3f(uSunColor_, sky.sunColor.x, sky.sunColor.y, sky.sunColor.z);
    gl.Uniform1f(uCover_, sky.cloudCover);
    gl.Uniform1f(uTime_, sky.time);
    gl.Uniform1i(uNoise_, 0);
    gl.ActiveTexture(GL_TEXTURE0);
    gl.BindTexture(GL_TEXTURE_2D, noise_);
    // Behind everything already drawn: depth 1 passes only where the clear value still stands.
    gl.DepthMask(GL_FALSE);
    gl.Disable(GL_CULL_FACE);
    gl.BindVertexArray(vao_);
    gl.DrawArrays(GL_TRIANGLES, 0, 3);
    gl.BindVertexArray(0);
    gl.DepthMask(GL_TRUE);
}

}  // namespace aq
