#pragma once

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Reflection.h"

namespace aq {

// A flat picture in the object's X/Y plane, for 2D screens. `sprite` is a sprite id the renderer
// knows (the interface's sprite names); `size` is in world units before the transform's scale.
// Sprites are drawn after the world's meshes, in rising `sortingOrder`; equal orders in creation
// order. Render-only, like Visual.
class SpriteRenderer : public Behaviour {
    AQ_CLASS(SpriteRenderer, Behaviour)
  public:
    std::string sprite;
    Color color{1, 1, 1, 1};
    Vec2 size{1, 1};
    int sortingOrder = 0;
    bool flipX = false;
};

}  // namespace aq
