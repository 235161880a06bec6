/*
 * Keeps a GPU copy of each shape batch and draws the parts in view, with a second shader where
 * lamps reach. Draw walks the world's batches, rebuilds a copy when the batch's identity or
 * version has changed, culls first the whole and then its chunks, and sets matrices per batch.
 * Init must succeed before Draw. Copies live in a cache keyed by object index; those no longer
 * visited are freed by a periodic sweep, and Release frees the rest.
 */
#include "render/BatchPass.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "platform/engine/GameObject.h"
#include "platform/engine/MeshBatch.h"
#include "platform/engine/World.h"
#include "render/BatchGeometry.h"
#include "render/Frustum.h"
#include "render/GlFunctions.h"

namespace aq {
namespace {

// Compiled twice, with and without LAMPS. Sway is added after the model matrix, so it is in world
// units, and the phase depends on world x and z, so neighbouring plants do not move in unison. The
// fog factor falls with squared distance: at density times distance equal to 1, about 37% of the
// lit colour remains.
const char* kBatchVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aSway;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMat;
uniform float uTime;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uEye;
uniform float uFogDensity;
uniform vec3 uFogColor;
out vec3 vColor;
#ifdef LAMPS
out vec3 vBase;
out vec3 vWorld;
out vec3 vNormal;
#endif
// Drawn twice where lamps reach: both passes must land on the same depths.
invariant gl_Position;
void main() {
    vec4 w = uModel * vec4(aPosition, 1.0);
    if (aSway > 0.0) {
        float phase = uTime * 1.4 + w.x * 0.35 + w.z * 0.27;
        w.xz += aSway * vec2(sin(phase), cos(phase * 0.8) * 0.6);
    }
    vec3 n = normalize(uNormalMat * aNormal);
    // Light wraps a little round the shapes, so the shaded side of a tree is not flat black.
    float diffuse = max(dot(n, -uLightDir) * 0.8 + 0.2, 0.0);
    vec3 lit = aColor.rgb * (uAmbient + uLightColor * diffuse);
    float d = uFogDensity * length(w.xyz - uEye);
    float fog = exp(-d * d);
    vColor = mix(uFogColor, lit, fog);
#ifdef LAMPS
    // The lamps add to the fogged colour what the fog leaves of them.
    vBase = aColor.rgb * fog;
    vWorld = w.xyz;
    vNormal = n;
#endif
    gl_Position = uViewProj * w;
}
)";

// Positions are highp because mediump would be too coarse for world coordinates. The output is
// opaque, so the vertex alpha is not used.
const char* kBatchFragment = R"(#version 300 es
precision mediump float;
in vec3 vColor;
#ifdef LAMPS
in vec3 vBase;
in highp vec3 vWorld;
in vec3 vNormal;
#endif
out vec4 fragColor;
void main() {
    vec3 c = vColor;
#ifdef LAMPS
    c += vBase * PointLight(vec4(vWorld, 1.0), normalize(vNormal));
#endif
    fragColor = vec4(c, 1.0);
}
)";

}  // namespace

bool BatchPass::Program::Build(bool lamps, std::string* error) {
    // LAMPS must be set in both stages together, since it adds outputs to one and the matching
    // inputs to the other.
    const std::string vertex = lamps ? ShaderProgram::WithDefine(kBatchVertex, "LAMPS") : kBatchVertex;
    if (!program.Build(vertex.c_str(), PointLights::Into(kBatchFragment, lamps).c_str(),
                       {{0, "aPosition"}, {1, "aNormal"}, {2, "aColor"}, {3, "aSway"}}, error))
        return false;
    uModel = program.Uniform("uModel");
    uViewProj = program.Uniform("uViewProj");
    uNormalMat = program.Uniform("uNormalMat");
    uTime = program.Uniform("uTime");
    uLightDir = program.Uniform("uLightDir");
    uLightColor = program.Uniform("uLightColor");
    uAmbient = program.Uniform("uAmbient");
    uEye = program.Uniform("uEye");
    uFogDensity = program.Uniform("uFogDensity");
    uFogColor = program.Uniform("uFogColor");
    lights.Find(program.id());
    return true;
}

bool BatchPass::Init(std::string* error) {
    // Slot 0 is plain and slot 1 lit by lamps; Draw indexes by that order.
    return programs_[0].Build(false, error) && programs_[1].Build(true, error);
}

void BatchPass::Free(Cached& c) {
    if (c.vao && gl.DeleteVertexArrays) {
        gl.DeleteVertexArrays(1, &c.vao);
        gl.DeleteBuffers(1, &c.vbo);
        gl.DeleteBuffers(1, &c.ibo);
    }
    // Zeroed names make a second Free harmless and tell Upload to create new objects.
    c.vao = c.vbo = c.ibo = 0;
    c.count = 0;
}

void BatchPass::Release() {
    for (auto& [index, c] : cache_)
        Free(c);
    cache_.clear();
    for (Program& p : programs_)
        p.program.Release();
}

void BatchPass::Upload(Cached& c, BatchMesh mesh) {
    // Parts about as large as a glade: far smaller than a wood, far more than a draw's cost.
    constexpr float kPart = 20;
    // Must run before the buffers are filled: Draw uses each chunk's first and count as a range in
    // the uploaded index list.
    c.chunks = GroundChunks::Split(mesh.vertices, mesh.indices, kPart);
    // A changed batch refills the objects it already has, so no GL names leak on a rebuild.
    if (!c.vao) {
        gl.GenVertexArrays(1, &c.vao);
        gl.GenBuffers(1, &c.vbo);
        gl.GenBuffers(1, &c.ibo);
    }
    // The vertex array records the attribute pointers and the index buffer binding. It is bound
    // before both and unbound last, so later index buffer binds elsewhere cannot alter it.
    gl.BindVertexArray(c.vao);
    gl.BindBuffer(GL_ARRAY_BUFFER, c.vbo);
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(BatchVertex)),
                  mesh.vertices.data(), GL_STATIC_DRAW);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, c.ibo);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                  mesh.indices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(BatchVertex));
    gl.EnableVertexAttribArray(0);
    gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                           reinterpret_cast<void*>(offsetof(BatchVertex, position)));
    gl.EnableVertexAttribArray(1);
    gl.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                           reinterpret_cast<void*>(offsetof(BatchVertex, normal)));
    gl.EnableVertexAttribArray(2);
    // GL_TRUE maps bytes 0 to 255 onto 0 to 1 for the shader.
    gl.VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                           reinterpret_cast<void*>(offsetof(BatchVertex, color)));
    gl.EnableVertexAttribArray(3);
    gl.VertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride,
                           reinterpret_cast<void*>(offsetof(BatchVertex, sway)));
    gl.BindVertexArray(0);
    // A mesh without indices is stored with count 0 and a live vertex array, so Draw skips it and
    // does not merge it again each frame.
    c.count = static_cast<int>(mesh.indices.size());
    c.lo = mesh.boundsMin;
    c.hi = mesh.boundsMax;
}

int BatchPass::Draw(World& world, const Mat4& viewProj, const SceneLight& light, float time,
                    const PointLights& lamps, int width, int height) {
    int draws = 0;
    // Camera, light and time may differ from the last call, so both programs need their shared
    // uniforms again.
    for (Program& p : programs_)
        p.ready = false;
    const Program* bound = nullptr;
    // Uniform values stay with their program, so switching back and forth between the two sets the
    // shared ones once per Draw. bound saves repeated binds of the same program.
    const auto use = [&](Program& p) {
        if (&p == bound) return;
        bound = &p;
        p.program.Use();
        if (p.ready) return;
        p.ready = true;
        gl.UniformMatrix4fv(p.uViewProj, 1, GL_FALSE, &viewProj[0][0]);
        gl.Uniform1f(p.uTime, time);
        gl.Uniform3f(p.uLightDir, light.lightDir.x, light.lightDir.y, light.lightDir.z);
        gl.Uniform3f(p.uLightColor, light.lightColor.x, light.lightColor.y, light.lightColor.z);
        gl.Uniform3f(p.uAmbient, light.ambient.x, light.ambient.y, light.ambient.z);
        gl.Uniform3f(p.uEye, light.eye.x, light.eye.y, light.eye.z);
        gl.Uniform1f(p.uFogDensity, light.fogDensity);
        gl.Uniform3f(p.uFogColor, light.fogColor.x, light.fogColor.y, light.fogColor.z);
        lamps.Upload(p.lights);
    };
    glm::ivec4 rect(0);
    // rect holds meaningful values only when this is true, and is used only then.
    const bool lampsInView = lamps.count() > 0 && lamps.ScreenRect(viewProj, width, height, rect);
    for (MeshBatch* b : world.FindObjectsOfType<MeshBatch>()) {
        if (!b->enabled() || b->shapes.empty()) continue;
        Cached& c = cache_[b->handle().index];
        // Reset before the view tests, so a batch behind the camera keeps its mesh. A disabled or
        // empty batch does not get here and ages out.
        c.unseenFrames = 0;
        // An object index can be used again by another object; the generation tells the two apart,
        // and the version catches edits to the same batch.
        if (c.generation != b->handle().generation || c.version != b->version() || !c.vao) {
            c.generation = b->handle().generation;
            c.version = b->version();
            Upload(c, BatchGeometry::Merge(b->shapes));
        }
        if (!c.count) continue;
        const Mat4 model = b->transform().localToWorldMatrix();
        // Bounds are in the batch's own space, so testing them against this combined matrix avoids
        // transforming them to the world.
        const Mat4 toClip = viewProj * model;
        if (!Frustum::Sees(toClip, c.lo, c.hi)) continue;
        // Leaves swaying in the wind move a little past their resting bounds.
        const Vec3 sway(1.0f);
        // Points into c.chunks, which Upload replaces, so it is refilled for each batch after any
        // upload and must not be read later.
        inView_.clear();
        for (const GroundChunks::Chunk& part : c.chunks)
            if (Frustum::Sees(toClip, part.lo - sway, part.hi + sway)) inView_.push_back(&part);
        if (inView_.empty()) continue;
        // Set once something is about to be drawn; with no batch in view the culling state is left
        // as it was.
        if (!draws) gl.Enable(GL_CULL_FACE);
        const glm::mat3 normalMat = glm::transpose(glm::inverse(glm::mat3(model)));
        // The longest axis gives a sphere that surely encloses the scaled box: a scale of (1, 3,
        // 2) multiplies the radius by 3.
        const float scale =
            std::max({glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2]))});
        // Draws the chunks in view with one of the two programs. It can run twice for a batch, so
        // it sets the model uniforms on each run.
        const auto draw = [&](bool lit) {
            Program& p = programs_[lit ? 1 : 0];
            use(p);
            gl.UniformMatrix4fv(p.uModel, 1, GL_FALSE, &model[0][0]);
            gl.UniformMatrix3fv(p.uNormalMat, 1, GL_FALSE, &normalMat[0][0]);
            gl.BindVertexArray(c.vao);
            for (const GroundChunks::Chunk* part : inView_) {
                const Vec3 middle(model * Vec4((part->lo + part->hi) * 0.5f, 1.0f));
                // Chunks that no lamp reaches are left out of the lit pass alone; the plain pass
                // still draws them.
                if (lit && !lamps.Reaches(middle, glm::length(part->hi - part->lo) * 0.5f * scale)) continue;
                // The last argument is a byte offset into the bound index buffer: first 300 at 4
                // bytes each is 1200.
                gl.DrawElements(
                    GL_TRIANGLES, static_cast<GLsizei>(part->count), GL_UNSIGNED_INT,
                    reinterpret_cast<const void*>(static_cast<uintptr_t>(part->first) * sizeof(uint32_t)));
                ++draws;
            }
        };
        // A wood is large and a lamp small: the lit program only inside the lamps' rectangle,
        // the rest drawn after it refused by the depths already there.
        const Vec3 centre(model * Vec4((c.lo + c.hi) * 0.5f, 1.0f));
        if (lampsInView && lamps.Reaches(centre, glm::length(c.hi - c.lo) * 0.5f * scale))
            PointLights::DrawSplit(rect, draw);
        else
            draw(false);
    }
    // Meshes of batches gone from the scene are freed after a while.
    if (++framesSincePrune_ >= 300) {
        framesSincePrune_ = 0;
        for (auto it = cache_.begin(); it != cache_.end();) {
            // Draw zeroes the counter of visited entries, so one in use reaches 1 here and stays.
            // One last visited at call 10 reaches 1 at call 300 and 2 at call 600, when it is
            // freed.
            if (++it->second.unseenFrames > 1) {
                Free(it->second);
                // erase gives the next entry; advancing the erased iterator would be invalid.
                it = cache_.erase(it);
            } else {
                ++it;
            }
        }
    }
    return draws;
}

}  // namespace aq
