/*
 * Draws the sky as a coarse grid of triangles at the far plane, with drifting clouds cut out of a
 * noise texture. Init builds the program, the grid's buffers and the noise; Draw uploads the look
 * of the frame and issues one indexed call; Release frees it all. The vertex shader gets a view
 * ray per corner from the inverse view-projection, and the fragment shader mixes cloud over the
 * interpolated gradient. A current GL context is needed throughout.
 */
#include "render/SkyPass.h"

#include <vector>

#include "render/GlFunctions.h"
#include "render/TileNoise.h"

namespace aq {
namespace {

// Everything but the clouds' texture is worked out at the corners of a coarse grid over the
// screen: a software renderer shades the sky's many pixels with one lookup and a mix each.
const char* kSkyVertex = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
uniform mat4 uInvViewProj;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform float uTime;
out vec3 vSky;
out vec3 vCloud;
out vec2 vUv;
out float vAmount;
void main() {
    vec4 nearPoint = uInvViewProj * vec4(aCorner, -1.0, 1.0);
    vec4 farPoint = uInvViewProj * vec4(aCorner, 1.0, 1.0);
    vec3 d = normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w);
    float h = d.y;
    float sunDot = max(dot(d, uToSun), 0.0);
    vSky = mix(uHorizon, uZenith, smoothstep(0.0, 0.45, h)) + uSunColor * (pow(sunDot, 8.0) * 0.14 + pow(sunDot, 200.0) * 0.6);
    vCloud = vec3(0.93, 0.94, 0.97) + uSunColor * pow(sunDot, 6.0) * 0.15;
    // Clouds on a flat layer overhead, drifting with the wind, thinning toward the horizon.
    vUv = d.xz / (max(h, 0.0) + 0.1) * 0.09 + vec2(uTime * 0.003, uTime * 0.0012);
    vAmount = smoothstep(0.01, 0.2, h) * 0.92;
    gl_Position = vec4(aCorner, 1.0, 1.0);
}
)";

// highp: the clouds' coordinates grow with the time and toward the horizon.
const char* kSkyFragment = R"(#version 300 es
precision highp float;
in vec3 vSky;
in vec3 vCloud;
in vec2 vUv;
in float vAmount;
uniform float uCover;
uniform sampler2D uNoise;
out vec4 fragColor;
void main() {
    float n = textureLod(uNoise, vUv, 0.0).r;
    float edge = 1.0 - uCover * 0.55;
    float cloud = smoothstep(edge - 0.05, edge + 0.1, n);
    vec3 c = mix(vCloud * 0.8, vCloud, smoothstep(edge, edge + 0.2, n));
    fragColor = vec4(mix(vSky, c, cloud * vAmount), 1.0);
}
)";

// 25 x 15 corners make 375 vertices, well within the 16-bit indices, and 24 * 14 * 6 = 2016
// indices. Draw relies on the same constants for its count.
constexpr int kColumns = 24, kRows = 14;

}  // namespace

// A failed build returns before any buffer or texture is made, so vao_ stays 0 and Draw does
// nothing. The ids are overwritten without being freed, so call Release before running this again.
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

    // A grid over the whole screen.
    std::vector<float> corners;
    for (int y = 0; y <= kRows; ++y)
        for (int x = 0; x <= kColumns; ++x) {
            // Maps the column to clip space: 0 gives -1, 12 gives 0 and 24 gives 1. The shader
            // uses these values as they are, with no further transform.
            corners.push_back(-1.0f + 2.0f * static_cast<float>(x) / kColumns);
            corners.push_back(-1.0f + 2.0f * static_cast<float>(y) / kRows);
        }
    std::vector<uint16_t> order;
    for (int y = 0; y < kRows; ++y)
        for (int x = 0; x < kColumns; ++x) {
            // Each cell becomes two triangles sharing the edge from i + 1 to up. For y = 1, x = 2:
            // i = 27 and up = 52, so the indices are 27, 28, 52 and 52, 28, 53.
            const auto i = static_cast<uint16_t>(y * (kColumns + 1) + x);
            const auto up = static_cast<uint16_t>(i + kColumns + 1);
            order.insert(order.end(), {i, static_cast<uint16_t>(i + 1), up, up, static_cast<uint16_t>(i + 1),
                                       static_cast<uint16_t>(up + 1)});
        }
    gl.GenVertexArrays(1, &vao_);
    gl.GenBuffers(1, &vbo_);
    gl.GenBuffers(1, &ibo_);
    gl.BindVertexArray(vao_);
    gl.BindBuffer(GL_ARRAY_BUFFER, vbo_);
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(corners.size() * sizeof(float)), corners.data(),
                  GL_STATIC_DRAW);
    // The vertex array records this binding, so it must be made while vao_ is bound; Draw then
    // needs to bind nothing but vao_.
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(order.size() * sizeof(uint16_t)),
                  order.data(), GL_STATIC_DRAW);
    gl.EnableVertexAttribArray(0);
    gl.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    gl.BindVertexArray(0);

    constexpr int kSize = 256;
    const std::vector<uint8_t> large = TileNoise::Make(kSize, 4, 5, 17),
                               fine = TileNoise::Make(kSize, 16, 3, 41);
    // Packs two noises into one texture: red is what the cloud shader samples, green goes to other
    // users of noiseTexture(). Both inputs must hold kSize * kSize bytes, since one loop indexes
    // both.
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
    // The cloud shader reads level 0 explicitly, but the mipmapped minification filter below makes
    // the texture incomplete without the whole chain.
    gl.GenerateMipmap(GL_TEXTURE_2D);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Cloud coordinates drift with time and leave 0..1, so the noise has to repeat in both
    // directions.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return true;
}

void SkyPass::Release() {
    // The vertex array and both buffers are created together, so vao_ answers for all three.
    if (vao_ && gl.DeleteVertexArrays) {
        gl.DeleteVertexArrays(1, &vao_);
        gl.DeleteBuffers(1, &vbo_);
        gl.DeleteBuffers(1, &ibo_);
    }
    if (noise_ && gl.DeleteTextures) gl.DeleteTextures(1, &noise_);
    vao_ = vbo_ = ibo_ = noise_ = 0;
    program_.Release();
}

// Sets neither the depth test nor its function. The grid lies at depth exactly 1, so the caller's
// test must accept equality (GL_LEQUAL): GL's default GL_LESS would reject it against a buffer
// cleared to 1.
void SkyPass::Draw(const Mat4& viewProj, const SkyLook& sky) {
    if (!vao_) return;
    // The shader unprojects each corner at the near and far planes and subtracts, which leaves the
    // ray's direction. viewProj must be invertible.
    const Mat4 inv = glm::inverse(viewProj);
    program_.Use();
    gl.UniformMatrix4fv(uInvViewProj_, 1, GL_FALSE, &inv[0][0]);
    gl.Uniform3f(uZenith_, sky.zenith.x, sky.zenith.y, sky.zenith.z);
    gl.Uniform3f(uHorizon_, sky.horizon.x, sky.horizon.y, sky.horizon.z);
    gl.Uniform3f(uToSun_, sky.toSun.x, sky.toSun.y, sky.toSun.z);
    gl.Uniform3f(uSunColor_, sky.sunColor.x, sky.sunColor.y, sky.sunColor.z);
    // Cover moves the noise threshold: 0.5 gives 1 - 0.5 * 0.55 = 0.725, so noise below 0.675
    // shows plain sky and above 0.825 full cloud, before the fade toward the horizon.
    gl.Uniform1f(uCover_, sky.cloudCover);
    gl.Uniform1f(uTime_, sky.time);
    gl.Uniform1i(uNoise_, 0);
    gl.ActiveTexture(GL_TEXTURE0);
    gl.BindTexture(GL_TEXTURE_2D, noise_);
    // Behind everything already drawn: depth 1 passes only where the clear value still stands.
    gl.DepthMask(GL_FALSE);
    // Culling stays off after this call; a later pass that wants it must enable it again.
    gl.Disable(GL_CULL_FACE);
    gl.BindVertexArray(vao_);
    gl.DrawElements(GL_TRIANGLES, kColumns * kRows * 6, GL_UNSIGNED_SHORT, nullptr);
    gl.BindVertexArray(0);
    // Depth clears obey the mask too, so leaving it off would also spoil the next clear.
    gl.DepthMask(GL_TRUE);
}

}  // namespace aq
