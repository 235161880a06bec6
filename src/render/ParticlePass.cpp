/*
 * Draws a world's particles and emitter glows as squares that share one soft dot texture. Draw
 * rebuilds the whole vertex list on the CPU at each call: covering particles first, then additive
 * ones, then glows, so one buffer serves two draw calls split at a single index. Init must have
 * made the program, buffer and texture before that, and Release gives them back. The vertex list's
 * capacity doubles as the limit on how many glows fit.
 */
#include "render/ParticlePass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/engine/ParticleEmitter.h"
#include "platform/engine/ParticleField.h"
#include "platform/engine/World.h"
#include "render/SceneRenderer.h"

namespace aq {
namespace {

// Corners arrive already placed in the world, so only the view and projection remain. vFog is 1
// when clear: density 0.02 at 50 units gives exp(-1), about 0.37.
const char* kVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec3 uEye;
uniform float uFogDensity;
out vec2 vUv;
out vec4 vColor;
out float vFog;
void main() {
    vUv = aUv;
    vColor = aColor;
    float d = uFogDensity * length(aPosition - uEye);
    vFog = exp(-d * d);
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// uAdditive is set to 0 or 1, so the outer mix picks one of the two fog rules rather than blending
// them.
const char* kFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
in float vFog;
uniform sampler2D uTex;
uniform vec3 uFogColor;
uniform float uAdditive;
out vec4 fragColor;
void main() {
    vec4 c = texture(uTex, vUv) * vColor;
    // Covering specks take the fog's colour; added light is swallowed by it.
    c.rgb = mix(mix(uFogColor, c.rgb, vFog), c.rgb * vFog, uAdditive);
    fragColor = c;
}
)";

constexpr int kDotSize = 32;

}  // namespace

bool ParticlePass::Init(std::string* error) {
    // Fails before any buffer or texture is made, so none is left behind.
    if (!program_.Build(kVertex, kFragment, {{0, "aPosition"}, {1, "aUv"}, {2, "aColor"}}, error))
        return false;
    uViewProj_ = program_.Uniform("uViewProj");
    uTex_ = program_.Uniform("uTex");
    uEye_ = program_.Uniform("uEye");
    uFogDensity_ = program_.Uniform("uFogDensity");
    uFogColor_ = program_.Uniform("uFogColor");
    uAdditive_ = program_.Uniform("uAdditive");
    gl.GenVertexArrays(1, &vao_);
    gl.GenBuffers(1, &vbo_);
    gl.BindVertexArray(vao_);
    // The attribute pointers record the buffer bound at the time, so this bind must come before
    // them.
    gl.BindBuffer(GL_ARRAY_BUFFER, vbo_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    gl.EnableVertexAttribArray(0);
    gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, x)));
    gl.EnableVertexAttribArray(1);
    gl.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, u)));
    gl.EnableVertexAttribArray(2);
    gl.VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, r)));
    gl.BindVertexArray(0);
    // A round dot: white, solid in the middle, its cover falling off smoothly to nothing at the rim.
    std::vector<uint8_t> dot(static_cast<size_t>(kDotSize * kDotSize * 4));
    for (int y = 0; y < kDotSize; ++y)
        for (int x = 0; x < kDotSize; ++x) {
            // Pixel centres mapped to -1..1: column 0 gives about -0.97 and column 31 about 0.97.
            const float u = (static_cast<float>(x) + 0.5f) / kDotSize * 2 - 1,
                        v = (static_cast<float>(y) + 0.5f) / kDotSize * 2 - 1;
            const float r = std::min(1.0f, std::sqrt(u * u + v * v));
            const float e = r < 0.3f ? 0.0f : (r - 0.3f) / 0.7f;
            // Smoothstep turned round: at r = 0.65, e is 0.5 and so is the cover.
            const float a = 1 - e * e * (3 - 2 * e);
            uint8_t* px = &dot[static_cast<size_t>((y * kDotSize + x) * 4)];
            px[0] = px[1] = px[2] = 255;
            px[3] = static_cast<uint8_t>(std::clamp(a, 0.0f, 1.0f) * 255);
        }
    gl.GenTextures(1, &dot_);
    gl.BindTexture(GL_TEXTURE_2D, dot_);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kDotSize, kDotSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, dot.data());
    // The texture has one level and no mipmaps, so the default minifying filter would leave it
    // incomplete.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    vertices_.reserve((ParticleField::kCapacity + ParticleField::kMaxEmitters) * 6);
    return true;
}

void ParticlePass::Release() {
    // Deleting needs a loaded GL entry point; the ids are zeroed afterwards, so a second call
    // skips it.
    if (vao_ && gl.DeleteVertexArrays) {
        gl.DeleteVertexArrays(1, &vao_);
        gl.DeleteBuffers(1, &vbo_);
        gl.DeleteTextures(1, &dot_);
    }
    vao_ = vbo_ = dot_ = 0;
    program_.Release();
}

// side and along are half extents, so the square reaches that far both ways from its centre.
void ParticlePass::Quad(const Vec3& at, const Vec3& side, const Vec3& along, const Color& c) {
    const auto corner = [&](float sx, float sy, float u, float v) {
        const Vec3 p = at + side * sx + along * sy;
        return Vertex{p.x, p.y, p.z, u, v, c.r, c.g, c.b, c.a};
    };
    const Vertex v00 = corner(-1, -1, 0, 0), v10 = corner(1, -1, 1, 0), v11 = corner(1, 1, 1, 1),
                 v01 = corner(-1, 1, 0, 1);
    vertices_.insert(vertices_.end(), {v00, v10, v11, v00, v11, v01});
}

int ParticlePass::Draw(World& world, const ViewSetup& view, const SceneLight& light) {
    ParticleField& field = world.system<ParticleField>();
    // Something shows this world now: its particles may move.
    field.simulate = true;
    const std::vector<Particle>& particles = field.particles();
    vertices_.clear();
    // The camera's right, up and forward in the world: the rows of the view's turn.
    const Vec3 right(view.view[0][0], view.view[1][0], view.view[2][0]);
    // glm indexes the column first, so fixing the second index reads a row.
    const Vec3 up(view.view[0][1], view.view[1][1], view.view[2][1]);
    const Vec3 forward(view.view[0][2], view.view[1][2], view.view[2][2]);
    const auto add = [&](const Particle& p) {
        const float h = p.size() * 0.5f;
        const Color c = p.color();
        if (p.flat) {
            // An oval on the ground, its length along the way it was left.
            Vec3 way(p.velocity.x, 0, p.velocity.z);
            const float speed = glm::length(way);
            // A speck without sideways motion has no direction; +Z stands in and avoids dividing
            // by zero.
            way = speed > 1e-6f ? way / speed : Vec3(0, 0, 1);
            // A size of 0.2 gives an oval 0.15 wide and 0.25 long.
            Quad(p.position, Vec3(way.z, 0, -way.x) * (h * 0.75f), way * (h * 1.25f), c);
            return;
        }
        if (p.stretch > 0) {
            // Drawn long along its motion as the camera sees it.
            Vec3 v = p.velocity - forward * glm::dot(p.velocity, forward);
            const float speed = glm::length(v);
            // Motion straight along the view has no direction on screen, so it falls through to
            // the round dot.
            if (speed > 1e-3f) {
                v /= speed;
                // speed * stretch is added to the full length: h 0.05, speed 4 and stretch 0.1
                // give a half length of 0.25.
                Quad(p.position, glm::normalize(glm::cross(v, forward)) * h,
                     v * (h + speed * p.stretch * 0.5f), c);
                return;
            }
        }
        Quad(p.position, right * h, up * h, c);
    };
    for (const Particle& p : particles)
        if (!p.additive) add(p);
    // Vertices before this index are blended as cover, those after it as added light.
    const size_t covering = vertices_.size();
    for (const Particle& p : particles)
        if (p.additive) add(p);
    // Glows breathe a little so a light never looks like a pasted disc.
    const float t = static_cast<float>(world.time.time);
    for (const ParticleEmitter* e : field.emitters()) {
        // A glow that would not fit in the capacity is skipped, so the list does not reallocate
        // here.
        if (e->glowSize <= 0 || !e->emitting() || vertices_.size() + 6 > vertices_.capacity()) continue;
        const Vec3 at = e->transform().position();
        // The size varies by 8% each way, and the x position shifts the phase so that lights side
        // by side do not pulse together.
        const float h = e->glowSize * 0.5f * (1 + 0.08f * std::sin(t * 9 + at.x * 3));
        // Brought toward the eye by its size, so the ground it stands on does not cut it.
        Quad(at - forward * h, right * h, up * h, e->glowColor);
    }
    // Leaves before touching any GL state.
    if (vertices_.empty()) return 0;

    program_.Use();
    const Mat4 viewProj = view.projection * view.view;
    gl.UniformMatrix4fv(uViewProj_, 1, GL_FALSE, &viewProj[0][0]);
    gl.Uniform1i(uTex_, 0);
    gl.Uniform3f(uEye_, light.eye.x, light.eye.y, light.eye.z);
    gl.Uniform1f(uFogDensity_, light.fogDensity);
    gl.Uniform3f(uFogColor_, light.fogColor.x, light.fogColor.y, light.fogColor.z);
    gl.ActiveTexture(GL_TEXTURE0);
    gl.BindTexture(GL_TEXTURE_2D, dot_);
    gl.BindVertexArray(vao_);
    gl.BindBuffer(GL_ARRAY_BUFFER, vbo_);
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                  vertices_.data(), GL_STREAM_DRAW);
    gl.Enable(GL_DEPTH_TEST);
    // Solids still hide particles, but particles write no depth, so they do not cut holes in each
    // other.
    gl.DepthMask(GL_FALSE);
    // Flat squares can turn either face to the camera.
    gl.Disable(GL_CULL_FACE);
    gl.Enable(GL_BLEND);
    int calls = 0;
    if (covering > 0) {
        gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        gl.Uniform1f(uAdditive_, 0);
        gl.DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(covering));
        ++calls;
    }
    if (vertices_.size() > covering) {
        // Colour weighted by its alpha is added to the target, whose own alpha stays as it was.
        gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        gl.Uniform1f(uAdditive_, 1);
        gl.DrawArrays(GL_TRIANGLES, static_cast<GLint>(covering),
                      static_cast<GLsizei>(vertices_.size() - covering));
        ++calls;
    }
    // Sets blending off, depth writes on and culling on as fixed values, not as what was set
    // before the call.
    gl.Disable(GL_BLEND);
    gl.DepthMask(GL_TRUE);
    gl.Enable(GL_CULL_FACE);
    gl.BindVertexArray(0);
    return calls;
}

}  // namespace aq
