#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"

namespace aq {

class World;

// The scene's sun: a directional light shining along its object's forward (+Z).
class Light : public Behaviour {
    AQ_CLASS(Light, Behaviour)
  public:
    Color color{1.0f, 0.96f, 0.88f, 1.0f};
    float intensity = 1.0f;
    bool shadows = false;  // kept for content; there are no shadows

    Vec3 direction() const;

    // The first active, enabled light of the world, or null.
    static Light* Main(const World& world);
};

}  // namespace aq
