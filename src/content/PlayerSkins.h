#pragma once

#include <vector>

#include "quest/SkinTexture.h"

namespace aq {

// The body textures of the player's animal, by the saved "setTexture" index: what the level
// dresses the player in and what a customisation screen offers.
class PlayerSkins {
  public:
    static const std::vector<SkinTexture>& All();
};

}  // namespace aq
