#pragma once

#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/WorldSystem.h"
#include "platform/ui/GUICommand.h"

namespace aq {

// The immediate-mode calls of one frame. Emptied just before the frame's OnGUI pass, so after a
// frame it holds exactly what that frame's OnGUI drew, for the renderer to draw on top of the
// interface tree.
class GUIFrame : public WorldSystem {
  public:
    explicit GUIFrame(World& world);
    int order() const override { return 100; }
    void BeforeGui() override;

    const std::vector<GUICommand>& commands() const { return commands_; }
    void Add(GUICommand c) { commands_.push_back(std::move(c)); }
    // The frame the commands belong to.
    int64_t frame() const { return frame_; }

    // Pointer state of this frame for immediate-mode buttons.
    bool clickedIn(const Rect& r) const;

  private:
    void SamplePointer();
    World& world_;
    std::vector<GUICommand> commands_;
    int64_t frame_ = 0;
    Vec2 pressStart_{-1, -1};
    bool released_ = false;
};

}  // namespace aq
