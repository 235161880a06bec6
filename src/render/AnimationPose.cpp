/*
 * Works out which pose a creature is drawn in, and how fast it steps, from its animation
 * components. Read gathers the sources: the visual's own pose name, then an enabled Animator's
 * state or else the strongest Animation clip, and last the Animator's flags. Names go through
 * Classify, which matches words in them, and Clip turns the resulting state into the clip to play.
 */
#include "render/AnimationPose.h"

#include <cctype>
#include <cmath>
#include <string>

#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Visual.h"

namespace aq {
namespace {

bool Has(const std::string& s, const char* word) {
    return s.find(word) != std::string::npos;
}

bool AnyOf(const std::string& s, std::initializer_list<const char*> words) {
    for (const char* w : words)
        if (Has(s, w)) return true;
    return false;
}

}  // namespace

// The order of the tests decides names with several words: "RunAttack" matches attack first and so
// is an Attack that does not count as moving.
PoseState AnimationPose::Classify(std::string_view raw) {
    std::string n(raw);
    for (char& c : n)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    PoseState s;
    if (AnyOf(n, {"dead", "death", "die"}))
        s.pose = CreaturePose::Dead;
    else if (AnyOf(n, {"hurt", "damage", "flinch", "stun", "gethit", "injur", "web"}))
        s.pose = CreaturePose::Hurt;
    else if (AnyOf(n, {"attack", "atk", "combo", "skill", "cast", "magic", "punch", "bite", "kick", "slash",
                       "claw", "shoot", "strike", "super"}))
        s.pose = CreaturePose::Attack;
    else if (AnyOf(n, {"drink"}))
        s.pose = CreaturePose::Drink;
    else if (AnyOf(n, {"swim"})) {
        s.pose = CreaturePose::Swim;
        s.moving = true;
    } else if (AnyOf(n, {"jump", "leap"}))
        s.pose = CreaturePose::Jump;
    else if (AnyOf(n, {"eat", "wash", "feed"}))
        s.pose = CreaturePose::Eat;
    else if (AnyOf(n, {"sit", "sleep", "rest", "lie"}))
        s.pose = CreaturePose::Sit;
    else if (AnyOf(n, {"run", "walk", "move", "back", "left", "right", "strafe", "trot", "gallop", "fly"})) {
        // The pose keeps its default here; Clip later tells walking from running by the gait
        // scale, where 1.6 passes its 1.2 limit.
        s.moving = true;
        if (AnyOf(n, {"run", "gallop"})) s.gaitScale = 1.6f;
    }
    return s;
}

CreaturePose AnimationPose::Clip(const PoseState& state) {
    if (state.pose != CreaturePose::Idle || !state.moving) return state.pose;
    return state.gaitScale > 1.2f ? CreaturePose::Run : CreaturePose::Walk;
}

PoseState AnimationPose::Read(const Visual& visual) {
    PoseState s;
    s.moving = visual.moving;
    // Only the pose is taken from this name; whether the creature moves comes from visual.moving
    // and the sources below.
    if (!visual.pose.empty()) s.pose = Classify(visual.pose).pose;
    const GameObject& object = visual.gameObject();
    const Animator* a = object.GetComponentInParent<Animator>();
    // A disabled animator counts as absent, so its flags are ignored too and an Animation may
    // speak instead.
    if (a && !a->enabled()) a = nullptr;
    // An animator that plays no state only carries flags; the clips say what the body does.
    if (a && !a->currentState().empty()) {
        PoseState fromState = Classify(a->currentState());
        // The controllers feed movement into floats and flinches into a bool.
        const bool steering = std::abs(a->GetFloat("horizontal")) > 0.1f ||
                              std::abs(a->GetFloat("vertical")) > 0.1f ||
                              std::abs(a->GetFloat("Speed")) > 0.1f || std::abs(a->GetFloat("speed")) > 0.1f;
        s.moving = visual.moving || fromState.moving || steering;
        // The factors multiply: a "Run" state with isRunning set gives 1.6 * 1.6 = 2.56.
        s.gaitScale = fromState.gaitScale * (a->GetBool("isRunning") ? 1.6f : 1.0f);
        if (visual.pose.empty()) s.pose = fromState.pose;
    } else if (const Animation* anim = object.GetComponentInParent<Animation>(); anim && anim->enabled()) {
        const AnimationState* strongest = nullptr;
        // On equal weights the earlier clip stays chosen.
        for (const AnimationState& st : anim->states())
            if (st.enabled && st.weight > 0 && (!strongest || st.weight > strongest->weight)) strongest = &st;
        if (strongest) {
            const PoseState fromClip = Classify(strongest->name);
            s.moving = visual.moving || fromClip.moving;
            // A clip played backwards steps as fast as forwards, and a nearly stopped one still
            // keeps a quarter of the pace.
            s.gaitScale = fromClip.gaitScale * std::max(0.25f, std::abs(strongest->speed));
            if (visual.pose.empty()) s.pose = fromClip.pose;
        }
    }
    if (!a) return s;
    // Later flags override earlier ones, so hurt together with Drink gives Drink; an explicit pose
    // name shuts all of them out.
    if (visual.pose.empty()) {
        if (a->GetBool("hurt")) s.pose = CreaturePose::Hurt;
        if (a->GetBool("Eat") || a->GetBool("isEating")) s.pose = CreaturePose::Eat;
        if (a->GetBool("Drink") || a->GetBool("isDrinking")) s.pose = CreaturePose::Drink;
        if (a->GetBool("Swiming") && s.pose != CreaturePose::Dead) s.pose = CreaturePose::Swim;
    }
    // A happy creature prances on the spot.
    if (a->GetBool("Happy")) {
        s.moving = true;
        s.gaitScale = 1.6f;
    }
    return s;
}

}  // namespace aq
