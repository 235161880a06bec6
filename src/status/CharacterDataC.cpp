/*
 * Exposes the list of characters to the reflection system as "player".
 */
#include "status/CharacterDataC.h"

namespace aq {

AQ_REGISTER(CharacterDataC) {
    r.field("player", &CharacterDataC::player);
}

}  // namespace aq
