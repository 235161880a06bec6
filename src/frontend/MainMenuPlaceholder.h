#pragma once

#include "platform/engine/Behaviour.h"

namespace aq {

// Stands in for the main menu until the real one exists: play goes through the loading screen.
class MainMenuPlaceholder : public Behaviour {
    AQ_CLASS(MainMenuPlaceholder, Behaviour)
  public:
    void Play();
};

}  // namespace aq
