/*
 * Switches a racer between idle and running and settles the race against the player. Start finds
 * the components that were not assigned, and useAnimator decides whether animator flags or named
 * clips are driven. StartRacing also sets the path mover going, while EndRace returns to idle and
 * may report a loss to the quest manager.
 */
#include "quest/RaceController.h"

#include "core/Widgets.h"
#include "kit/PathMover.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"
#include "quest/QuestManager.h"

namespace aq {

AQ_REGISTER(RaceController) {
    r.field("mainModel", &RaceController::mainModel);
    r.field("anim", &RaceController::anim);
    r.field("anim2", &RaceController::anim2);
    r.field("useAnimator", &RaceController::useAnimator);
    r.field("UseFlying", &RaceController::UseFlying);
    r.field("runAnim", &RaceController::runAnim);
    r.field("idleAnim", &RaceController::idleAnim);
    r.method("StartRacing", &RaceController::StartRacing);
    r.method("EndRace", &RaceController::EndRace);
    r.method("PlaySound", &RaceController::PlaySound);
}

void RaceController::Start() {
    if (!mainModel) mainModel = gameObject();
    if (useAnimator) {
        if (!anim) anim = GetComponent<Animator>();
        return;
    }
    // An assigned anim2 returns here, so idleAnim starts only on a component found on this object.
    if (anim2) return;
    anim2 = GetComponent<Animation>();
    if (anim2 && !idleAnim.empty()) anim2->Play(idleAnim);
}

void RaceController::StartRacing() {
    if (useAnimator) {
        if (anim) {
            anim->SetBool("fly", UseFlying);
            anim->SetBool("run", !UseFlying);
        }
    } else if (!runAnim.empty() && anim2) {
        anim2->CrossFade(runAnim, 0.4f);
    }
    // Runs whichever animation branch was taken, so a racer with no animation still moves.
    if (auto* mover = GetComponent<PathMover>()) mover->StartMoving();
}

void RaceController::EndRace() {
    if (useAnimator) {
        if (anim) {
            anim->SetBool("fly", false);
            anim->SetBool("run", false);
        }
    } else if (!idleAnim.empty() && anim2) {
        anim2->CrossFade(idleAnim, 1.0f);
    }
    // Without a quest manager the racer still goes idle, but no loss is reported.
    QuestManager* q = QuestManager::ins.get();
    if (!q) return;
    // A check point already reached means the player got there first, even before the success
    // panel comes up.
    if (q->checkPoints <= 0 && !Widgets::Shown(q->SuccessPanel)) q->RaceLost();
}

void RaceController::PlaySound() {}

}  // namespace aq
