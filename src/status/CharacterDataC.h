#pragma once

#include <vector>

#include "platform/engine/Behaviour.h"
#include "status/PlayerData.h"

namespace aq {

// The playable characters of the kit's character selection.
class CharacterDataC : public Behaviour {
    AQ_CLASS(CharacterDataC, Behaviour)
  public:
    std::vector<PlayerData> player = std::vector<PlayerData>(3);
};

}  // namespace aq
