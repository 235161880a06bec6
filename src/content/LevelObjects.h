#pragma once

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

}  // namespace level
}  // namespace aq
