/*
 * Looks up the Animator on its own object at start and requests the same standing clip every
 * frame.
 */
#include "frontend/playAnimation.h"

#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"

namespace aq {

AQ_REGISTER(playAnimation) {
    r.field("anim", &playAnimation::anim);
}

void playAnimation::Start() {
    anim = GetComponent<Animator>();
}

void playAnimation::Update() {
    if (anim) anim->Play("Rex|Stand1B1");
}

}  // namespace aq
