/*
 * Draws one frame of a world: it chooses the view, sorts the visuals into solid, ground,
 * see-through and shadow lists, and draws those in a fixed order, handing creatures, batches, sky,
 * water and particles to their own renderers. Init must have succeeded before Draw. The members
 * current_ and cullOn_ mirror the bound program and the culling switch so that DrawMesh can skip
 * needless changes; code that alters either behind their back has to correct them. Ground and
 * shaped water meshes are built on first use, kept in custom_, and rebuilt when their version or
 * their visual's slot generation changes.
 */
#include "render/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Light.h"
#include "platform/engine/RenderSettings.h"
#include "platform/engine/Shore.h"
#include "platform/engine/Visual.h"
#include "platform/engine/World.h"
#include "platform/physics/Terrain.h"
#include "render/AnimationPose.h"
#include "render/Frustum.h"
#include "render/GroundChunks.h"
#include "render/PatternTexture.h"
#include "render/TrackMask.h"

namespace aq {
namespace {

// Lit per vertex: creatures and props are low-poly, and a software renderer (or a cheap phone
// GPU) then shades each pixel with a few multiply-adds. Fog is per vertex too, so large flat
// meshes are tessellated enough for it to fall off smoothly.
const char* kLitVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMat;
uniform float uWave;
uniform float uTime;
uniform float uTwoSided;
uniform float uUnlit;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCamPos;
uniform float uFogDensity;
uniform vec3 uGround;
uniform vec4 uWaterRect;
uniform vec4 uShore[12];
uniform float uShaped;
uniform vec4 uGroundRect;
out vec3 vLight;
out float vFog;
out vec2 vUv;
#ifdef GROUND
out vec4 vSoil;
out vec3 vGrass;
out vec2 vTrackUv;
#endif
out vec4 vWorld;
out vec3 vNormal;
// The ground is drawn twice where lamps reach: both passes must land on the same depths.
invariant gl_Position;
void main() {
    vec3 p = aPosition;
    vec3 n = aNormal;
    if (uWave > 0.0) {
        float a = p.x * 0.9 + uTime * 1.7;
        float b = p.z * 1.3 + uTime * 1.1;
        p.y += uWave * 0.5 * (sin(a) + sin(b));
        n = vec3(-uWave * 0.45 * cos(a), 1.0, -uWave * 0.65 * cos(b));
    }
    vec4 w = uModel * vec4(p, 1.0);
    vec3 wn = normalize(uNormalMat * n);
    float facing = dot(wn, -uLightDir);
    float diffuse = uTwoSided > 0.5 ? abs(facing) : max(facing, 0.0);
    vLight = mix(uAmbient + uLightColor * diffuse, vec3(1.0), uUnlit);
    vWorld = vec4(w.xyz, 1.0 - uUnlit);
    vNormal = wn;
    float d = uFogDensity * length(w.xyz - uCamPos);
    vFog = exp(-d * d);
    vUv = aUv;
#ifdef GROUND
    // Sand along the water; bare dirt on slopes and in slow patches; rock where it is both
    // high and steep; the grass drier the higher it grows.
    float shore;
    if (uShaped > 0.5) {
        // Out from the water's middle, past its shore.
        vec2 d = (w.xz - uWaterRect.xy) / uWaterRect.zw;
        float r = max(length(d), 1e-4);
        float k = fract(atan(d.y, d.x) / 6.2831853 + 1.0) * 48.0;
        int i = int(k) % 48, j = (i + 1) % 48;
        float rim = mix(dot(uShore[i / 4], vec4(equal(ivec4(i % 4), ivec4(0, 1, 2, 3)))),
                        dot(uShore[j / 4], vec4(equal(ivec4(j % 4), ivec4(0, 1, 2, 3)))), fract(k));
        shore = max(r - rim, 0.0) * length(d / r * uWaterRect.zw);
    } else {
        vec2 outside = max(abs(w.xz - uWaterRect.xy) - uWaterRect.zw, vec2(0.0));
        shore = length(outside);
    }
    shore += max(w.y - uGround.y, 0.0) * 4.0;
    float sand = 1.0 - smoothstep(1.0, 3.5, shore);
    float rise = w.y - uGroundRect.w;
    float steep = 1.0 - wn.y;
    float blotch = sin(w.x * 0.21 + sin(w.z * 0.13) * 2.0) * sin(w.z * 0.17 - w.x * 0.05);
    float dirt = max(smoothstep(0.12, 0.35, steep), smoothstep(0.55, 0.9, blotch) * 0.8);
    float rock = smoothstep(0.2, 0.42, steep) * smoothstep(3.0, 8.0, rise);
    vec3 soil = mix(vec3(0.47, 0.37, 0.25), vec3(0.78, 0.71, 0.5), sand);
    soil = mix(soil, vec3(0.5, 0.49, 0.46), rock);
    vSoil = vec4(soil, max(max(sand, dirt), rock));
    vGrass = mix(vec3(1.0), vec3(1.2, 1.08, 0.7), smoothstep(2.0, 12.0, rise));
    vTrackUv = (w.xz - uGroundRect.xy) * uGroundRect.z;
#endif
    gl_Position = uViewProj * w;
}
)";

// The defines build on one another: TRACKS reads the m that PATTERN declares and the vSoil that
// GROUND brings, so it needs both. The flash is mixed in before the fog, so a distant flash fades
// like everything else. PointLight comes from the text PointLights::Into inserts.
const char* kLitFragment = R"(#version 300 es
precision mediump float;
in vec3 vLight;
in float vFog;
in vec2 vUv;
in highp vec4 vWorld;
in vec3 vNormal;
uniform vec4 uColor;
uniform vec4 uColor2;
uniform sampler2D uMask;
uniform float uPatternScale;
uniform vec3 uFogColor;
uniform vec4 uFlash;
uniform vec2 uUvOffset;
#ifdef GROUND
in vec4 vSoil;
in vec3 vGrass;
#endif
#ifdef TRACKS
in vec2 vTrackUv;
uniform sampler2D uTracks;
#endif
out vec4 fragColor;
void main() {
#ifdef PATTERN
    float m = texture(uMask, vUv * uPatternScale + uUvOffset).r;
    vec4 base = mix(uColor, uColor2, m);
#else
    vec4 base = uColor;
#endif
#ifdef GROUND
    base.rgb = mix(base.rgb * vGrass, vSoil.rgb, vSoil.a);
#endif
#ifdef TRACKS
    // The ground's own noise frays the tracks' edges and mottles the trodden earth.
    float track = smoothstep(0.3, 0.7, texture(uTracks, vTrackUv).r + (m - 0.5) * 0.6);
    base.rgb = mix(base.rgb, vec3(0.56, 0.44, 0.3) * (0.85 + 0.3 * m), track * (1.0 - vSoil.a * 0.5));
#endif
    vec3 lit = mix(base.rgb * (vLight + PointLight(vWorld, normalize(vNormal))), uFlash.rgb, uFlash.a);
    fragColor = vec4(mix(uFogColor, lit, vFog), base.a);
}
)";

Mat4 Scale(const Vec3& s) {
    return glm::scale(Mat4(1.0f), s);
}

// The first three columns are the model's axes, so their lengths are its scales. Taking the
// largest keeps a bounding sphere big enough under uneven scaling: scales of 2, 3 and 1 give 3.
float LargestScale(const Mat4& m) {
    return std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
}

// Sheets without a back: DrawMesh turns culling off for them and lights both sides alike.
bool IsFlat(MeshKind k) {
    return k == MeshKind::Plane || k == MeshKind::Water || k == MeshKind::Quad;
}

}  // namespace

// The lookups have to follow a successful build, as locations belong to the linked program. The
// variants do not all use every uniform; GL gives -1 for one a program lacks and ignores values
// set there, so the drawing code need not ask which variant it holds.
bool SceneRenderer::LitProgram::Build(const std::string& vertex, const std::string& fragment, bool lamps,
                                      std::string* error) {
    if (!program.Build(vertex.c_str(), PointLights::Into(fragment.c_str(), lamps).c_str(),
                       {{0, "aPosition"}, {1, "aNormal"}, {2, "aUv"}}, error))
        return false;
    lights.Find(program.id());
    uModel = program.Uniform("uModel");
    uViewProj = program.Uniform("uViewProj");
    uNormalMat = program.Uniform("uNormalMat");
    uWave = program.Uniform("uWave");
    uTime = program.Uniform("uTime");
    uTwoSided = program.Uniform("uTwoSided");
    uUnlit = program.Uniform("uUnlit");
    uLightDir = program.Uniform("uLightDir");
    uLightColor = program.Uniform("uLightColor");
    uAmbient = program.Uniform("uAmbient");
    uCamPos = program.Uniform("uCamPos");
    uFogDensity = program.Uniform("uFogDensity");
    uColor = program.Uniform("uColor");
    uColor2 = program.Uniform("uColor2");
    uMask = program.Uniform("uMask");
    uPatternScale = program.Uniform("uPatternScale");
    uFogColor = program.Uniform("uFogColor");
    uFlash = program.Uniform("uFlash");
    uGround = program.Uniform("uGround");
    uWaterRect = program.Uniform("uWaterRect");
    uShore = program.Uniform("uShore");
    uShaped = program.Uniform("uShaped");
    uUvOffset = program.Uniform("uUvOffset");
    uGroundRect = program.Uniform("uGroundRect");
    uTracks = program.Uniform("uTracks");
    return true;
}

// Builds the shaders first and stops at the first failure with `error` passed to whatever failed;
// meshes and textures are made only after every program and sub-renderer is ready. It needs a
// current GL context.
bool SceneRenderer::Init(std::string* error) {
    // Each kind of surface gets two programs: index 0 without lamps, index 1 with them. DrawMesh
    // picks between them by that index, so the order here must not change.
    for (const bool lamps : {false, true}) {
        const size_t i = lamps ? 1 : 0;
        if (!plain_[i].Build(kLitVertex, kLitFragment, lamps, error)) return false;
        if (!patterned_[i].Build(kLitVertex, ShaderProgram::WithDefine(kLitFragment, "PATTERN"), lamps,
                                 error))
            return false;
        // The ground: patterned, and blended from grass, dirt, sand and rock; where tracks run,
        // worn earth along them too.
        const std::string groundVertex = ShaderProgram::WithDefine(kLitVertex, "GROUND");
        // The ground's fragment source carries PATTERN as well, because its mask noise also drives
        // the tracks' frayed edges; the trodden variant then adds TRACKS on top.
        const std::string groundFragment =
            ShaderProgram::WithDefine(ShaderProgram::WithDefine(kLitFragment, "PATTERN"), "GROUND");
        if (!ground_[i].Build(groundVertex, groundFragment, lamps, error) ||
            !trodden_[i].Build(groundVertex, ShaderProgram::WithDefine(groundFragment, "TRACKS"), lamps,
                               error))
            return false;
    }
    if (!sky_.Init(error) || !water_.Init(error) || !batches_.Init(error)) return false;
    if (!creatures_.Init(error)) return false;
    if (!particles_.Init(error)) return false;

    primitives_[static_cast<size_t>(MeshKind::Box)].Upload(MeshBuilder::Box());
    primitives_[static_cast<size_t>(MeshKind::Sphere)].Upload(MeshBuilder::Sphere());
    primitives_[static_cast<size_t>(MeshKind::Capsule)].Upload(MeshBuilder::Capsule());
    primitives_[static_cast<size_t>(MeshKind::Cylinder)].Upload(MeshBuilder::Cylinder());
    primitives_[static_cast<size_t>(MeshKind::Cone)].Upload(MeshBuilder::Cone());
    primitives_[static_cast<size_t>(MeshKind::Plane)].Upload(MeshBuilder::Plane(16));
    primitives_[static_cast<size_t>(MeshKind::Water)].Upload(MeshBuilder::Plane(24));
    primitives_[static_cast<size_t>(MeshKind::Quad)].Upload(MeshBuilder::Quad());

    gl.GenTextures(static_cast<GLsizei>(masks_.size()), masks_.data());
    // The index is the pattern's enum value, and DrawMesh indexes masks_ the same way. A new
    // pattern therefore needs both a case in Mask and room in masks_.
    for (size_t i = 0; i < masks_.size(); ++i) {
        std::vector<uint8_t> mask = PatternTexture::Mask(static_cast<TexturePattern>(i));
        std::vector<uint8_t> rgba(mask.size() * 4);
        // The value is copied to all four channels; the lit shader here reads just the red one.
        for (size_t p = 0; p < mask.size(); ++p)
            rgba[p * 4] = rgba[p * 4 + 1] = rgba[p * 4 + 2] = rgba[p * 4 + 3] = mask[p];
        gl.BindTexture(GL_TEXTURE_2D, masks_[i]);
        gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
        gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, PatternTexture::kSize, PatternTexture::kSize, 0, GL_RGBA,
                      GL_UNSIGNED_BYTE, rgba.data());
        gl.GenerateMipmap(GL_TEXTURE_2D);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // uPatternScale can carry coordinates past 1, so the mask has to repeat; its tiling makes
        // the joins invisible.
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    }
    // The blob under a creature: dark in the middle, fading to nothing at the rim.
    std::vector<uint8_t> blob(static_cast<size_t>(kBlobSize * kBlobSize * 4));
    for (int y = 0; y < kBlobSize; ++y)
        for (int x = 0; x < kBlobSize; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / kBlobSize * 2 - 1,
                        v = (static_cast<float>(y) + 0.5f) / kBlobSize * 2 - 1;
            // Distance from the middle, held at 1 so that the corners outside the circle count as
            // rim.
            const float r = std::min(1.0f, std::sqrt(u * u + v * v));
            // The inner 35 percent stays at 0, and the rest ramps up smoothly. At r = 0.675 edge
            // is 0.5, which the curve below leaves at 0.5, giving the byte 127. Zero selects the
            // shadow's colour and 255 the transparent second colour, so the values run opposite to
            // the darkness.
            const float edge = r < 0.35f ? 0.0f : (r - 0.35f) / 0.65f;
            const uint8_t m =
                static_cast<uint8_t>(std::clamp(edge * edge * (3 - 2 * edge), 0.0f, 1.0f) * 255);
            for (int c = 0; c < 4; ++c)
                blob[static_cast<size_t>((y * kBlobSize + x) * 4 + c)] = m;
        }
    gl.GenTextures(1, &blob_);
    gl.BindTexture(GL_TEXTURE_2D, blob_);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kBlobSize, kBlobSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, blob.data());
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return true;
}

// The GL entry is tested as well as the texture name, so the call is skipped where that function
// was not loaded. Names are zeroed afterwards, which makes a second Release skip the deletions.
void SceneRenderer::Release() {
    for (auto& m : primitives_)
        m.Release();
    custom_.clear();
    if (masks_[0] && gl.DeleteTextures) gl.DeleteTextures(static_cast<GLsizei>(masks_.size()), masks_.data());
    masks_ = {};
    if (blob_ && gl.DeleteTextures) gl.DeleteTextures(1, &blob_);
    blob_ = 0;
    for (auto* pair : {&plain_, &patterned_, &ground_, &trodden_})
        for (LitProgram& p : *pair)
            p.program.Release();
    sky_.Release();
    water_.Release();
    batches_.Release();
    creatures_.Release();
    particles_.Release();
}

// Tries the main camera, then the first enabled one, then a tagged object, and last a fixed
// viewpoint, so there is a view to draw even in an empty world. The width and height matter only
// for that fallback projection; a camera component brings its own.
ViewSetup SceneRenderer::ViewFor(World& world, int width, int height) {
    ViewSetup v;
    const RenderSettings* settings = RenderSettings::Find(world);
    // A height of zero, as a minimised window may have, falls back to 1 instead of dividing by
    // zero.
    const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
    const Camera* cam = Camera::main(world);
    // With the main camera switched off, the scene is seen through whichever camera is on
    // (a level's idle and result camera takes over while the main one is hidden).
    if (!cam)
        for (const Camera* c : world.FindObjectsOfType<Camera>())
            if (c->enabled()) {
                cam = c;
                break;
            }
    if (cam) {
        // The camera's own matrices: left-handed eye space and projection, as its screen
        // conversions use, so what is drawn lines up with what the game picks.
        v.position = cam->transform().position();
        v.view = cam->worldToCameraMatrix();
        v.projection = cam->projectionMatrix();
        v.clear = settings ? settings->skyColor : cam->backgroundColor;
        return v;
    }
    // No camera component: an object tagged "MainCamera" still gives the view, else a default
    // one looking at the origin from behind and above.
    Vec3 position(0, 4, -10);
    Quat rotation = math::LookRotation(Vec3(0, -4, 10));
    if (GameObject* cam = world.FindWithTag("MainCamera")) {
        position = cam->transform().position();
        rotation = cam->transform().rotation();
    }
    v.position = position;
    // Built from position and rotation alone, leaving out the object's scale, which would
    // otherwise stretch the whole view once inverted.
    const Mat4 cameraToWorld = glm::translate(Mat4(1.0f), position) * glm::mat4_cast(rotation);
    v.view = glm::inverse(cameraToWorld);
    // Left-handed with depth from -1 to 1, GL's own clip range; it sees 60 degrees vertically,
    // from 0.3 to 1000 units.
    v.projection = glm::perspectiveLH_NO(60.0f * math::kDeg2Rad, aspect, 0.3f, 1000.0f);
    if (settings) v.clear = settings->skyColor;
    return v;
}

// The order carries the result: solid things and the ground lay down depth, then the sky, the
// ground blobs, the see-through visuals from far to near, and the particles are drawn against it.
// Changing the order changes what hides or blends with what.
void SceneRenderer::Draw(World& world, int width, int height) {
    drawCalls_ = 0;
    // Kept in a member because the ground, the shadows and the water read the eye or the matrices
    // from it later in the frame.
    lastView_ = ViewFor(world, width, height);
    const ViewSetup& view = lastView_;

    // Scene environment, or the construction values of RenderSettings when a scene has none.
    Color ambient{0.42f, 0.44f, 0.5f, 1}, fogColor{0.62f, 0.75f, 0.88f, 1};
    float fogDensity = 0.006f, farBodyPixels = 0;
    if (const RenderSettings* s = RenderSettings::Find(world)) {
        ambient = s->ambientLight;
        fogColor = s->fogColor;
        // A density of zero makes the shader's exp(0) equal 1, so switching fog off needs no
        // separate program.
        fogDensity = s->fog ? s->fogDensity : 0.0f;
        farBodyPixels = s->farBodyPixels;
    }
    // Without a light (or with it switched off) only the ambient light shows.
    Vec3 lightDir(0, -1, 0);
    Color lightColor{0, 0, 0, 1};
    float intensity = 0;
    if (const Light* l = Light::Main(world)) {
        lightDir = l->direction();
        lightColor = l->color;
        intensity = l->intensity;
    }

    gl.Viewport(0, 0, width, height);
    gl.ClearColor(view.clear.r, view.clear.g, view.clear.b, 1);
    // Clearing obeys the depth mask: with writes off, the old frame's depths would survive the
    // clear.
    gl.DepthMask(GL_TRUE);
    gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gl.Enable(GL_DEPTH_TEST);
    gl.DepthFunc(GL_LEQUAL);
    gl.Enable(GL_CULL_FACE);
    gl.CullFace(GL_BACK);
    // Meshes wind counter-clockwise in right-handed terms; seen through the left-handed
    // projection that is clockwise on screen.
    gl.FrontFace(GL_CW);
    cullOn_ = true;
    gl.Disable(GL_BLEND);

    const Mat4 viewProj = view.projection * view.view;
    lamps_.Gather(world, view.position);
    // DrawGround needs the same matrix and view size later, to cull chunks and to turn the lamps'
    // reach into pixels.
    viewProj_ = viewProj;
    width_ = width;
    height_ = height;
    // Uniform values belong to a program, so each of the eight gets its own copy of the frame's
    // values. Setting them once here leaves DrawMesh with just the values that differ per object.
    for (LitProgram* p : {&plain_[0], &patterned_[0], &ground_[0], &trodden_[0], &plain_[1], &patterned_[1],
                          &ground_[1], &trodden_[1]}) {
        p->program.Use();
        gl.UniformMatrix4fv(p->uViewProj, 1, GL_FALSE, &viewProj[0][0]);
        gl.Uniform3f(p->uLightDir, lightDir.x, lightDir.y, lightDir.z);
        gl.Uniform3f(p->uLightColor, lightColor.r * intensity, lightColor.g * intensity,
                     lightColor.b * intensity);
        gl.Uniform3f(p->uAmbient, ambient.r, ambient.g, ambient.b);
        gl.Uniform3f(p->uCamPos, view.position.x, view.position.y, view.position.z);
        gl.Uniform3f(p->uFogColor, fogColor.r, fogColor.g, fogColor.b);
        gl.Uniform1f(p->uFogDensity, fogDensity);
        gl.Uniform1f(p->uTime, static_cast<float>(world.time.time));
        // These are texture units, not texture names: the pattern mask is read from unit 0 and the
        // tracks from unit 1, which is the unit DrawGround binds them to.
        gl.Uniform1i(p->uMask, 0);
        gl.Uniform1i(p->uTracks, 1);
        lamps_.Upload(p->lights);
    }
    CreatureRenderer::Lighting lighting;
    lighting.viewProj = viewProj;
    lighting.lightDir = lightDir;
    lighting.lightColor = Vec3(lightColor.r, lightColor.g, lightColor.b) * intensity;
    lighting.ambient = Vec3(ambient.r, ambient.g, ambient.b);
    lighting.camPos = view.position;
    lighting.fogColor = Vec3(fogColor.r, fogColor.g, fogColor.b);
    lighting.fogDensity = fogDensity;
    lighting.viewHeight = static_cast<float>(height);
    lighting.farBodyPixels = farBodyPixels;
    // Has to come before any visual is drawn: the later calls to Draw, HeadTop and InView pass no
    // camera or lights of their own.
    creatures_.Begin(world, lighting, lamps_);
    // The loop above left its last program bound, and Begin may have bound another. Null makes the
    // next DrawMesh bind its own.
    current_ = nullptr;
    gl.ActiveTexture(GL_TEXTURE0);

    opaque_.clear();
    grounds_.clear();
    transparent_.clear();
    shadows_.clear();
    waterLevel_ = -1e6f;
    waterRect_ = glm::vec4(0, 0, -1e6f, -1e6f);
    for (Visual* v : world.FindObjectsOfType<Visual>()) {
        if (!v->enabled()) continue;
        // With several waters the highest sets the level and the shoreline for the ground's sand;
        // at equal heights the first one found stays. The visual is still queued for drawing
        // below, whichever one wins here.
        if (v->mesh == MeshKind::Water && v->transform().position().y > waterLevel_) {
            const Transform& t = v->transform();
            waterLevel_ = t.position().y;
            // The water mesh is ten units a side.
            const Vec3 half = t.lossyScale() * v->size * 5.0f;
            const Vec3 at = t.TransformPoint(v->center);
            waterRect_ = glm::vec4(at.x, at.z, std::abs(half.x), std::abs(half.z));
            shaped_ = !v->shore.empty();
            if (shaped_) {
                const Shore rim = Shore::Of(*v);
                // Samples the rim at equal angles round a full turn. The ground shader expects 48
                // of them, finds its pair by angle and blends between the two, so the count and
                // the direction of turning must agree with kLitVertex.
                for (int i = 0; i < kShoreSamples; ++i)
                    shore_[static_cast<size_t>(i)] =
                        rim.Radius(2 * math::kPi * static_cast<float>(i) / static_cast<float>(kShoreSamples));
            }
        }
        // Tested apart from the colour, so a creature that is fading out still has a blob;
        // DrawShadows scales it by the creature's own alpha.
        if (v->mesh == MeshKind::Model && v->castShadows) shadows_.push_back(v);
        // Water joins this list whatever its alpha. The margin below 1 keeps a colour with a tiny
        // rounding error among the solid things.
        if (v->color.a < 0.999f || v->mesh == MeshKind::Water) {
            // The squared distance orders things just as the real one does. It is taken to the
            // object's position, so each visual is sorted as a whole.
            Vec3 d = v->transform().position() - view.position;
            transparent_.push_back({v, glm::dot(d, d)});
        } else if (v->mesh == MeshKind::Terrain) {
            grounds_.push_back({v, 0});
        } else {
            opaque_.push_back({v, 0});
        }
    }
    for (const Item& it : opaque_)
        DrawVisual(world, *it.visual, view);
    // Fills light_ and skyLook_, which the batches, sky, water and particles below all take; moved
    // any later, the batches would be drawn with the previous frame's light. The solid visuals
    // above get their light through the uniforms and do not need it.
    PrepareSky(world, view);
    drawCalls_ += batches_.Draw(world, viewProj, light_, skyLook_.time, lamps_, width, height);
    // The batches bind programs of their own, so the remembered one no longer holds. cullOn_ is
    // set to the culling state expected after them: a wrong value would make DrawMesh skip a
    // switch it needs.
    current_ = nullptr;
    cullOn_ = true;
    // The ground last of the solid things: what stands on it hides much of it, and hidden
    // pixels then cost nothing to shade.
    for (const Item& it : grounds_)
        DrawVisual(world, *it.visual, view);
    if (const RenderSettings* s = RenderSettings::Find(world); s && s->skyGradient) {
        sky_.Draw(viewProj, skyLook_);
        current_ = nullptr;
        cullOn_ = false;
    }
    DrawShadows(world);
    if (!transparent_.empty()) {
        // Blending depends on order: each surface mixes with what is already behind it, so the
        // farthest goes first.
        std::sort(transparent_.begin(), transparent_.end(),
                  [](const Item& a, const Item& b) { return a.depth > b.depth; });
        gl.Enable(GL_BLEND);
        // Alpha uses its own factors so the picture stays opaque. A surface with alpha 0.4 over a
        // pixel of alpha 1 gives 0.4 + 1 * 0.6 = 1, where the colour factors would give 0.76.
        gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Without depth writes, one see-through surface cannot cut holes in another; the solid
        // scene still hides them both.
        gl.DepthMask(GL_FALSE);
        for (const Item& it : transparent_)
            DrawVisual(world, *it.visual, view);
        gl.DepthMask(GL_TRUE);
        gl.Disable(GL_BLEND);
    }
    drawCalls_ += particles_.Draw(world, view, light_);
    // Unbinds the last mesh's vertex array, so buffer calls made after the frame cannot alter it.
    gl.BindVertexArray(0);

    // Meshes of removed terrains go after a while; a handle's slot generation tells.
    if (++framesSincePrune_ >= 300) {
        framesSincePrune_ = 0;
        for (auto it = custom_.begin(); it != custom_.end();) {
            // The key is only a slot index, which a new object may take over. Together with the
            // stored generation it names one particular object, and failing to resolve means that
            // object is gone.
            if (!Object::Resolve(Handle{it->first, it->second.generation}))
                it = custom_.erase(it);
            else
                ++it;
        }
    }
}

namespace {

// What hangs under a child object of this name (hats) is drawn on top of the creature's head,
// following it through every pose and step.
constexpr const char* kHeadPoint = "HeadPoint";

// Read from right to left: size the mesh, shift it by the visual's centre, then place it in the
// world. The shift comes after the sizing, so the centre is in the object's units and does not
// grow with v.size.
Mat4 ModelBase(const Visual& v) {
    return v.transform().localToWorldMatrix() * glm::translate(Mat4(1.0f), v.center) * Scale(v.size);
}

// A visual below a creature's head point (a hat) is carried by the posed head, not by the point's
// own resting place: the point stands for where the head is, the rig says where it is now.
bool OnHead(World& world, const Visual& v, Mat4& objectToWorld, CreatureRenderer& creatures) {
    // Looks at the visual's own object and up to three parents, which bounds the cost for each
    // visual.
    int depth = 0;
    for (const Transform* t = &v.transform(); t && depth < 4; t = t->parent(), ++depth) {
        if (t->gameObject().name != kHeadPoint) continue;
        const Transform* owner = t->parent();
        const Visual* creature = owner ? owner->gameObject().GetComponent<Visual>() : nullptr;
        // Without a shown creature model above the point there is no pose to follow, so the matrix
        // is left untouched and the visual stays where its own transform puts it.
        if (!creature || creature->mesh != MeshKind::Model || !creature->enabled()) return false;
        const Mat4 head = creatures.HeadTop(world, *creature);
        // From right to left: the visual's world place, taken into the head point's own space, put
        // at the posed head in model space, then carried into the world by the creature. An offset
        // from the head point thus becomes the same offset from the moving head.
        objectToWorld = ModelBase(*creature) * head * glm::inverse(t->localToWorldMatrix()) * objectToWorld;
        return true;
    }
    return false;
}

}  // namespace

// Sends each visual down one of four paths: water, ground, plain mesh or creature. Whichever path
// is taken must leave current_ and cullOn_ true to the GL state, as the next visual relies on
// them.
void SceneRenderer::DrawVisual(World& world, const Visual& v, const ViewSetup&) {
    Mat4 objectToWorld = v.transform().localToWorldMatrix();
    // Creature models are left out because they are what carries others; the result is ignored, as
    // the matrix is already right when no head point is found.
    if (v.mesh != MeshKind::Model) OnHead(world, v, objectToWorld, creatures_);
    const Mat4 base = objectToWorld * glm::translate(Mat4(1.0f), v.center) * Scale(v.size);
    if (v.mesh == MeshKind::Water) {
        // The surface may be seen from below as well, so its back faces have to be kept.
        if (cullOn_) gl.Disable(GL_CULL_FACE);
        cullOn_ = false;
        water_.Draw(v, base, WaterMeshFor(v), lastView_.projection * lastView_.view, light_, skyLook_,
                    sky_.noiseTexture(), lamps_);
        current_ = nullptr;
        ++drawCalls_;
        return;
    }
    if (v.mesh == MeshKind::Terrain) {
        DrawGround(world, v, base);
        return;
    }
    if (v.mesh != MeshKind::Model) {
        DrawMesh(v.mesh, v, base, v.color, false, 0);
        return;
    }
    if (!cullOn_) {
        gl.Enable(GL_CULL_FACE);
        cullOn_ = true;
    }
    // The creature renderer uses its own programs, so the remembered one is dropped when it has
    // drawn. A false result counts no draw call and leaves the state as it was.
    if (creatures_.Draw(world, v, base, masks_.data())) {
        current_ = nullptr;
        ++drawCalls_;
    }
}

// Fetches the cached ground, keeps the chunks in view, and draws them in up to four groups: lit or
// not, tracked or not. The mesh is shared by all chunks; each is a range of it.
void SceneRenderer::DrawGround(World& world, const Visual& v, const Mat4& base) {
    const Cached& ground = GroundFor(world, v);
    // Only the chunks in view, nearest first: what a near rise hides then costs nothing.
    const Mat4 toClip = viewProj_ * base;
    const float scale = LargestScale(base);
    chunksInView_.clear();
    bool anyLit = false;
    for (const GroundChunks::Chunk& c : ground.chunks) {
        if (!Frustum::Sees(toClip, c.lo, c.hi)) continue;
        const Vec3 centre(base * Vec4((c.lo + c.hi) * 0.5f, 1.0f));
        const Vec3 d = centre - lastView_.position;
        // Half the box's diagonal is the radius of a sphere round it. A chunk of 10 by 2 by 10 has
        // a diagonal of about 14.3 and so a radius of 7.1, before scaling.
        const bool lit =
            lamps_.count() > 0 && lamps_.Reaches(centre, glm::length(c.hi - c.lo) * 0.5f * scale);
        anyLit = anyLit || lit;
        chunksInView_.push_back({&c, glm::dot(d, d), lit});
    }
    std::sort(chunksInView_.begin(), chunksInView_.end(),
              [](const ChunkInView& a, const ChunkInView& b) { return a.depth < b.depth; });
    // One program at a time: the plain ground, then the trodden chunks with their tracks' lookup.
    const auto pass = [&](bool lit) {
        for (const bool tracked : {false, true}) {
            bool ready = false;
            for (const ChunkInView& c : chunksInView_) {
                // The lit pass skips chunks no lamp reaches, while the other pass draws all of
                // them. That second pass is what fills the lit chunks outside the lamps'
                // rectangle.
                if (c.chunk->tracked != tracked || (lit && !c.lit)) continue;
                if (!ready) {
                    // DrawMesh reads these two flags to choose the ground's program. For terrain
                    // it sets the uniforms and returns without drawing, leaving current_ on that
                    // program, which is why uGroundRect can be set through it. This runs once per
                    // group, and not at all for an empty one.
                    groundLit_ = lit;
                    groundTracked_ = tracked;
                    DrawMesh(v.mesh, v, base, v.color, false, 0);
                    const glm::vec4& r = ground.groundRect;
                    gl.Uniform4f(current_->uGroundRect, r.x, r.y, r.z, r.w);
                    if (tracked) ground.tracks.Bind(1);
                    ready = true;
                }
                ground.mesh.DrawRange(c.chunk->first, c.chunk->count);
                ++drawCalls_;
            }
        }
    };
    // Lamps light a small part of a large ground: only the pixels round them take the lit
    // programs; the rest, drawn after, are refused at once by the depths already there.
    glm::ivec4 rect;
    // The rectangle is worked out only when some visible chunk is reached. If the lamps turn out
    // to be off screen, a single ordinary pass is enough.
    if (anyLit && lamps_.ScreenRect(viewProj_, width_, height_, rect))
        PointLights::DrawSplit(rect, pass);
    else
        pass(false);
    // DrawMesh starts from groundLit_ for other meshes too and keeps it when there are no lamps,
    // so a flag left set would give them the lamp program.
    groundLit_ = groundTracked_ = false;
}

// Lays a soft dark quad under each creature that casts a shadow. It runs after the ground, to
// blend over it, and before the see-through visuals. Program, texture and most uniforms are set
// once; per creature just the matrices and the colour change.
void SceneRenderer::DrawShadows(World& world) {
    if (shadows_.empty()) return;
    gl.Enable(GL_BLEND);
    gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl.DepthMask(GL_FALSE);
    if (cullOn_) {
        gl.Disable(GL_CULL_FACE);
        cullOn_ = false;
    }
    // The patterned program doubles as the blob shader: the blob texture takes the mask's place
    // and blends from the dark colour to a second colour of zero alpha. Unlit makes the light and
    // the lamps drop out.
    LitProgram& p = patterned_[0];
    if (current_ != &p) {
        p.program.Use();
        current_ = &p;
    }
    gl.BindTexture(GL_TEXTURE_2D, blob_);
    gl.Uniform1f(p.uPatternScale, 1.0f);
    gl.Uniform2f(p.uUvOffset, 0, 0);
    gl.Uniform1f(p.uWave, 0);
    gl.Uniform1f(p.uTwoSided, 1);
    gl.Uniform1f(p.uUnlit, 1);
    gl.Uniform4f(p.uFlash, 0, 0, 0, 0);
    gl.Uniform4f(p.uColor2, 0, 0, 0, 0);
    const Terrain* ground = Terrain::activeTerrain(world);
    const glm::mat3 up(1.0f);  // unlit: the normal matrix goes unused
    for (const Visual* v : shadows_) {
        const Vec3 toEye = v->transform().position() - lastView_.position;
        if (glm::dot(toEye, toEye) > kShadowDistance * kShadowDistance) continue;
        const ModelProportions& q = v->proportions;
        // An ellipse about the body's footprint; a lying body spreads wider.
        const bool lying = v->pose == "dead";
        // Sizes follow the body. With a width of 0.5 and legs 0.1 thick, the default case gives
        // max(0.9, 0.4) = 0.9; lying down with legs 0.5 long adds 0.8, making 1.7.
        float wide = 0, longer = 0;
        switch (v->model) {
            case ModelKind::Snake:
                wide = q.bodyWidth * 4;
                longer = q.bodyLength * 1.1f;
                break;
            case ModelKind::Butterfly:
                wide = longer = q.bodyLength * 1.5f;
                break;
            default:
                wide = std::max(q.bodyWidth * 1.8f, q.legThickness * 4) + (lying ? q.legLength * 1.6f : 0.0f);
                longer = q.bodyLength * 1.35f + q.headSize;
                break;
        }
        const Transform& t = v->transform();
        const Vec3 scale = t.lossyScale() * v->size;
        Vec3 at = t.position();
        Vec3 normal(0, 1, 0);
        float alpha = v->color.a * 0.45f;
        if (ground) {
            // A body well above the ground (in a leap, a bird in flight) casts its blob down onto
            // it, fainter the higher it is; a body on its feet keeps the blob there.
            const float below = ground->SampleHeight(at) + ground->transform().position().y;
            const float lift = at.y - below;
            if (lift > 0.5f) {
                // Dropping the blob to the ground also makes the slope test below pass, so it
                // tilts there too. Strength falls with height: a lift of 4 halves it, and from 6
                // upwards it stays at a quarter.
                at.y = below;
                alpha *= std::clamp(1.0f - lift / 8.0f, 0.25f, 1.0f);
            }
            // On a slope it lies along the ground instead of half sinking into it.
            if (std::abs(at.y - below) < 0.5f) normal = ground->SampleNormal(at);
        }
        // Raised a little along the normal, since a quad lying exactly in the ground would flicker
        // against its depths.
        at += normal * 0.04f;
        // Half the diagonal of the quad covers it at any turn, so a blob is skipped only when none
        // of it can show.
        if (!creatures_.InView(at, 0.5f * std::hypot(wide * scale.x, longer * scale.z))) continue;
        const float yaw = std::atan2(t.forward().x, t.forward().z);
        // From right to left: size the quad, lay it down so that its second axis points forward,
        // turn it to the creature's heading, tilt it onto the slope, and move it into place.
        // Turning before tilting keeps the heading measured about the upright axis.
        const Mat4 m = glm::translate(Mat4(1.0f), at) * glm::mat4_cast(glm::rotation(Vec3(0, 1, 0), normal)) *
                       glm::rotate(Mat4(1.0f), yaw, Vec3(0, 1, 0)) *
                       glm::rotate(Mat4(1.0f), math::kPi / 2, Vec3(1, 0, 0)) *
                       Scale(Vec3(wide * scale.x, longer * scale.z, 1));
        gl.UniformMatrix4fv(p.uModel, 1, GL_FALSE, &m[0][0]);
        gl.UniformMatrix3fv(p.uNormalMat, 1, GL_FALSE, &up[0][0]);
        gl.Uniform4f(p.uColor, 0.05f, 0.06f, 0.04f, alpha);
        primitives_[static_cast<size_t>(MeshKind::Quad)].Draw();
        ++drawCalls_;
    }
    // Writes go back on here; left off, the next things drawn would leave no depth behind.
    gl.DepthMask(GL_TRUE);
    gl.Disable(GL_BLEND);
}

// Picks the cheapest program that can draw the mesh, sets its per-object values and draws the
// shared primitive. Terrain is the exception: it stops after the uniforms. Passing `detail` leaves
// the pattern off, and `flash` from 0 to 1 blends towards red.
void SceneRenderer::DrawMesh(MeshKind kind, const Visual& v, const Mat4& model, const Color& color,
                             bool detail, float flash) {
    const bool flat = IsFlat(kind);
    // Flat meshes want culling off and the others want it on, so the two being equal means the
    // switch stands wrong.
    if (flat == cullOn_) {
        if (flat)
            gl.Disable(GL_CULL_FACE);
        else
            gl.Enable(GL_CULL_FACE);
        cullOn_ = !flat;
    }
    // The ground always samples its mask (its noise frays the tracks); None's mask is blank.
    const bool ground = kind == MeshKind::Terrain;
    const bool patterned = ground || (!detail && v.pattern != TexturePattern::None);
    // Only what a lamp reaches pays for the lamps. Meshes are about a unit across (a plane
    // ten) times their scale.
    bool lit = groundLit_;
    if (!ground && lamps_.count() > 0) {
        // The factors are bounding radii. A plane ten units wide has a half diagonal of 5 * 1.414,
        // about 7.1; a unit cube's is 0.87, so 1.2 leaves room. The sphere sits at the matrix's
        // translation.
        lit = lamps_.Reaches(Vec3(model[3]), LargestScale(model) * (flat ? 7.1f : 1.2f));
    }
    auto& pair = ground ? (groundTracked_ ? trodden_ : ground_) : patterned ? patterned_ : plain_;
    LitProgram& p = pair[lit ? 1 : 0];
    if (&p != current_) {
        p.program.Use();
        current_ = &p;
    }
    gl.UniformMatrix4fv(p.uModel, 1, GL_FALSE, &model[0][0]);
    // Under uneven scaling the model matrix would tilt normals off the surface; the inverse
    // transpose keeps them at right angles to it.
    const glm::mat3 normalMat = glm::transpose(glm::inverse(glm::mat3(model)));
    gl.UniformMatrix3fv(p.uNormalMat, 1, GL_FALSE, &normalMat[0][0]);
    gl.Uniform4f(p.uColor, color.r, color.g, color.b, color.a);
    if (patterned) {
        gl.BindTexture(GL_TEXTURE_2D, masks_[static_cast<size_t>(v.pattern)]);
        // The second colour takes the first one's alpha, so a pattern does not make parts of a
        // fading object more solid than the rest.
        gl.Uniform4f(p.uColor2, v.secondColor.r, v.secondColor.g, v.secondColor.b, color.a);
        gl.Uniform1f(p.uPatternScale, v.patternScale);
        gl.Uniform2f(p.uUvOffset, v.textureOffset.x, v.textureOffset.y);
    }
    gl.Uniform1f(p.uWave, kind == MeshKind::Water ? v.waveHeight : 0.0f);
    gl.Uniform1f(p.uTwoSided, flat ? 1.0f : 0.0f);
    gl.Uniform1f(p.uUnlit, v.unlit ? 1.0f : 0.0f);
    gl.Uniform4f(p.uFlash, 1.0f, 0.15f, 0.1f, flash);
    if (ground) {
        // The shader reads only the middle component, the water's height; the ones are filler.
        gl.Uniform3f(p.uGround, 1, waterLevel_, 1);
        gl.Uniform4f(p.uWaterRect, waterRect_.x, waterRect_.y, waterRect_.z, waterRect_.w);
        gl.Uniform1f(p.uShaped, shaped_ ? 1.0f : 0.0f);
        if (shaped_) gl.Uniform4fv(p.uShore, kShoreSamples / 4, shore_.data());
        return;  // the caller draws its own mesh
    }
    primitives_[static_cast<size_t>(kind)].Draw();
    ++drawCalls_;
}

// Derives the light and the sky look that the other renderers share from the same settings and
// light that Draw reads. Both are reset first, so nothing from an earlier scene lingers.
void SceneRenderer::PrepareSky(World& world, const ViewSetup& view) {
    // A scene without settings gets the settings' construction values.
    const SkyLook plain;
    light_ = SceneLight{};
    skyLook_ = plain;
    if (const RenderSettings* s = RenderSettings::Find(world)) {
        skyLook_.zenith = Vec3(s->skyColor.r, s->skyColor.g, s->skyColor.b);
        skyLook_.horizon = Vec3(s->fogColor.r, s->fogColor.g, s->fogColor.b);
        skyLook_.cloudCover = s->cloudCover;
        light_.ambient = Vec3(s->ambientLight.r, s->ambientLight.g, s->ambientLight.b);
        light_.fogDensity = s->fog ? s->fogDensity : 0.0f;
    } else {
        // Must match the fallback density in Draw, or the batches and particles would fade at a
        // different rate from the solid visuals.
        light_.fogDensity = 0.006f;
    }
    skyLook_.time = static_cast<float>(world.time.time);
    if (const Light* l = Light::Main(world)) {
        light_.lightDir = l->direction();
        light_.lightColor = Vec3(l->color.r, l->color.g, l->color.b) * l->intensity;
    }
    // The light's direction points away from the sun, so it is reversed here, after the light has
    // been read.
    skyLook_.toSun = -light_.lightDir;
    skyLook_.sunColor = light_.lightColor;
    // Fog and horizon share one colour, so distant things melt into the sky's edge.
    light_.fogColor = skyLook_.horizon;
    light_.eye = view.position;
}

// Water without a shore uses the shared square; a shaped pool gets a mesh of its own, built at the
// first draw and reused until something about it changes.
const GpuMesh& SceneRenderer::WaterMeshFor(const Visual& v) {
    if (v.shore.empty()) return primitives_[static_cast<size_t>(MeshKind::Water)];
    Cached& c = custom_[v.handle().index];
    // The number of radii is mixed into the version, so a shore that gains or loses one is
    // rebuilt.
    const uint64_t version = v.geometryVersion() * 1000003u + v.shore.size();
    // The generation is compared because slots are reused: a new visual in an old slot must not
    // inherit the earlier mesh. An empty mesh marks an entry made just now.
    if (c.generation != v.handle().generation || c.mesh.empty() || c.version != version) {
        c.generation = v.handle().generation;
        c.version = version;
        Shore rim;  // in the mesh's own units
        // Radii are held in half sides of the ten-unit square and scaled back when the pool is
        // built: 4 becomes 0.8 and then 4 again. Negative ones are taken as zero.
        for (float r : v.shore)
            rim.radii.push_back(std::max(r, 0.0f) / 5.0f);
        // Vertices about as close as the square's, so the waves roll the same.
        c.mesh.Upload(MeshBuilder::Pool([&rim](float a) { return rim.Radius(a) * 5.0f; }, 96, 12));
    }
    return c.mesh;
}

// Returns the ground's mesh, chunks and track mask, rebuilding all three together when the visual,
// its heights or its place have changed. They have to stay in step, because a chunk's range refers
// to the mesh and its tracked flag to the mask.
SceneRenderer::Cached& SceneRenderer::GroundFor(World&, const Visual& v) {
    Cached& c = custom_[v.handle().index];
    // Folds the visual's version, and below the terrain's height version and resolution, into one
    // number. The different multipliers make it unlikely that a change in one cancels a change in
    // another.
    uint64_t version = v.geometryVersion() * 1000003u + 1;
    const Terrain* terrain = v.GetComponent<Terrain>();
    if (terrain)
        version += terrain->heightsVersion() * 7919u + static_cast<uint64_t>(terrain->resolution) * 31u;
    // One sample cannot span a cell and a cell size of zero has no extent, so such a terrain is
    // passed over in favour of the visual's own height function.
    const bool fromTerrain = terrain && terrain->resolution >= 2 && terrain->cellSize > 0;
    // The square the ground covers, for its tracks: origin x, z, 1 / extent and base height.
    const Vec3 origin = v.transform().position();
    // The lower bound keeps 1 / extent finite for a ground with no size given.
    const float extent =
        fromTerrain ? terrain->size() : std::max({v.terrainExtent.x, v.terrainExtent.y, 1e-3f});
    const glm::vec4 rect(origin.x, origin.z, 1.0f / extent, origin.y);
    // The place is part of the test because the tracks are laid out from the ground's origin, and
    // the shader finds them through groundRect; a ground that moves needs its mask built anew.
    if (c.generation != v.handle().generation || c.mesh.empty() || c.version != version ||
        c.groundRect != rect) {
        c.generation = v.handle().generation;
        c.version = version;
        c.groundRect = rect;
        // Fine enough for tracks a couple of metres wide on the level's ground.
        constexpr int kTrackTexels = 512;
        std::vector<uint8_t> mask;
        if (!v.tracks.empty())
            mask = TrackMask::Build(v.tracks, v.trackWidth, {origin.x, origin.z}, extent, kTrackTexels);
        // A single zero texel stands for no tracks. In the shader the noise adds at most 0.3,
        // which is where the tracks' smoothstep is still zero, so nothing shows.
        if (mask.empty())
            c.tracks.Upload(1, {0});
        else
            c.tracks.Upload(kTrackTexels, mask);
        // Eight chunks a side; a chunk takes the tracks' lookup when a track comes within what
        // a far mip level of the mask smears it over.
        const auto upload = [&](MeshData mesh) {
            // The split comes before the upload and works on the same data, since the chunks'
            // first and count are later used as ranges of the uploaded mesh.
            c.chunks = GroundChunks::Split(mesh, extent / 8);
            // The margin is 16 texels: on a ground 256 wide a texel covers 0.5, so a track within
            // 8 units marks a chunk that is itself 32 wide.
            GroundChunks::MarkTracks(c.chunks, mask, kTrackTexels, extent, 16 * extent / kTrackTexels);
            c.mesh.Upload(mesh);
        };
        if (fromTerrain) {
            // The physics height field itself, sample for sample, so feet meet the ground.
            const float cell = terrain->cellSize;
            // Rounds to the nearest sample, as a grid position may arrive slightly off. With cells
            // of 0.5, x = 2.9999 gives sample 6, where cutting off the fraction would give 5.
            const auto sample = [terrain, cell](float x, float z) {
                return terrain->HeightAt(static_cast<int>(std::lround(x / cell)),
                                         static_cast<int>(std::lround(z / cell)));
            };
            // One cell fewer than samples: 65 samples a side bound 64 cells.
            upload(MeshBuilder::HeightField(terrain->resolution - 1, Vec2(terrain->size(), terrain->size()),
                                            sample));
            return c;
        }
        // Without a height function the ground is flat at its object's height. The resolution is
        // held to 1 to 512 cells, so a zero still gives a mesh and a huge value cannot exhaust
        // memory.
        std::function<float(float, float)> height =
            v.heightAt ? v.heightAt : [](float, float) { return 0.0f; };
        upload(MeshBuilder::HeightField(std::clamp(v.terrainResolution, 1, 512), v.terrainExtent, height));
    }
    return c;
}

}  // namespace aq
