#pragma once

#include "quest/GlobalConditionC.h"

namespace aq {

// The scene-wide freeze switches that hold the player's attacks and animation.
inline bool PlayerFrozenGlobally() {
    return GlobalConditionC::freezeAll || GlobalConditionC::freezePlayer;
}

}  // namespace aq
