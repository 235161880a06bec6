/*
 * Static helpers that find a model's clip player, state machine or audio source and pass one
 * request on, doing nothing when it is absent. The component is looked up anew on each call, so no
 * pointer is kept that a change of model could leave stale. Clip and state calls search the model
 * and its children, SetTrigger walks the tree itself, and the voice helpers look just at the
 * object given.
 */
#include "combat/AnimDrive.h"

#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

#include <vector>

namespace aq {

namespace {
// Null for a null model as well as for one without clips, so callers need a single test.
Animation* Clips(GameObject* model) {
    return model ? model->GetComponentInChildren<Animation>() : nullptr;
}
}  // namespace

bool AnimDrive::HasClips(GameObject* model) {
    return Clips(model) != nullptr;
}

float AnimDrive::ClipLength(GameObject* model, const std::string& clip) {
    Animation* a = Clips(model);
    const AnimationState* s = a ? a->state(clip) : nullptr;
    return s ? s->length : 0.0f;
}

void AnimDrive::SetClipLayer(GameObject* model, const std::string& clip, int layer) {
    if (Animation* a = Clips(model)) a->SetLayer(clip, layer);
}

void AnimDrive::SetClipSpeed(GameObject* model, const std::string& clip, float speed) {
    if (Animation* a = Clips(model)) a->SetSpeed(clip, speed);
}

void AnimDrive::PlayClip(GameObject* model, const std::string& clip) {
    if (Animation* a = Clips(model)) a->Play(clip);
}

void AnimDrive::CrossFadeClip(GameObject* model, const std::string& clip, float fade) {
    // A fade of 0 is passed on as it is; it does not mean the default.
    if (Animation* a = Clips(model)) a->CrossFade(clip, fade < 0 ? Animation::kDefaultFade : fade);
}

void AnimDrive::MixClip(GameObject* model, const std::string& clip, Transform* bone) {
    if (Animation* a = Clips(model); a && bone) a->AddMixingTransform(clip, *bone, true);
}

std::string AnimDrive::PlayingClip(GameObject* model) {
    Animation* a = Clips(model);
    if (!a) return "";
    // The base layer's strongest clip is what the legs show.
    std::string best;
    // Starting below zero lets a base-layer clip of weight 0 still be named. Of two equal weights
    // the first one listed wins.
    float weight = -1;
    for (const auto& p : a->PlayingClips())
        if (p.layer == 0 && p.weight > weight) {
            best = p.name;
            weight = p.weight;
        }
    return best;
}

namespace {
Animator* States(GameObject* model) {
    return model ? model->GetComponentInChildren<Animator>() : nullptr;
}

// A length of 0 or less counts as undescribed and reads 1 second, whereas StateLength gives 0 when
// the model has no animator at all.
float LengthOf(const Animator& a, const std::string& state) {
    const float length = a.StateLength(state);
    return length > 0 ? length : AnimDrive::kUnknownStateLength;
}
}  // namespace

void AnimDrive::SetTrigger(GameObject& character, const std::string& trigger) {
    std::vector<GameObject*> todo{&character};
    // The list grows while it is walked, so its size is read again on each pass and items are
    // reached by index, since push_back may move the storage. The first animator found ends the
    // walk, so a single one gets the trigger.
    for (size_t i = 0; i < todo.size(); ++i) {
        if (auto* a = todo[i]->GetComponent<Animator>()) {
            a->SetTrigger(trigger);
            return;
        }
        for (Transform* c : todo[i]->transform().children())
            todo.push_back(&c->gameObject());
    }
}

void AnimDrive::SetBool(GameObject* model, const std::string& name, bool value) {
    if (Animator* a = States(model)) a->SetBool(name, value);
}
void AnimDrive::SetFloat(GameObject* model, const std::string& name, float value) {
    if (Animator* a = States(model)) a->SetFloat(name, value);
}
void AnimDrive::SetInteger(GameObject* model, const std::string& name, int value) {
    if (Animator* a = States(model)) a->SetInteger(name, value);
}
void AnimDrive::PlayState(GameObject* model, const std::string& state) {
    if (Animator* a = States(model)) a->Play(state);
}
float AnimDrive::StateLength(GameObject* model, const std::string& state) {
    Animator* a = States(model);
    return a ? LengthOf(*a, state) : 0.0f;
}

void AnimDrive::PlayVoice(GameObject& on, const AudioClip& clip) {
    if (auto* src = on.GetComponent<AudioSource>(); src && clip) src->PlayOneShot(clip);
}

void AnimDrive::PlayAsClip(GameObject& on, const AudioClip& clip) {
    if (auto* src = on.GetComponent<AudioSource>(); src && clip) {
        src->clip = clip;
        src->Play();
    }
}

}  // namespace aq
