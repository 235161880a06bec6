#pragma once

#include <vector>

#include "platform/engine/Math.h"

namespace aq {

class Batch2D;
class SpriteLibrary;
class SpriteRenderer;
class World;
struct ViewSetup;

// Draws a world's sprites over its meshes, through the same view, in rising drawing order (equal
// orders in creation order). Reads the scene, never changes it.
class SpritePass {
  public:
    void Draw(World& world, const ViewSetup& view, Batch2D& batch, SpriteLibrary& sprites, int width,
              int height);
    // The sprites of the last Draw, in the order they were drawn.
    const std::vector<const SpriteRenderer*>& drawn() const { return order_; }

    // Stable: sprites of one order keep the order they come in.
    static void SortByOrder(std::vector<const SpriteRenderer*>& sprites);

  private:
    std::vector<const SpriteRenderer*> order_;
};

}  // namespace aq
