#pragma once

#include "platform/engine/WorldSystem.h"

namespace aq {

// Runs the advertising service's countdown inside the frame, before the behaviours' Update, so
// a completed video's handlers run on the game thread with the frame's clock set.
class AdTicker : public WorldSystem {
  public:
    explicit AdTicker(World& world) : world_(world) {}
    void BeforeUpdate() override;

  private:
    World& world_;
};

}  // namespace aq
