#pragma once

#include <string>
#include <vector>

#include "platform/engine/Ref.h"

namespace aq {

class Button;
class World;

// The player's sound switch on the menus: on, or every sound silent. It is saved, so the next
// session starts as the player left it, and each scene applies it to the listener when it opens.
class SoundSetting {
  public:
    static bool On(World& world);
    // Saves the switch and sets the listener's volume (1 or 0) at once.
    static void Set(World& world, bool on);
    // The listener's volume from the saved switch.
    static void Apply(World& world);
    // The menus' button: sound off when the listener hears something, on when it is silent.
    // Returns whether sound is on now.
    static bool Toggle(World& world);
    // Shows on a sound button sprite 1 while sound is on, sprite 0 while it is off.
    static void ShowState(const Ref<Button>& button, const std::vector<std::string>& sprites);
};

}  // namespace aq
