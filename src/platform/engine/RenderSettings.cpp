/*
 * Exposes the scene's look to the reflection registry under string names and picks the settings
 * that apply to a world.
 */
#include "platform/engine/RenderSettings.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace aq {

AQ_REGISTER(RenderSettings) {
    r.field("skyColor", &RenderSettings::skyColor);
    r.field("ambientLight", &RenderSettings::ambientLight);
    r.field("fog", &RenderSettings::fog);
    r.field("fogColor", &RenderSettings::fogColor);
    r.field("fogDensity", &RenderSettings::fogDensity);
    r.field("skyGradient", &RenderSettings::skyGradient);
    r.field("cloudCover", &RenderSettings::cloudCover);
    r.field("farBodyPixels", &RenderSettings::farBodyPixels);
}

// Disabled ones are passed over, so with several enabled the order of FindObjectsOfType decides.
RenderSettings* RenderSettings::Find(const World& world) {
    for (RenderSettings* s : world.FindObjectsOfType<RenderSettings>())
        if (s->enabled()) return s;
    return nullptr;
}

}  // namespace aq
