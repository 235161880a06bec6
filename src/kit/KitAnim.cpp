/*
 * Sends one animation request to the Animator or Animation found on the model or its children, and
 * does nothing when the model, component or clip is missing.
 */
#include "kit/KitAnim.h"

#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"

namespace aq::kitanim {

void Play(GameObject* model, bool useAnimator, const std::string& clip, const char* param, bool value) {
    if (!model) return;
    if (useAnimator) {
        Animator* a = model->GetComponentInChildren<Animator>();
        if (!a) return;
        if (param)
            a->SetBool(param, value);
        else if (!clip.empty())
            a->Play(clip);
        return;
    }
    // On this path param and value are ignored.
    if (clip.empty()) return;
    if (Animation* a = model->GetComponentInChildren<Animation>()) a->CrossFade(clip, 0.2f);
}

}  // namespace aq::kitanim
