/*
 * Fills the StatusC beside it from the saved settings each time the component is enabled. The
 * maxima are read first, since health and mana are then copied from them; without a StatusC
 * nothing is read.
 */
#include "status/StatusFromSave.h"

#include "core/SaveKeys.h"
#include "core/SavedSettings.h"
#include "platform/engine/GameObject.h"
#include "status/StatusC.h"

namespace aq {

AQ_REGISTER(StatusFromSave) {
    r.method("Fill", &StatusFromSave::Fill);
}

void StatusFromSave::OnEnable() {
    Fill();
}

void StatusFromSave::Fill() {
    StatusC* s = GetComponent<StatusC>();
    if (!s) return;
    World& w = world();
    s->level = SavedSettings::Get(w, keys::Level);
    s->maxHealth = SavedSettings::Get(w, keys::HP);
    s->health = s->maxHealth;
    s->maxMana = SavedSettings::Get(w, keys::MP);
    s->mana = static_cast<float>(s->maxMana);
    s->maxExp = SavedSettings::Get(w, keys::MaxExp);
    s->exp = SavedSettings::Get(w, keys::Exp);
}

}  // namespace aq
