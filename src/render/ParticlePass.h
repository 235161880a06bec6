#pragma once

#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "render/GlFunctions.h"
#include "render/ShaderProgram.h"

namespace aq {

class World;
struct ViewSetup;
struct SceneLight;

// Draws a world's particles and its emitters' glows as quads turned to the camera, in one
// buffer: the covering ones first, then the light-adding ones. Depth-tested against the scene,
// writing no depth. Drawing a world is also what sets its particles moving.
class ParticlePass {
  public:
    bool Init(std::string* error);
    void Release();
    // Returns the draw calls it made (0 to 2).
    // `light` gives the fog: far sparks and glows fade into it as the scene does.
    int Draw(World& world, const ViewSetup& view, const SceneLight& light);

  private:
    struct Vertex {
        float x, y, z, u, v, r, g, b, a;
    };
    // A quad round `at`, `side` and `along` half its width and half its length.
    void Quad(const Vec3& at, const Vec3& side, const Vec3& along, const Color& c);

    ShaderProgram program_;
    GLint uViewProj_ = -1, uTex_ = -1, uEye_ = -1, uFogDensity_ = -1, uFogColor_ = -1, uAdditive_ = -1;
    GLuint vao_ = 0, vbo_ = 0, dot_ = 0;
    std::vector<Vertex> vertices_;
};

}  // namespace aq
