#pragma once

#include "platform/engine/Math.h"
#include "platform/engine/Reflection.h"

namespace aq {

// How the particles of one emission start and age: ranges are (lowest, highest), both included.
struct ParticleLook {
    Vec2 lifetime{0.4f, 0.8f};  // seconds
    Vec2 speed{1, 2};           // metres a second at birth
    Vec3 direction{0, 1, 0};    // the middle of the cone they leave along
    float spread = 180;         // half-angle of that cone in degrees; 180 is every way
    float radius = 0;           // born anywhere inside a ball this wide
    float gravity = 0;          // metres a second squared, downward; below 0 they rise
    float drag = 0;             // share of the speed lost each second
    float startSize = 0.2f;     // metres across at birth ...
    float endSize = 0.05f;      // ... and when they die, linear in between
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 0};
    float stretch = 0;     // seconds of its motion a particle is drawn long by (streaks, sparks)
    bool additive = true;  // adds light (sparks, glows); otherwise covers (dust, drops)
    float lightRange = 0;  // > 0: each one lights what is this near, in its colour as it fades
    bool flat = false;     // lies flat, facing up, long along its motion (prints on the ground)
    bool paw = false;      // flat: a paw print, a pad and four toes, instead of one oval
    static void Reflect(Fields<ParticleLook>& r);
};

}  // namespace aq
