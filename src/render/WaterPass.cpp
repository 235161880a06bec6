/*
 * Draws water surfaces that ripple, reflect a two-colour sky and fade into fog. Init compiles the
 * same shader pair twice, without and with point lights, and has to succeed before Draw is used.
 * Draw picks one of the two for each surface by asking whether a lamp reaches it, uploads the
 * uniforms, binds the noise texture and draws the mesh.
 */
#include "render/WaterPass.h"

#include <algorithm>

#include "platform/engine/Visual.h"
#include "render/GlFunctions.h"
#include "render/GpuMesh.h"

namespace aq {
namespace {

// Moves the surface by two crossing sine waves in mesh coordinates. The normal comes from their
// slopes: the height 0.5 * uWave * sin(0.9x) has the slope 0.45 * uWave * cos(0.9x), and z gives
// 0.65 in the same way, so a changed frequency needs its factor changed too. A wave height of zero
// leaves the mesh flat. vFog is 1 at the eye and falls towards 0 with distance.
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

// Blends the lit water colour with the sky by viewing angle. Looking straight down, `fresnel` is
// 0.04 and the sky's share 0.154; at a grazing angle they reach 1 and 0.97, and the water also
// turns opaque. PointLight is not declared in this text, so the source has to go through
// PointLights::Into before it can compile.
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
    // A flame near the water lights its body and glows on its surface whatever the angle.
    c += PointLight(vec4(vWorld, 1.0), n) * (uColor.rgb * 0.5 + 0.4);
    float alpha = mix(uColor.a, 1.0, fresnel);
    fragColor = vec4(mix(uFogColor, c, vFog), alpha);
}
)";

}  // namespace

// Uniform locations belong to one linked program, so each variant looks up its own set, and only
// after its build has succeeded.
bool WaterPass::Program::Build(bool lamps, std::string* error) {
    if (!program.Build(kWaterVertex, PointLights::Into(kWaterFragment, lamps).c_str(),
                       {{0, "aPosition"}, {1, "aNormal"}, {2, "aUv"}}, error))
        return false;
    uModel = program.Uniform("uModel");
    uViewProj = program.Uniform("uViewProj");
    uWave = program.Uniform("uWave");
    uTime = program.Uniform("uTime");
    uEye = program.Uniform("uEye");
    uFogDensity = program.Uniform("uFogDensity");
    uFogColor = program.Uniform("uFogColor");
    uColor = program.Uniform("uColor");
    uOffset = program.Uniform("uOffset");
    uRippleScale = program.Uniform("uRippleScale");
    uLightDir = program.Uniform("uLightDir");
    uLightColor = program.Uniform("uLightColor");
    uAmbient = program.Uniform("uAmbient");
    uZenith = program.Uniform("uZenith");
    uHorizon = program.Uniform("uHorizon");
    uNoise = program.Uniform("uNoise");
    lights.Find(program.id());
    return true;
}

bool WaterPass::Init(std::string* error) {
    // The second variant is not tried when the first fails, so `error` is left to the build that
    // failed.
    return programs_[0].Build(false, error) && programs_[1].Build(true, error);
}

void WaterPass::Release() {
    for (Program& p : programs_)
        p.program.Release();
}

void WaterPass::Draw(const Visual& v, const Mat4& model, const GpuMesh& mesh, const Mat4& viewProj,
                     const SceneLight& light, const SkyLook& sky, unsigned noiseTexture,
                     const PointLights& lamps) {
    // The mesh is ten units a side.
    const float radius = std::max(glm::length(Vec3(model[0])), glm::length(Vec3(model[2]))) * 7.1f;
    // Half the diagonal of a ten-unit square is about 7.07, so `radius` encloses the flat surface
    // from its centre: scales of 2 and 3 give 3 * 7.1 = 21.3. Surfaces out of every lamp's reach
    // use the variant built without lamps.
    const bool lit = lamps.count() > 0 && lamps.Reaches(Vec3(model[3]), radius);
    const Program& p = programs_[lit ? 1 : 0];
    // The program must be current before the uniforms are set, because the glUniform calls write
    // to whichever program is in use.
    p.program.Use();
    if (lit) lamps.Upload(p.lights);
    gl.UniformMatrix4fv(p.uModel, 1, GL_FALSE, &model[0][0]);
    gl.UniformMatrix4fv(p.uViewProj, 1, GL_FALSE, &viewProj[0][0]);
    gl.Uniform1f(p.uWave, v.waveHeight);
    gl.Uniform1f(p.uTime, sky.time);
    gl.Uniform3f(p.uEye, light.eye.x, light.eye.y, light.eye.z);
    gl.Uniform1f(p.uFogDensity, light.fogDensity);
    gl.Uniform3f(p.uFogColor, light.fogColor.x, light.fogColor.y, light.fogColor.z);
    gl.Uniform4f(p.uColor, v.color.r, v.color.g, v.color.b, v.color.a);
    gl.Uniform2f(p.uOffset, v.textureOffset.x, v.textureOffset.y);
    // One tile of ripples every six metres of surface (the mesh is ten units a side), whatever
    // the pond's size, so large ponds do not get stretched waves.
    gl.Uniform2f(p.uRippleScale, std::max(1.0f, glm::length(Vec3(model[0])) * 10.0f / 6.0f),
                 std::max(1.0f, glm::length(Vec3(model[2])) * 10.0f / 6.0f));
    gl.Uniform3f(p.uLightDir, light.lightDir.x, light.lightDir.y, light.lightDir.z);
    gl.Uniform3f(p.uLightColor, light.lightColor.x, light.lightColor.y, light.lightColor.z);
    gl.Uniform3f(p.uAmbient, light.ambient.x, light.ambient.y, light.ambient.z);
    gl.Uniform3f(p.uZenith, sky.zenith.x, sky.zenith.y, sky.zenith.z);
    gl.Uniform3f(p.uHorizon, sky.horizon.x, sky.horizon.y, sky.horizon.z);
    // The sampler takes the number of a texture unit, not a texture name, so this 0 has to match
    // GL_TEXTURE0 below.
    gl.Uniform1i(p.uNoise, 0);
    gl.ActiveTexture(GL_TEXTURE0);
    gl.BindTexture(GL_TEXTURE_2D, noiseTexture);
    mesh.Draw();
}

}  // namespace aq
