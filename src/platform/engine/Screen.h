#pragma once

#include "platform/engine/WorldSystem.h"

namespace aq {

class World;

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

// The display's wishes that the game states: which way up the screen is held. A desktop window
// is always landscape and only records the request; a phone's port turns the display to it.
class Screen : public WorldSystem {
  public:
    explicit Screen(World&) {}
    ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
};

}  // namespace aq
