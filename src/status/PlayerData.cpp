/*
 * Registers the five fields of a playable character under their string names, which describes the
 * elements of CharacterDataC's list.
 */
#include "status/PlayerData.h"

#include "platform/engine/GameObject.h"

namespace aq {

void PlayerData::Reflect(Fields<PlayerData>& r) {
    r.field("playerName", &PlayerData::playerName);
    r.field("playerPrefab", &PlayerData::playerPrefab);
    r.field("characterSelectModel", &PlayerData::characterSelectModel);
    r.field("description", &PlayerData::description);
    r.field("guiDescription", &PlayerData::guiDescription);
}

}  // namespace aq
