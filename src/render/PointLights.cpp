#include "render/PointLights.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/ParticleEmitter.h"
#include "platform/engine/ParticleField.h"
#include "platform/engine/World.h"

namespace aq {
namespace {

// Per pixel, so a fire ball's pool of light on the ground is round even where the ground's
// triangles are large. With no lights the loop ends at once; the cost comes with the effects.
// The position's w is 1 for lit surfaces and 0 for unlit ones (the sky), which no lamp reaches.
const char* kLightsGlsl = R"(uniform int uPointCount;
uniform highp vec4 uPointAt[4];
uniform vec3 uPointColor[4];
vec3 PointLight(highp vec4 p, vec3 n) {
    vec3 sum = vec3(0.0);
    for (int i = 0; i < 4; ++i) {
        if (i >= uPointCount) break;
        highp vec3 d = uPointAt[i].xyz - p.xyz;
        highp float reach = max(1.0 - dot(d, d) / (uPointAt[i].w * uPointAt[i].w), 0.0);
        // Faces turned from the lamp still catch a little of it: it is a soft, wide flame.
        float facing = 0.3 + 0.7 * max(dot(n, normalize(d)), 0.0);
        sum += uPointColor[i] * (reach * reach * facing);
    }
    return sum * p.w;
}
)";

}  // namespace

void PointLights::Gather(const World& world, const Vec3& eye) {
    count_ = 0;
    const ParticleField* field = world.findSystem<ParticleField>();
    if (!field) return;
    struct Found {
        float distance;
        Lamp lamp;
    };
    std::array<Found, kMax> best{};
    int n = 0;
    const auto consider = [&](const Vec3& at, float range, const Color& c) {
        const Vec3 d = at - eye;
        const float distance = glm::dot(d, d);
        if (n == kMax && distance >= best[kMax - 1].distance) return;
        // Kept sorted: insert before the first one farther away.
        int i = std::min(n, kMax - 1);
        while (i > 0 && best[static_cast<size_t>(i - 1)].distance > distance) {
            best[static_cast<size_t>(i)] = best[static_cast<size_t>(i - 1)];
            --i;
        }
        best[static_cast<size_t>(i)] = {distance, {at, range, Vec3(c.r, c.g, c.b) * c.a}};
        n = std::min(n + 1, kMax);
    };
    // Flames flicker: each lamp a little out of step with the others, as their glows breathe.
    const float t = static_cast<float>(world.time.time);
    for (const ParticleEmitter* e : field->emitters())
        if (e->lightRange > 0 && e->emitting() && e->enabled()) {
            const Vec3 at = e->transform().position();
            Color c = e->lightColor;
            c.a *= 1 + 0.12f * std::sin(t * 11 + at.x * 3) * std::sin(t * 7.3f + at.z * 2);
            consider(at, e->lightRange, c);
        }
    // A flash lights as brightly as it shows, fading with it.
    for (const Particle& p : field->particles())
        if (p.lightRange > 0) {
            Color c = p.color();
            c.a *= 2;
            consider(p.position, p.lightRange, c);
        }
    for (int i = 0; i < n; ++i)
        lamps_[static_cast<size_t>(i)] = best[static_cast<size_t>(i)].lamp;
    count_ = n;
}

std::string PointLights::Into(const char* fragmentSource) {
    std::string s(fragmentSource);
    const std::string precision = "precision mediump float;\n";
    const size_t at = s.find(precision);
    const size_t cut = at == std::string::npos ? s.find('\n') + 1 : at + precision.size();
    return s.substr(0, cut) + kLightsGlsl + s.substr(cut);
}

void PointLights::Uniforms::Find(GLuint program) {
    count = gl.GetUniformLocation(program, "uPointCount");
    at = gl.GetUniformLocation(program, "uPointAt");
    color = gl.GetUniformLocation(program, "uPointColor");
}

void PointLights::Upload(const Uniforms& u) const {
    float at[kMax * 4] = {}, color[kMax * 3] = {};
    for (int i = 0; i < count_; ++i) {
        const Lamp& l = lamps_[static_cast<size_t>(i)];
        const auto k = static_cast<size_t>(i);
        at[k * 4] = l.position.x;
        at[k * 4 + 1] = l.position.y;
        at[k * 4 + 2] = l.position.z;
        at[k * 4 + 3] = l.range;
        color[k * 3] = l.color.x;
        color[k * 3 + 1] = l.color.y;
        color[k * 3 + 2] = l.color.z;
    }
    gl.Uniform1i(u.count, count_);
    gl.Uniform4fv(u.at, kMax, at);
    gl.Uniform3fv(u.color, kMax, color);
}

}  // namespace aq
