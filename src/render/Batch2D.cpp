/*
 * Turns flat shapes into triangles in one CPU-side vertex list and sends that list to OpenGL ES in
 * as few draws as texture and depth changes allow. Init builds the shader, the vertex layout and a
 * white texture; Begin then sets the GL state and window size that the shape calls rely on. Each
 * shape first picks its texture, which may flush what has gathered, and then appends triangles, so
 * shapes land on screen in call order. The last group reaches the screen only through a Flush,
 * which End does.
 */
#include "render/Batch2D.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace aq {
namespace {

// Maps pixels to clip space and flips y, since pixels grow downwards and clip space upwards. In an
// 800 by 600 window, pixel (400, 0) becomes (0, 1), the middle of the top edge. uDepth is one
// value for the whole draw.
const char* kVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
uniform float uDepth;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, uDepth, 1.0);
}
)";

const char* kFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() { fragColor = texture(uTex, vUv) * vColor; }
)";

}  // namespace

bool Batch2D::Init(std::string* error) {
    if (!program_.Build(kVertex, kFragment, {{0, "aPosition"}, {1, "aUv"}, {2, "aColor"}}, error))
        return false;
    uScreen_ = program_.Uniform("uScreen");
    uTex_ = program_.Uniform("uTex");
    uDepth_ = program_.Uniform("uDepth");
    gl.GenVertexArrays(1, &vao_);
    gl.GenBuffers(1, &vbo_);
    gl.BindVertexArray(vao_);
    gl.BindBuffer(GL_ARRAY_BUFFER, vbo_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    gl.EnableVertexAttribArray(0);
    gl.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, x)));
    gl.EnableVertexAttribArray(1);
    gl.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, u)));
    gl.EnableVertexAttribArray(2);
    gl.VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, r)));
    gl.BindVertexArray(0);
    // One opaque white texel lets solid colours use the same shader as images: white times the
    // vertex colour is that colour, whatever the uv.
    const uint8_t px[4] = {255, 255, 255, 255};
    gl.GenTextures(1, &white_);
    gl.BindTexture(GL_TEXTURE_2D, white_);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // Room for 512 rectangles of six vertices; clear() keeps the capacity, so later frames seldom
    // allocate.
    vertices_.reserve(6 * 512);
    return true;
}

void Batch2D::Release() {
    // The function pointer is tested too, so a release without loaded GL functions skips the
    // deletes and still resets the names.
    if (vao_ && gl.DeleteVertexArrays) {
        gl.DeleteVertexArrays(1, &vao_);
        gl.DeleteBuffers(1, &vbo_);
        gl.DeleteTextures(1, &white_);
    }
    vao_ = vbo_ = white_ = 0;
    program_.Release();
}

void Batch2D::Begin(int width, int height) {
    // At least 1, because the vertex shader divides by the screen size.
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    // Vertices not flushed before this point are dropped, not drawn.
    vertices_.clear();
    current_ = white_;
    gl.Viewport(0, 0, width_, height_);
    gl.Disable(GL_DEPTH_TEST);
    gl.Disable(GL_CULL_FACE);
    // Depth writes stay off even in DepthTested, so these shapes can be hidden by the scene but
    // never hide one another.
    gl.DepthMask(GL_FALSE);
    gl.Enable(GL_BLEND);
    // Colour blends by source alpha. Alpha has its own factors so that coverage adds up: 0.5 over
    // 0.5 gives 0.5 + 0.5 * 0.5 = 0.75.
    gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.Use();
    gl.Uniform2f(uScreen_, static_cast<float>(width_), static_cast<float>(height_));
    gl.Uniform1i(uTex_, 0);
    gl.Uniform1f(uDepth_, 0);
    gl.ActiveTexture(GL_TEXTURE0);
}

void Batch2D::DepthTested(float ndcDepth) {
    // Gathered vertices belong to the old depth state, so they must be drawn before the test and
    // the uniform change.
    Flush();
    gl.Enable(GL_DEPTH_TEST);
    gl.DepthFunc(GL_LEQUAL);
    gl.Uniform1f(uDepth_, ndcDepth);
}

void Batch2D::NoDepth() {
    Flush();
    gl.Disable(GL_DEPTH_TEST);
    gl.Uniform1f(uDepth_, 0);
}

void Batch2D::Use(GLuint texture) {
    if (!texture) texture = white_;
    // Staying on the same texture keeps the group open. A change must flush first, because Flush
    // draws the whole list with current_.
    if (texture != current_) {
        Flush();
        current_ = texture;
    }
}

void Batch2D::Tri(const Vertex& a, const Vertex& b, const Vertex& c) {
    vertices_.push_back(a);
    vertices_.push_back(b);
    vertices_.push_back(c);
}

void Batch2D::Rect(float x, float y, float w, float h, const Color& c, GLuint texture, Vec2 uv0, Vec2 uv1) {
    if (w <= 0 || h <= 0 || c.a <= 0) return;
    Use(texture);
    Vertex tl{x, y, uv0.x, uv0.y, c.r, c.g, c.b, c.a};
    Vertex tr{x + w, y, uv1.x, uv0.y, c.r, c.g, c.b, c.a};
    Vertex br{x + w, y + h, uv1.x, uv1.y, c.r, c.g, c.b, c.a};
    Vertex bl{x, y + h, uv0.x, uv1.y, c.r, c.g, c.b, c.a};
    Tri(tl, tr, br);
    Tri(tl, br, bl);
}

void Batch2D::RadialRect(float x, float y, float w, float h, float fill, int origin, bool clockwise,
                         const Color& c, GLuint texture) {
    fill = std::clamp(fill, 0.0f, 1.0f);
    if (fill <= 0 || w <= 0 || h <= 0) return;
    if (fill >= 1) return Rect(x, y, w, h, c, texture);
    Use(texture);
    // The start formula below turns the origin into quarter turns from the top: 0 (bottom) gives 6
    // % 4 = 2, half a turn; 1 (right) gives 1; 2 (top) gives 0; 3 (left) gives 3.
    const float cx = x + w / 2, cy = y + h / 2;
    // Screen angle: 0 points up, growing clockwise (y grows downwards).
    const float start = static_cast<float>((6 - (origin & 3)) % 4) * math::kPi / 2;
    auto at = [&](float angle) {
        float dx = std::sin(angle), dy = -std::cos(angle);
        // Scales the longer component to 0.5, half the unit square. At 45 degrees both are 0.707,
        // s is 0.707 and the point is the corner (0.5, 0.5) before w and h stretch it.
        float s = 0.5f / std::max(std::abs(dx), std::abs(dy));  // onto the rectangle's edge
        float px = cx + dx * s * w, py = cy + dy * s * h;
        return Vertex{px, py, (px - x) / w, (py - y) / h, c.r, c.g, c.b, c.a};
    };
    const Vertex centre{cx, cy, 0.5f, 0.5f, c.r, c.g, c.b, c.a};
    // About 64 slices for a full turn and at least two: a fill of 0.25 gives 16.
    const int steps = std::max(2, static_cast<int>(fill * 64));
    // The sign sets the direction of travel. Winding flips with it, which does no harm because
    // Begin turns culling off.
    const float sweep = fill * 2 * math::kPi * (clockwise ? 1.0f : -1.0f);
    for (int i = 0; i < steps; ++i) {
        float a0 = start + sweep * static_cast<float>(i) / static_cast<float>(steps);
        float a1 = start + sweep * static_cast<float>(i + 1) / static_cast<float>(steps);
        Tri(centre, at(a0), at(a1));
    }
}

void Batch2D::Disc(float cx, float cy, float radius, const Color& c, int segments) {
    Use(0);
    const Vertex centre{cx, cy, 0.5f, 0.5f, c.r, c.g, c.b, c.a};
    for (int i = 0; i < segments; ++i) {
        float a0 = 2 * math::kPi * static_cast<float>(i) / static_cast<float>(segments);
        float a1 = 2 * math::kPi * static_cast<float>(i + 1) / static_cast<float>(segments);
        Tri(centre, {cx + radius * std::cos(a0), cy + radius * std::sin(a0), 0, 0, c.r, c.g, c.b, c.a},
            {cx + radius * std::cos(a1), cy + radius * std::sin(a1), 0, 0, c.r, c.g, c.b, c.a});
    }
}

void Batch2D::Ring(float cx, float cy, float radius, float thickness, const Color& c, int segments) {
    Use(0);
    // The thickness grows inwards, so the outer edge stays at radius: 20 with thickness 3 spans 17
    // to 20.
    const float r0 = radius - thickness, r1 = radius;
    for (int i = 0; i < segments; ++i) {
        float a0 = 2 * math::kPi * static_cast<float>(i) / static_cast<float>(segments);
        float a1 = 2 * math::kPi * static_cast<float>(i + 1) / static_cast<float>(segments);
        Vertex i0{cx + r0 * std::cos(a0), cy + r0 * std::sin(a0), 0, 0, c.r, c.g, c.b, c.a};
        Vertex o0{cx + r1 * std::cos(a0), cy + r1 * std::sin(a0), 0, 0, c.r, c.g, c.b, c.a};
        Vertex i1{cx + r0 * std::cos(a1), cy + r0 * std::sin(a1), 0, 0, c.r, c.g, c.b, c.a};
        Vertex o1{cx + r1 * std::cos(a1), cy + r1 * std::sin(a1), 0, 0, c.r, c.g, c.b, c.a};
        Tri(i0, o0, o1);
        Tri(i0, o1, i1);
    }
}

// Sends the list as one draw and empties it. The texture goes to the active unit, which Begin set
// to 0 to match the sampler, so code that changes the unit or program in between must restore
// them.
void Batch2D::Flush() {
    if (vertices_.empty()) return;
    gl.BindTexture(GL_TEXTURE_2D, current_);
    gl.BindVertexArray(vao_);
    gl.BindBuffer(GL_ARRAY_BUFFER, vbo_);
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                  vertices_.data(), GL_STREAM_DRAW);
    gl.DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    gl.BindVertexArray(0);
    vertices_.clear();
}

}  // namespace aq
