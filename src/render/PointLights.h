#pragma once

#include <array>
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

    // A fragment shader's source with the lights' uniforms and `vec3 PointLight(pos, normal)`
    // put in after its precision line.
    static std::string Into(const char* fragmentSource);
    struct Uniforms {
        GLint count = -1, at = -1, color = -1;
        void Find(GLuint program);
    };
    // Sets the lights on the program in use.
    void Upload(const Uniforms& u) const;

  private:
    std::array<Lamp, kMax> lamps_{};
    int count_ = 0;
};

}  // namespace aq
