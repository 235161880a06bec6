/*
 * Lists a clip state's plain fields for reflection and works out from the clip's mixing set
 * whether it moves a given bone.
 */
#include "platform/anim/AnimationState.h"

namespace aq {

void AnimationState::Reflect(Fields<AnimationState>& r) {
    r.field("name", &AnimationState::name);
    r.field("length", &AnimationState::length);
    r.field("wrapMode", &AnimationState::wrapMode);
    r.field("speed", &AnimationState::speed);
    r.field("layer", &AnimationState::layer);
    r.field("enabled", &AnimationState::enabled);
    r.field("time", &AnimationState::time);
    r.field("weight", &AnimationState::weight);
}

bool AnimationState::Affects(const Transform& bone) const {
    if (mixing.empty()) return true;
    for (const Mixing& m : mixing) {
        const Transform* root = m.bone.get();
        // An entry whose bone reference gives null is skipped but still counts as a restriction,
        // so a clip left with nothing but such entries affects no bone.
        if (!root) continue;
        if (root == &bone) return true;
        if (!m.recursive) continue;
        for (const Transform* t = bone.parent(); t; t = t->parent())
            if (t == root) return true;
    }
    return false;
}

}  // namespace aq
