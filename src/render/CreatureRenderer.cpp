/*
 * Draws creatures as skinned meshes, building each distinct body shape once and keeping a small
 * animation record per creature. Begin must run first each frame: it loads the scene's uniforms
 * into the four shader programs and derives the culling planes and pixel scale that Draw reads.
 * Draw and HeadTop both go through Posed, which works out a creature's bone matrices on the first
 * call in a frame and hands the same ones back after that. Draw then culls by a bounding sphere,
 * picks the near or far mesh and one of the programs, and issues a single draw call.
 */
#include "render/CreatureRenderer.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Visual.h"
#include "platform/engine/World.h"
#include "render/CreatureAnimation.h"

namespace aq {
namespace {

// Skinned by up to two bone matrices a vertex, lit and fogged per vertex like the rest of the
// scene. The bone matrices map the rest pose to the posed one in the model's space.
const char* kSkinVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec2 aBones;
layout(location = 4) in vec2 aWeights;
layout(location = 5) in float aPaint;
uniform mat4 uBones[32];
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMat;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCamPos;
uniform float uFogDensity;
uniform float uUnlit;
out vec3 vLight;
out float vFog;
out vec2 vUv;
out float vPaint;
out vec4 vWorld;
out vec3 vNormal;
void main() {
    mat4 skin = uBones[int(aBones.x)] * aWeights.x + uBones[int(aBones.y)] * aWeights.y;
    vec4 w = uModel * (skin * vec4(aPosition, 1.0));
    vec3 wn = normalize(uNormalMat * (mat3(skin) * aNormal));
    // A little light wraps past the terminator, so the shadowed flank keeps its shape.
    float diffuse = max(dot(wn, -uLightDir) * 0.8 + 0.2, 0.0);
    vLight = mix(uAmbient + uLightColor * diffuse, vec3(1.0), uUnlit);
    vWorld = vec4(w.xyz, 1.0 - uUnlit);
    vNormal = wn;
    float d = uFogDensity * length(w.xyz - uCamPos);
    vFog = exp(-d * d);
    vUv = aUv;
    vPaint = aPaint;
    gl_Position = uViewProj * w;
}
)";

// The paint number is cut at the halfway points between the SkinPaint values: 0 is coat, 1 detail,
// 2 ivory, and 3 falls through to the coat at 0.55 brightness. The flash is mixed in after
// lighting but before fog, so a distant flash still fades into the fog.
const char* kSkinFragment = R"(#version 300 es
precision mediump float;
in vec3 vLight;
in float vFog;
in vec2 vUv;
in float vPaint;
in highp vec4 vWorld;
in vec3 vNormal;
uniform vec4 uColor;
uniform vec4 uColor2;
uniform vec4 uDetail;
uniform vec4 uIvory;
uniform sampler2D uMask;
uniform float uPatternScale;
uniform vec3 uFogColor;
uniform vec4 uFlash;
out vec4 fragColor;
void main() {
#ifdef PATTERN
    vec4 coat = mix(uColor, uColor2, texture(uMask, vUv * uPatternScale).r);
#else
    vec4 coat = uColor;
#endif
    vec4 base = vPaint < 0.5 ? coat : (vPaint < 1.5 ? uDetail : (vPaint < 2.5 ? uIvory : coat * 0.55));
    vec3 lit = mix(base.rgb * (vLight + PointLight(vWorld, normalize(vNormal))), uFlash.rgb, uFlash.a);
    fragColor = vec4(mix(uFogColor, lit, vFog), uColor.a);
}
)";

// The kind in the first byte and the raw bytes of the proportions after it, so two creatures share
// a shape only when their proportions match bit for bit.
std::string KeyOf(ModelKind kind, const ModelProportions& p) {
    std::string key(sizeof p + 1, '\0');
    key[0] = static_cast<char>(kind);
    std::memcpy(key.data() + 1, &p, sizeof p);
    return key;
}

}  // namespace

// The attribute slots here must agree with the ones Mesh::Upload fills.
bool CreatureRenderer::Program::Build(const std::string& fragment, bool lamps, std::string* error) {
    if (!program.Build(
            kSkinVertex, PointLights::Into(fragment.c_str(), lamps).c_str(),
            {{0, "aPosition"}, {1, "aNormal"}, {2, "aUv"}, {3, "aBones"}, {4, "aWeights"}, {5, "aPaint"}},
            error))
        return false;
    uModel = program.Uniform("uModel");
    uViewProj = program.Uniform("uViewProj");
    uNormalMat = program.Uniform("uNormalMat");
    uBones = program.Uniform("uBones");
    uLightDir = program.Uniform("uLightDir");
    uLightColor = program.Uniform("uLightColor");
    uAmbient = program.Uniform("uAmbient");
    uCamPos = program.Uniform("uCamPos");
    uFogDensity = program.Uniform("uFogDensity");
    uFogColor = program.Uniform("uFogColor");
    uColor = program.Uniform("uColor");
    uColor2 = program.Uniform("uColor2");
    uDetail = program.Uniform("uDetail");
    uIvory = program.Uniform("uIvory");
    uMask = program.Uniform("uMask");
    uPatternScale = program.Uniform("uPatternScale");
    uFlash = program.Uniform("uFlash");
    uUnlit = program.Uniform("uUnlit");
    lights.Find(program.id());
    return true;
}

CreatureRenderer::~CreatureRenderer() {
    Release();
}

// Slot 0 of each pair is built without lamp lighting and slot 1 with it; Draw indexes the pairs
// the same way. The first failure stops the loop and leaves the remaining programs unbuilt.
bool CreatureRenderer::Init(std::string* error) {
    for (const bool lamps : {false, true}) {
        const size_t i = lamps ? 1 : 0;
        if (!plain_[i].Build(kSkinFragment, lamps, error)) return false;
        if (!patterned_[i].Build(ShaderProgram::WithDefine(kSkinFragment, "PATTERN"), lamps, error))
            return false;
    }
    return true;
}

// The names are zeroed afterwards, so a second call does nothing. The function pointers are tested
// too, which lets this run when GL was never loaded.
void CreatureRenderer::Mesh::Release() {
    if (vao && gl.DeleteVertexArrays) gl.DeleteVertexArrays(1, &vao);
    if (vbo && gl.DeleteBuffers) gl.DeleteBuffers(1, &vbo);
    if (ibo && gl.DeleteBuffers) gl.DeleteBuffers(1, &ibo);
    vao = vbo = ibo = 0;
}

// The GL names live inside the shapes, so they are deleted before the map is cleared. The tracks
// go as well, because they point into those shapes.
void CreatureRenderer::Release() {
    for (auto& [key, s] : shapes_)
        for (Mesh& mesh : s->meshes)
            mesh.Release();
    shapes_.clear();
    tracks_.clear();
    for (auto* pair : {&plain_, &patterned_})
        for (Program& p : *pair)
            p.program.Release();
}

// Only the address of the lamps is kept, so they must outlive this frame's Draw calls. Uniform
// values stay with their program, which is why all four are filled here and Draw sets only what
// differs by creature.
void CreatureRenderer::Begin(World& world, const Lighting& l, const PointLights& lamps) {
    lamps_ = &lamps;
    for (Program* p : {&plain_[0], &patterned_[0], &plain_[1], &patterned_[1]}) {
        p->program.Use();
        gl.UniformMatrix4fv(p->uViewProj, 1, GL_FALSE, &l.viewProj[0][0]);
        gl.Uniform3f(p->uLightDir, l.lightDir.x, l.lightDir.y, l.lightDir.z);
        gl.Uniform3f(p->uLightColor, l.lightColor.x, l.lightColor.y, l.lightColor.z);
        gl.Uniform3f(p->uAmbient, l.ambient.x, l.ambient.y, l.ambient.z);
        gl.Uniform3f(p->uCamPos, l.camPos.x, l.camPos.y, l.camPos.z);
        gl.Uniform3f(p->uFogColor, l.fogColor.x, l.fogColor.y, l.fogColor.z);
        gl.Uniform1f(p->uFogDensity, l.fogDensity);
        gl.Uniform1i(p->uMask, 0);
        lamps.Upload(p->lights);
    }
    // The view's planes, from the rows of its matrix.
    const Mat4 t = glm::transpose(l.viewProj);
    // After the transpose t[i] is row i of the matrix. A visible point has -w <= x <= w in clip
    // space, so row 3 plus row 0 and row 3 minus row 0 are both non-negative for it; y and z give
    // the other four planes, all facing inwards.
    for (int i = 0; i < 3; ++i) {
        frustum_[static_cast<size_t>(i * 2)] = t[3] + t[i];
        frustum_[static_cast<size_t>(i * 2 + 1)] = t[3] - t[i];
    }
    // With unit normals the plane equation yields a true distance, which InView compares with a
    // radius.
    for (Vec4& plane : frustum_)
        plane /= std::max(glm::length(Vec3(plane)), 1e-6f);
    // A perspective's clip w is the depth ahead of the eye and its y row is the focal length
    // times the view's up; an orthographic view keeps every body near.
    const float depthScale = glm::length(Vec3(t[3]));
    depthRow_ = depthScale > 1e-6f ? t[3] / depthScale : Vec4(0);
    // Clip space is two units tall, hence the half. With a focal length of 1.5 and a view 1000
    // pixels high this is 750, so a radius of 2 at depth 30 covers 50 pixels.
    pixelsPerUnit_ = depthScale > 1e-6f ? glm::length(Vec3(t[1])) / depthScale * l.viewHeight * 0.5f : 0.0f;
    farPixels_ = l.farBodyPixels;
    // Creatures gone from the scene leave their tracks behind after a while.
    if (++framesSincePrune_ >= 300) {
        framesSincePrune_ = 0;
        // The generation is part of the handle, so a track whose index now belongs to another
        // object is dropped too.
        for (auto it = tracks_.begin(); it != tracks_.end();) {
            if (!Object::Resolve(Handle{it->first, it->second.generation}))
                it = tracks_.erase(it);
            else
                ++it;
        }
    }
    (void)world;
}

// Shapes are held by pointer, so the address a track keeps stays good while the map grows. The
// first request for a shape builds and uploads both meshes, so it needs a current GL context.
CreatureRenderer::Shape& CreatureRenderer::ShapeFor(ModelKind kind, const ModelProportions& p) {
    std::unique_ptr<Shape>& slot = shapes_[KeyOf(kind, p)];
    if (slot) return *slot;
    slot = std::make_unique<Shape>();
    Shape& s = *slot;
    s.model = CreatureModel::Build(kind, p);
    // Only the far model's buffers and reach are kept. Both meshes are posed with the near model's
    // bones, which works because the two details share one skeleton.
    const CreatureModel far = CreatureModel::Build(kind, p, ModelDetail::Far);
    s.meshes[0].Upload(s.model);
    s.meshes[1].Upload(far);
    // The larger reach lets one culling sphere serve whichever mesh is drawn.
    s.reach = std::max(s.model.reach, far.reach);
    return s;
}

// Meant for an empty mesh, since the old names are overwritten without being deleted. The vertex
// array is bound first so that it records the index buffer and the attribute layout, and unbound
// last so later bindings can't alter it.
void CreatureRenderer::Mesh::Upload(const CreatureModel& m) {
    gl.GenVertexArrays(1, &vao);
    gl.GenBuffers(1, &vbo);
    gl.GenBuffers(1, &ibo);
    gl.BindVertexArray(vao);
    gl.BindBuffer(GL_ARRAY_BUFFER, vbo);
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.vertices.size() * sizeof(SkinVertex)),
                  m.vertices.data(), GL_STATIC_DRAW);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.indices.size() * sizeof(uint32_t)),
                  m.indices.data(), GL_STATIC_DRAW);
    auto attrib = [](GLuint at, GLint n, GLenum type, size_t offset) {
        gl.EnableVertexAttribArray(at);
        gl.VertexAttribPointer(at, n, type, GL_FALSE, static_cast<GLsizei>(sizeof(SkinVertex)),
                               reinterpret_cast<void*>(offset));
    };
    attrib(0, 3, GL_FLOAT, offsetof(SkinVertex, position));
    attrib(1, 3, GL_FLOAT, offsetof(SkinVertex, normal));
    attrib(2, 2, GL_FLOAT, offsetof(SkinVertex, uv));
    // The bytes are not normalised, so bone 5 reaches the shader as 5.0 and converts back to a
    // whole index.
    attrib(3, SkinVertex::kBones, GL_UNSIGNED_BYTE, offsetof(SkinVertex, bones));
    attrib(4, SkinVertex::kBones, GL_FLOAT, offsetof(SkinVertex, weights));
    attrib(5, 1, GL_FLOAT, offsetof(SkinVertex, paint));
    gl.BindVertexArray(0);
    count = static_cast<GLsizei>(m.indices.size());
}

// Tracks are keyed by index alone, so the generation check below catches an index that has passed
// to a new object.
CreatureRenderer::Track& CreatureRenderer::Posed(World& world, const Visual& v) {
    Track& t = tracks_[v.handle().index];
    const double now = world.time.time;
    const PoseState state = AnimationPose::Read(v);
    const CreaturePose clip = AnimationPose::Clip(state);
    if (t.generation != v.handle().generation || !t.mesh) {
        t = Track{};
        t.generation = v.handle().generation;
        t.clip = t.from = clip;
        // Backdating by a whole blend makes the first blend value 1, so a new creature starts
        // fully in its clip instead of fading into it.
        t.since = t.fromSince = now - kBlend;
    }
    // Changes made to the visual after the first call in a frame show up in the next one.
    if (t.frame == world.time.frameCount) return t;
    t.frame = world.time.frameCount;
    // The same bytewise test as the shape key, which spares a map lookup while the body is
    // unchanged.
    if (!t.mesh || t.kind != v.model || std::memcmp(&t.shape, &v.proportions, sizeof t.shape) != 0) {
        t.kind = v.model;
        t.shape = v.proportions;
        t.mesh = &ShapeFor(t.kind, t.shape);
    }
    // The outgoing clip keeps its own start time, so it plays on while it fades. A further change
    // in mid-blend drops the older of the two clips.
    if (clip != t.clip) {
        t.from = t.clip;
        t.fromSince = t.since;
        t.clip = clip;
        t.since = now;
    }
    ClipInput in;
    in.clip = t.clip;
    // Subtracted as doubles before narrowing, so clip times stay fine-grained however long the
    // world has run.
    in.clipTime = static_cast<float>(now - t.since);
    in.from = t.from;
    in.fromTime = static_cast<float>(now - t.fromSince);
    // Not clamped here: it passes 1 once the clip has run longer than kBlend.
    in.blend = in.clipTime / kBlend;
    in.time = static_cast<float>(now);
    // Each creature keeps its own step so a herd does not march in lockstep.
    const float offset = static_cast<float>(v.handle().index % 97) * 1.37f;
    // The phase is in radians, a full turn per gait cycle: at time 0.5 with speed 2 and scale 1 it
    // is one turn plus the offset. Offsets repeat every 97 indices, so 1 and 98 both get 1.37.
    in.gaitPhase = in.time * v.gaitSpeed * state.gaitScale * 2.0f * math::kPi + offset;
    t.flash = CreatureAnimation::Pose(t.mesh->model, in, t.skin, &t.head);
    return t;
}

// May be called before or after Draw in a frame, with the same result.
Mat4 CreatureRenderer::HeadTop(World& world, const Visual& v) {
    return Posed(world, v).head;
}

// Returns false when nothing was drawn, either for lack of a pose or because the body is out of
// view. The masks are read only for a patterned creature, indexed by its pattern.
bool CreatureRenderer::Draw(World& world, const Visual& v, const Mat4& base, const GLuint* masks) {
    Track& t = Posed(world, v);
    if (!t.mesh || t.skin.empty()) return false;
    // Out of sight when the sphere round the posed root that holds every pose lies outside a plane.
    const Shape& shape = *t.mesh;
    // A skin matrix maps rest to posed space, so the root's rest pivot goes through it before the
    // creature's own transform.
    const Vec3 centre(base * (t.skin[0] * Vec4(shape.model.bones[0].at, 1)));
    // The longest axis is used so the sphere still covers a body stretched unevenly: a reach of
    // 1.5 under scales 1, 2, 1 gives a radius of 3.
    const float scale =
        std::max({glm::length(Vec3(base[0])), glm::length(Vec3(base[1])), glm::length(Vec3(base[2]))});
    const float radius = shape.reach * scale;
    if (!InView(centre, radius)) return false;
    // Small on screen, a body takes its far mesh; it comes back near only a quarter larger, so
    // one walking at the edge does not flicker between the two.
    const float depth = glm::dot(depthRow_, Vec4(centre, 1));
    // A body at or behind the eye, or any body in an orthographic view where depth is 0, gets a
    // huge size and so the near mesh.
    const float pixels = depth > 1e-3f ? radius * pixelsPerUnit_ / depth : 1e9f;
    // With a limit of 40 pixels a near body turns far below 40, and a far one returns at 50; at 45
    // either stays as it is.
    t.far = pixels < farPixels_ * (t.far ? 1.25f : 1.0f);
    const bool patterned = v.pattern != TexturePattern::None;
    // The costlier lamp program is used only when some lamp reaches the sphere.
    const bool lit = lamps_ && lamps_->count() > 0 && lamps_->Reaches(centre, radius);
    Program& p = (patterned ? patterned_ : plain_)[lit ? 1 : 0];
    p.program.Use();
    // The shader's array holds 32 matrices, matching CreatureModel::kMaxBones, so a skeleton must
    // not exceed that.
    gl.UniformMatrix4fv(p.uBones, static_cast<GLsizei>(t.skin.size()), GL_FALSE, &t.skin[0][0][0]);
    gl.UniformMatrix4fv(p.uModel, 1, GL_FALSE, &base[0][0]);
    // The inverse transpose keeps normals perpendicular to the surface under uneven scaling; the
    // shader restores their length.
    const glm::mat3 normalMat = glm::transpose(glm::inverse(glm::mat3(base)));
    gl.UniformMatrix3fv(p.uNormalMat, 1, GL_FALSE, &normalMat[0][0]);
    const float a = v.color.a;
    gl.Uniform4f(p.uColor, v.color.r, v.color.g, v.color.b, a);
    gl.Uniform4f(p.uDetail, v.detailColor.r, v.detailColor.g, v.detailColor.b, a);
    gl.Uniform4f(p.uIvory, 0.88f, 0.84f, 0.72f, a);
    if (patterned) {
        // Binds to whichever texture unit is active, which must be unit 0 because Begin points
        // uMask there.
        gl.BindTexture(GL_TEXTURE_2D, masks[static_cast<size_t>(v.pattern)]);
        gl.Uniform4f(p.uColor2, v.secondColor.r, v.secondColor.g, v.secondColor.b, a);
        gl.Uniform1f(p.uPatternScale, v.patternScale * 0.5f);
    }
    gl.Uniform1f(p.uUnlit, v.unlit ? 1.0f : 0.0f);
    // The alpha is the flash strength: 0 leaves the lit colour alone and 1 replaces it with red.
    gl.Uniform4f(p.uFlash, 1.0f, 0.15f, 0.1f, t.flash);
    const Mesh& mesh = shape.meshes[t.far ? 1 : 0];
    gl.BindVertexArray(mesh.vao);
    gl.DrawElements(GL_TRIANGLES, mesh.count, GL_UNSIGNED_INT, nullptr);
    return true;
}

bool CreatureRenderer::InView(const Vec3& centre, float radius) const {
    for (const Vec4& plane : frustum_)
        if (glm::dot(Vec3(plane), centre) + plane.w < -radius) return false;
    return true;
}

}  // namespace aq
