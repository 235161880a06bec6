#pragma once

#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "render/GlFunctions.h"
#include "render/ShaderProgram.h"

namespace aq {

// Screen-space drawing in window pixels, origin top-left: coloured and textured rectangles,
// radial fills and discs. Vertices collect until the texture changes or Flush.
class Batch2D {
  public:
    bool Init(std::string* error);
    void Release();
    void Begin(int width, int height);
    void End() { Flush(); }

    // `texture` 0 draws a solid colour. uv0/uv1 are the texture's top-left and bottom-right.
    void Rect(float x, float y, float w, float h, const Color& c, GLuint texture = 0, Vec2 uv0 = {0, 0},
              Vec2 uv1 = {1, 1});
    // A rectangle shown from a start angle clockwise over `fill` of a full turn (0..1).
    // `origin` 0 bottom, 1 right, 2 top, 3 left, as interface images count it.
    void RadialRect(float x, float y, float w, float h, float fill, int origin, bool clockwise,
                    const Color& c, GLuint texture = 0);
    void Disc(float cx, float cy, float radius, const Color& c, int segments = 32);
    void Ring(float cx, float cy, float radius, float thickness, const Color& c, int segments = 40);
    void Flush();
    // What follows sits at this depth (-1 near .. 1 far) and is hidden where the scene drawn
    // before it is nearer; NoDepth goes back to drawing over everything.
    void DepthTested(float ndcDepth);
    void NoDepth();

    GLuint white() const { return white_; }

  private:
    struct Vertex {
        float x, y, u, v;
        float r, g, b, a;
    };
    void Use(GLuint texture);
    void Tri(const Vertex& a, const Vertex& b, const Vertex& c);

    ShaderProgram program_;
    GLint uScreen_ = -1, uTex_ = -1, uDepth_ = -1;
    GLuint vao_ = 0, vbo_ = 0, white_ = 0, current_ = 0;
    std::vector<Vertex> vertices_;
    int width_ = 1, height_ = 1;
};

}  // namespace aq
