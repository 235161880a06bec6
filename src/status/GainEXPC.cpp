/*
 * On start, finds the object tagged "Player" and adds expGain through its StatusC; if either is
 * absent, nothing is given.
 */
#include "status/GainEXPC.h"

#include "platform/engine/World.h"
#include "status/StatusC.h"

namespace aq {

AQ_REGISTER(GainEXPC) {
    r.field("expGain", &GainEXPC::expGain);
    r.field("player", &GainEXPC::player);
}

void GainEXPC::Start() {
    player = world().FindWithTag("Player");
    if (!player) return;
    if (StatusC* s = player->GetComponent<StatusC>()) s->gainEXP(expGain);
}

}  // namespace aq
