#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Math.h"
#include "platform/engine/Visual.h"

namespace aq {

class GameObject;
class World;

// Small helpers the level's builders share.
namespace level {

GameObject& Make(World& w, const std::string& name, GameObject* parent = nullptr, bool active = true);
GameObject& Place(World& w, const std::string& name, const char* tag, Vec3 at, GameObject* parent = nullptr);
Visual& Look(GameObject& o, MeshKind mesh, Color color);
// A walking character's collider: the controller's default capsule (2 high), its foot on the
// object's position.
void WalkingBody(GameObject& o);

// A small generator of its own for laying scenery out, so a layout is the same every build and
// draws nothing from the world's seeded random.
struct Layout {
    explicit Layout(uint32_t seed) : state(seed) {}
    uint32_t state;
    float Next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }
    float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }
};

}  // namespace level
}  // namespace aq
