#pragma once

#include <SDL_keycode.h>

#include <string>

namespace aq {

// The virtual input's name for a physical key. Mostly SDL's own names ("A", "Space", "Left Ctrl",
// "Up"), except that W/A/S/D steer like the arrows and J is the combo attack, which the game
// reads as "A" (so walking left never attacks). Empty for keys the game has no use for.
class SdlKeyNames {
  public:
    static std::string Name(SDL_Keycode key);
};

}  // namespace aq
