/*
 * Reflects the light's settings and takes its direction from the transform; Main returns the first
 * enabled light in the order the world's search yields them.
 */
#include "platform/engine/Light.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace aq {

AQ_REGISTER(Light) {
    r.field("color", &Light::color);
    r.field("intensity", &Light::intensity);
    r.field("shadows", &Light::shadows);
}

Vec3 Light::direction() const {
    return transform().forward();
}

Light* Light::Main(const World& world) {
    for (Light* l : world.FindObjectsOfType<Light>())
        if (l->enabled()) return l;
    return nullptr;
}

}  // namespace aq
