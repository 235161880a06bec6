#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"

namespace aq {

class World;

// Sky, ambient light and fog of a scene. A scene places one on any object; a scene without
// one is drawn with these construction values.
class RenderSettings : public Behaviour {
    AQ_CLASS(RenderSettings, Behaviour)
  public:
    Color skyColor{0.53f, 0.73f, 0.92f, 1.0f};
    Color ambientLight{0.42f, 0.44f, 0.5f, 1.0f};
    bool fog = true;
    Color fogColor{0.62f, 0.75f, 0.88f, 1.0f};
    // Exponential-squared fog: visibility exp(-(density * distance)^2).
    float fogDensity = 0.006f;
    // A sky fading from fogColor at the horizon to skyColor overhead, with the sun and clouds
    // (0 clear .. 1 overcast); off, the sky is skyColor all over (menus, screens).
    bool skyGradient = false;
    float cloudCover = 0.5f;
    // A creature whose bounds span fewer pixels than this from their centre is drawn with its
    // lighter far body (0: always the near one).
    float farBodyPixels = 40;

    // The first active, enabled settings of the world, or null.
    static RenderSettings* Find(const World& world);
};

}  // namespace aq
