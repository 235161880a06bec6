/*
 * Sets the camera's position and aim in LateUpdate from the subject's position and rotation, so
 * both offsets turn with it. Without a subject the quest controller is asked anew each time; with
 * nobody found the camera stays put.
 */
#include "quest/IdleCamera.h"

#include "platform/engine/GameObject.h"
#include "quest/QuestManager.h"

namespace aq {

AQ_REGISTER(IdleCamera) {
    r.field("subject", &IdleCamera::subject);
    r.field("offset", &IdleCamera::offset);
    r.field("lookAt", &IdleCamera::lookAt);
    r.method("Frame", &IdleCamera::Frame);
}

void IdleCamera::LateUpdate() {
    Frame();
}

void IdleCamera::Frame() {
    GameObject* who = subject.get();
    if (!who)
        if (QuestManager* q = QuestManager::ins.get()) who = q->playedCharacter();
    if (!who) return;
    const Transform& t = who->transform();
    transform().setPosition(t.position() + t.rotation() * offset);
    transform().LookAt(t.position() + t.rotation() * lookAt);
}

}  // namespace aq
