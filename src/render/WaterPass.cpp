#include "render/WaterPass.h"

#include <algorithm>

#include "platform/engine/Visual.h"
#include "render/GlFunctions.h"
#include "render/GpuMesh.h"

namespace aq {
namespace {

const char* kWaterVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform float uWave;
uniform float uTime;
uniform vec3 uEye;
uniform float uFogDensity;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out float vFog;
void main() {
    vec3 p = aPosition;
    vec3 n = vec3(0.0, 1.0, 0.0);
    if (uWave > 0.0) {
        float a = p.x * 0.9 + uTime * 1.7;
        float b = p.z * 1.3 + uTime * 1.1;
        p.y += uWave * 0.5 * (sin(a) + sin(b));
        n = vec3(-uWave * 0.45 * cos(a), 1.0, -uWave * 0.65 * cos(b));
    }
    vec4 w = uModel * vec4(p, 1.0);
    vWorld = w.xyz;
    vNormal = n;
    vUv = aUv;
    float d = uFogDensity * length(w.xyz - uEye);
    vFog = exp(-d * d);
    gl_Position = uViewProj * w;
}
)";

const char* kWaterFragment = R"(#version 300 es
precision highp float;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in float vFog;
uniform vec3 uEye;
uniform vec4 uColor;
uniform vec2 uOffset;
uniform vec2 uRippleScale;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform sampler2D uNoise;
out vec4 fragColor;
void main() {
    // Two layers of ripples sliding across each other tilt the surface.
    vec2 uv = vUv * uRippleScale;
    vec2 r1 = texture(uNoise, uv + uOffset).gr;
    vec2 r2 = texture(uNoise, uv * 1.7 - uOffset * 0.6 + vec2(0.37, 0.71)).gr;
    vec2 tilt = (r1 + r2 - 1.0) * 0.9;
    vec3 n = normalize(vNormal + vec3(tilt.x, 0.0, tilt.y));
    vec3 toEye = normalize(uEye - vWorld);
    float facing = max(dot(n, toEye), 0.0);
    float fresnel = 0.04 + 0.96 * pow(1.0 - facing, 5.0);
    vec3 r = reflect(-toEye, n);
    vec3 sky = mix(uHorizon, uZenith, smoothstep(0.0, 0.45, r.y));
    vec3 body = uColor.rgb * (uAmbient + uLightColor * max(dot(n, -uLightDir), 0.0));
    vec3 c = mix(body, sky, clamp(fresnel * 0.85 + 0.12, 0.0, 1.0));
    c += uLightColor * pow(max(dot(r, -uLightDir), 0.0), 80.0) * 0.9;
    float alpha = mix(uColor.a, 1.0, fresnel);
    fragColor = vec4(mix(uFogColor, c, vFog), alpha);
}
)";

}  // namespace

bool WaterPass::Init(std::string* error) {
    if (!program_.Build(kWaterVertex, kWaterFragment, {{0, "aPosition"}, {1, "aNormal"}, {2, "aUv"}}, error))
        return false;
    uModel_ = program_.Uniform("uModel");
    uViewProj_ = program_.Uniform("uViewProj");
    uWave_ = program_.Uniform("uWave");
    uTime_ = program_.Uniform("uTime");
    uEye_ = program_.Uniform("uEye");
    uFogDensity_ = program_.Uniform("uFogDensity");
    uFogColor_ = program_.Uniform("uFogColor");
    uColor_ = program_.Uniform("uColor");
    uOffset_ = program_.Uniform("uOffset");
    uRippleScale_ = program_.Uniform("uRippleScale");
    uLightDir_ = program_.Uniform("uLightDir");
    uLightColor_ = program_.Uniform("uLightColor");
    uAmbient_ = program_.Uniform("uAmbient");
    uZenith_ = program_.Uniform("uZenith");
    uHorizon_ = program_.Uniform("uHorizon");
    uNoise_ = program_.Uniform("uNoise");
    return true;
}

void WaterPass::Release() {
    program_.Release();
}

void WaterPass::Draw(const Visual& v, const Mat4& model, const GpuMesh& mesh, const Mat4& viewProj,
                     const SceneLight& light, const SkyLook& sky, unsigned noiseTexture) {
    program_.Use();
    gl.UniformMatrix4fv(uModel_, 1, GL_FALSE, &model[0][0]);
    gl.UniformMatrix4fv(uViewProj_, 1, GL_FALSE, &viewProj[0][0]);
    gl.Uniform1f(uWave_, v.waveHeight);
    gl.Uniform1f(uTime_, sky.time);
    gl.Uniform3f(uEye_, light.eye.x, light.eye.y, light.eye.z);
    gl.Uniform1f(uFogDensity_, light.fogDensity);
    gl.Uniform3f(uFogColor_, light.fogColor.x, light.fogColor.y, light.fogColor.z);
    gl.Uniform4f(uColor_, v.color.r, v.color.g, v.color.b, v.color.a);
    gl.Uniform2f(uOffset_, v.textureOffset.x, v.textureOffset.y);
    // One tile of ripples every six metres of surface (the mesh is ten units a side), whatever
    // the pond's size, so large ponds do not get stretched waves.
    gl.Uniform2f(uRippleScale_, std::max(1.0f, glm::length(Vec3(model[0])) * 10.0f / 6.0f),
                 std::max(1.0f, glm::length(Vec3(model[2])) * 10.0f / 6.0f));
    gl.Uniform3f(uLightDir_, light.lightDir.x, light.lightDir.y, light.lightDir.z);
    gl.Uniform3f(uLightColor_, light.lightColor.x, light.lightColor.y, light.lightColor.z);
    gl.Uniform3f(uAmbient_, light.ambient.x, light.ambient.y, light.ambient.z);
    gl.Uniform3f(uZenith_, sky.zenith.x, sky.zenith.y, sky.zenith.z);
    gl.Uniform3f(uHorizon_, sky.horizon.x, sky.horizon.y, sky.horizon.z);
    gl.Uniform1i(uNoise_, 0);
    gl.ActiveTexture(GL_TEXTURE0);
    gl.BindTexture(GL_TEXTURE_2D, noiseTexture);
    mesh.Draw();
}

}  // namespace aq
