/*
 * Picks the few lamps nearest the eye each frame and supplies what shaders and draw code need to
 * use them. Gather fills the list that Reaches, ScreenRect and Upload then read, so it has to run
 * first in a frame. Into splices the lighting function into a shader's source before it is built,
 * and Uniforms::Find looks up that program's inputs once it is linked. ScreenRect and DrawSplit
 * work as a pair: one bounds the lamps' reach on screen, the other confines the costly shader to
 * it.
 */
#include "render/PointLights.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/ParticleEmitter.h"
#include "platform/engine/ParticleField.h"
#include "platform/engine/World.h"

namespace aq {
namespace {

// Per pixel, so a fire ball's pool of light on the ground is round even where the ground's
// triangles are large. The position's w is 1 for lit surfaces and 0 for unlit ones (the sky),
// which no lamp reaches.
const char* kLightsGlsl = R"(#ifdef LAMPS
uniform int uPointCount;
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
#else
#define PointLight(p, n) vec3(0.0)
#endif
)";

}  // namespace

// Candidates pass through one small sorted array, so neither the emitters nor the particles are
// copied or sorted as a whole. A world without a particle field leaves the list empty.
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
        // With distances 1, 4, 9, 16 held and 5 arriving, i starts at 3: 9 moves over 16, and 5
        // lands between 4 and 9. While the array is not full, i starts at the first free place
        // instead.
        while (i > 0 && best[static_cast<size_t>(i - 1)].distance > distance) {
            best[static_cast<size_t>(i)] = best[static_cast<size_t>(i - 1)];
            --i;
        }
        // Strength is folded into the colour here, as the shader takes no alpha for a lamp.
        best[static_cast<size_t>(i)] = {distance, {at, range, Vec3(c.r, c.g, c.b) * c.a}};
        n = std::min(n + 1, kMax);
    };
    // Flames flicker: each lamp a little out of step with the others, as their glows breathe.
    const float t = static_cast<float>(world.time.time);
    for (const ParticleEmitter* e : field->emitters())
        if (e->lightRange > 0 && e->emitting() && e->enabled()) {
            const Vec3 at = e->transform().position();
            Color c = e->lightColor;
            // The product of the sines stays within -1 and 1, so strength varies between 0.88 and
            // 1.12 times the set value. The position shifts the phase.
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

// Compares squares to spare a root. A lamp of range 5 and a sphere of radius 2 meet below 7 apart;
// just touching does not count, and the light is zero there anyway.
bool PointLights::Reaches(const Vec3& centre, float radius) const {
    for (int i = 0; i < count_; ++i) {
        const Lamp& l = lamps_[static_cast<size_t>(i)];
        const Vec3 d = l.position - centre;
        const float r = l.range + radius;
        if (glm::dot(d, d) < r * r) return true;
    }
    return false;
}

bool PointLights::ScreenRect(const Mat4& viewProj, int width, int height, glm::ivec4& rect) const {
    Vec2 lo(1e9f), hi(-1e9f);
    bool any = false;
    for (int i = 0; i < count_; ++i) {
        const Lamp& l = lamps_[static_cast<size_t>(i)];
        Vec2 boxLo(1e9f), boxHi(-1e9f);
        int behind = 0, off[4] = {};
        for (int c = 0; c < 8; ++c) {
            // The bits of c choose the corner's signs: c = 5 is +x, -y, +z.
            const Vec3 corner = l.position + Vec3(c & 1 ? l.range : -l.range, c & 2 ? l.range : -l.range,
                                                  c & 4 ? l.range : -l.range);
            const Vec4 p = viewProj * Vec4(corner, 1.0f);
            // At or behind the eye's plane the division below would blow up or mirror the point,
            // so the corner is just counted.
            if (p.w <= 1e-3f) {
                ++behind;
                continue;
            }
            const Vec2 ndc = Vec2(p) / p.w;
            boxLo = glm::min(boxLo, ndc);
            boxHi = glm::max(boxHi, ndc);
            // A box is out of view when all eight corners lie beyond the same edge. Corners beyond
            // different edges may still span the view.
            off[0] += ndc.x < -1;
            off[1] += ndc.x > 1;
            off[2] += ndc.y < -1;
            off[3] += ndc.y > 1;
        }
        if (behind == 8) continue;
        if (behind > 0) {
            // Round the eye: its projection is unbounded.
            boxLo = Vec2(-1);
            boxHi = Vec2(1);
        } else if (off[0] == 8 || off[1] == 8 || off[2] == 8 || off[3] == 8) {
            continue;
        }
        lo = glm::min(lo, boxLo);
        hi = glm::max(hi, boxHi);
        any = true;
    }
    if (!any) return false;
    lo = glm::clamp(lo, Vec2(-1), Vec2(1));
    hi = glm::clamp(hi, Vec2(-1), Vec2(1));
    const auto px = [](float ndc, int size) { return (ndc * 0.5f + 0.5f) * static_cast<float>(size); };
    // Rounds outwards so part-covered pixels are kept. In a view 800 wide, -0.5 maps to pixel 200.
    const int x0 = static_cast<int>(std::floor(px(lo.x, width))),
              y0 = static_cast<int>(std::floor(px(lo.y, height)));
    const int x1 = static_cast<int>(std::ceil(px(hi.x, width))),
              y1 = static_cast<int>(std::ceil(px(hi.y, height)));
    rect = glm::ivec4(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
    return rect.z > 0 && rect.w > 0;
}

// The version line must stay first in the source, and the inserted code declares floats that need
// the default precision, so it goes right after that line.
std::string PointLights::Into(const char* fragmentSource, bool lamps) {
    std::string s(fragmentSource);
    const size_t at = s.find("precision ");
    const size_t cut = s.find('\n', at == std::string::npos ? 0 : at) + 1;
    return s.substr(0, cut) + (lamps ? "#define LAMPS\n" : "") + kLightsGlsl + s.substr(cut);
}

// The order matters: the lit pass lays down its depths first, then GL_LESS refuses equal depths,
// so the second pass cannot paint over it. Both passes must therefore compute identical positions.
void PointLights::DrawSplit(const glm::ivec4& rect, const std::function<void(bool lit)>& draw) {
    gl.Enable(GL_SCISSOR_TEST);
    gl.Scissor(rect.x, rect.y, rect.z, rect.w);
    draw(true);
    gl.Disable(GL_SCISSOR_TEST);
    gl.DepthFunc(GL_LESS);
    draw(false);
    gl.DepthFunc(GL_LEQUAL);
}

// A program built without lamps lacks these uniforms. GL then reports -1, and setting location -1
// is silently ignored, so Upload works for both kinds.
void PointLights::Uniforms::Find(GLuint program) {
    count = gl.GetUniformLocation(program, "uPointCount");
    at = gl.GetUniformLocation(program, "uPointAt");
    color = gl.GetUniformLocation(program, "uPointColor");
}

void PointLights::Upload(const Uniforms& u) const {
    // The arrays go up at full size, with zeros past count_; the shader stops at uPointCount.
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
