/*
 * Registers the cut-scene record's fields by name, so reflection can reach them.
 */
#include "quest/cutSceneManager.h"

#include "platform/engine/GameObject.h"

namespace aq {

void cutSceneManager::Reflect(Fields<cutSceneManager>& r) {
    r.field("UseInLevel", &cutSceneManager::UseInLevel);
    r.field("Dialogues", &cutSceneManager::Dialogues);
    r.field("CutScene", &cutSceneManager::CutScene);
}

}  // namespace aq
