#pragma once

#include <vector>

#include "platform/engine/Math.h"
#include "render/SpriteLibrary.h"

namespace aq {

class Batch2D;
class GameObject;
class TextCache;
class World;
struct ViewSetup;

// Draws a world's interface: the screen-space canvases in their order (panels, images with
// their fills, texts, buttons tinted by state), the world-space canvases at their place in the
// scene (facing the camera, nearest last, hidden behind nearer scenery), then the frame's immediate-mode
// calls on top, in screen pixels. Reads the interface, never changes it.
class UiRenderer {
  public:
    void Release() { sprites_.Release(); }
    void Draw(World& world, const ViewSetup& view, Batch2D& batch, TextCache& text, int width, int height);
    SpriteLibrary& sprites() { return sprites_; }

  private:
    void DrawWorldCanvases(World& world, const ViewSetup& view, Batch2D& batch, TextCache& text, int width,
                           int height);
    void DrawImmediate(World& world, Batch2D& batch, TextCache& text);

    SpriteLibrary sprites_;
    std::vector<std::pair<float, GameObject*>> worldCanvases_;
};

}  // namespace aq
