#pragma once

#include "platform/engine/Behaviour.h"

namespace aq {

// On a character that plays with the player's own saved values (the cub): its status is filled
// from the save whenever it comes into play. A level gained earlier in the same scene is then its
// too, and leaving its row saves the player's progress unchanged instead of the values the scene
// began with.
class StatusFromSave : public Behaviour {
    AQ_CLASS(StatusFromSave, Behaviour)
  public:
    void OnEnable() override;
    // Level, health, mana and experience from the save; health and mana full.
    void Fill();
};

}  // namespace aq
