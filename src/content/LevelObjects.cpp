/*
 * Creates and dresses level objects one call at a time: Place builds on Make and then sets tag and
 * position, while Look and WalkingBody add components to an object that already exists.
 */
#include "content/LevelObjects.h"

#include "platform/engine/World.h"
#include "platform/physics/CharacterController.h"

namespace aq::level {

GameObject& Make(World& w, const std::string& name, GameObject* parent, bool active) {
    GameObject& o = w.CreateObject(name, parent ? &parent->transform() : nullptr);
    if (!active) o.SetActive(false);
    return o;
}

GameObject& Place(World& w, const std::string& name, const char* tag, Vec3 at, GameObject* parent) {
    GameObject& o = Make(w, name, parent);
    o.setTag(tag);
    o.transform().setPosition(at);
    return o;
}

Visual& Look(GameObject& o, MeshKind mesh, Color color) {
    auto& v = o.AddComponent<Visual>();
    v.mesh = mesh;
    v.color = color;
    return v;
}

void WalkingBody(GameObject& o) {
    // The capsule is 2 high, so a centre 1 up makes it span heights 0 to 2.
    o.AddComponent<CharacterController>().center = {0, 1, 0};
}

}  // namespace aq::level
