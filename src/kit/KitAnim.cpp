#include "kit/KitAnim.h"

#include "platform/engine/GameObject.h"
#if __has_include("platform/anim/Animator.h") && __has_include("platform/anim/Animation.h")
#define AQ_KIT_HAS_ANIM 1
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#endif

namespace aq::kitanim {

void Play(GameObject* model, bool useAnimator, const std::string& clip, const char* param, bool value) {
    if (!model) return;
#ifdef AQ_KIT_HAS_ANIM
    if (useAnimator) {
        Animator* a = model->GetComponentInChildren<Animator>();
        if (!a) return;
        if (param)
            a->SetBool(param, value);
        else if (!clip.empty())
            a->Play(clip);
        return;
    }
    if (clip.empty()) return;
    if (Animation* a = model->GetComponentInChildren<Animation>()) a->CrossFade(clip, 0.2f);
#else
    (void)useAnimator, (void)clip, (void)param, (void)value;
#endif
}

bool GetBool(GameObject* model, const char* param) {
    if (!model) return false;
#ifdef AQ_KIT_HAS_ANIM
    if (Animator* a = model->GetComponentInChildren<Animator>()) return a->GetBool(param);
#else
    (void)param;
#endif
    return false;
}

}  // namespace aq::kitanim
