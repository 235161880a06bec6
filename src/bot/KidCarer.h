#pragma once

#include <string>

#include "platform/engine/Math.h"

namespace aq {

class BotEyes;
class BotHands;

// Cares for the cub on its screen: drags the bone onto its mouth while it is hungry, then the toy
// and the soap onto it while its mood is not full, each drag from where the item is drawn to where
// the cub is, and closes the screen when nothing more can be done now.
class KidCarer {
  public:
    KidCarer(BotEyes& eyes, BotHands& hands) : eyes_(eyes), hands_(hands) {}

    void Reset();
    // One frame on the care screen; false once it has closed the screen (or wants it closed).
    bool Care();
    // Whether the care screen is up.
    bool open() const;

  private:
    bool Drag(const char* item, const char* zone);

    BotEyes& eyes_;
    BotHands& hands_;
    // The drag under way: from, to, and the step along the way.
    Vec2 from_{0}, to_{0};
    int step_ = -1;
    double waitUntil_ = 0;
    int tries_ = 0;
};

}  // namespace aq
