#pragma once

#include <array>
#include <functional>
#include <string>

#include "platform/engine/Math.h"
#include "render/GlFunctions.h"

namespace aq {

class World;

// The few lights the effects carry (a fire ball, a level-up), picked each frame for the lit
// shaders: the ones nearest the eye, as many as the shaders take. Each reaches `range` metres
// and fades to nothing there, so a light that leaves the list does not pop.
class PointLights {
  public:
    static constexpr int kMax = 4;
    struct Lamp {
        Vec3 position{0, 0, 0};
        float range = 0;
        Vec3 color{0, 0, 0};
    };

    // The emitting emitters and the particles with a light, nearest `eye` first, at most kMax.
    void Gather(const World& world, const Vec3& eye);
    int count() const { return count_; }
    const Lamp& operator[](int i) const { return lamps_[static_cast<size_t>(i)]; }

    // Whether any lamp reaches into the sphere at `centre` of `radius`.
    bool Reaches(const Vec3& centre, float radius) const;
    // The screen rectangle (pixels, origin bottom left) holding every lamp's reach as `viewProj`
    // sees it in a `width` x `height` view; the whole view when a reach crosses the eye's plane.
    // False when no lamp is in view.
    bool ScreenRect(const Mat4& viewProj, int width, int height, glm::ivec4& rect) const;

    // A fragment shader's source with the lights' uniforms and `vec3 PointLight(pos, normal)`
    // put in after its (first) precision line. Without `lamps` PointLight is nothing at all, so the
    // program skips the world position and normal it would read: what draws where no lamp
    // reaches uses that one.
    static std::string Into(const char* fragmentSource, bool lamps);
    struct Uniforms {
        GLint count = -1, at = -1, color = -1;
        void Find(GLuint program);
    };
    // Sets the lights on the program in use.
    void Upload(const Uniforms& u) const;
    // Draws a large surface the lamps light only in part: `draw(true)` (the lit program) inside
    // `rect`, then `draw(false)` everywhere, where the depths the first pass left refuse the
    // pixels it drew. Leaves the depth test at GL_LEQUAL.
    static void DrawSplit(const glm::ivec4& rect, const std::function<void(bool lit)>& draw);

  private:
    std::array<Lamp, kMax> lamps_{};
    int count_ = 0;
};

}  // namespace aq
