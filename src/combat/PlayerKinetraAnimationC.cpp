/*
 * Feeds the player's input and combat state into an Animator. Start finds the model, animator and
 * character controller and marks the attack controller as using this kind of animation. Update
 * copies the casting and flinch flags from the attack controller and, unless one of them or a
 * global freeze holds the player, passes on the axes, the run toggle and the jump. The remaining
 * methods play a named state on request, and do nothing without an animator.
 */
#include "combat/PlayerKinetraAnimationC.h"

#include "combat/AttackTriggerC.h"
#include "combat/PlayFreeze.h"
#include "platform/anim/Animator.h"
#include "platform/engine/SharedState.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/physics/CharacterController.h"

namespace aq {

namespace {
// Shared with every copy of the class, and back to its first value in each new world.
[[maybe_unused]] const bool kSharedStateReset =
    SharedState::Register([] { PlayerKinetraAnimationC::isRunning = false; });
}  // namespace

AQ_REGISTER(PlayerKinetraAnimationC) {
    r.property(
        "isRunning", [](const PlayerKinetraAnimationC&) { return PlayerKinetraAnimationC::isRunning; },
        [](PlayerKinetraAnimationC&, bool v) { PlayerKinetraAnimationC::isRunning = v; });
    r.field("player", &PlayerKinetraAnimationC::player);
    r.field("mainModel", &PlayerKinetraAnimationC::mainModel);
    r.field("animator", &PlayerKinetraAnimationC::animator);
    r.field("controller", &PlayerKinetraAnimationC::controller);
    r.field("moveHorizontalState", &PlayerKinetraAnimationC::moveHorizontalState);
    r.field("moveVerticalState", &PlayerKinetraAnimationC::moveVerticalState);
    r.field("jumpState", &PlayerKinetraAnimationC::jumpState);
    r.field("hurtState", &PlayerKinetraAnimationC::hurtState);
    r.field("attacking", &PlayerKinetraAnimationC::attacking);
    r.field("flinch", &PlayerKinetraAnimationC::flinch);
    r.method("AttackAnimation", &PlayerKinetraAnimationC::AttackAnimation);
    r.method("PlayAnim", &PlayerKinetraAnimationC::PlayAnim);
    r.method("SetWeaponType", &PlayerKinetraAnimationC::SetWeaponType);
    r.method("RunOrWalk", &PlayerKinetraAnimationC::RunOrWalk);
}

void PlayerKinetraAnimationC::Start() {
    // player has to be filled in first, because it is dereferenced below for the controller.
    if (!player) player = gameObject();
    auto* attack = GetComponent<AttackTriggerC>();
    mainModel = attack && attack->mainModel ? attack->mainModel : Ref<GameObject>(gameObject());
    // An animator assigned beforehand is kept; otherwise the search needs mainModel from the line
    // above.
    if (!animator && mainModel) animator = mainModel->GetComponentInChildren<Animator>();
    controller = player->GetComponent<CharacterController>();
    if (attack) attack->useKinetra = true;
    isRunning = false;
}

void PlayerKinetraAnimationC::Update() {
    // Without an AttackTriggerC the two flags keep whatever value was last written to them.
    if (auto* attack = GetComponent<AttackTriggerC>()) {
        attacking = attack->isCasting;
        flinch = attack->flinch;
    }
    // This must stay above the early return: a flinch leaves the method there, so below it the
    // parameter would never be set to true.
    if (animator) animator->SetBool(hurtState, flinch);
    // While held, the axis parameters keep their last values, and the R key and jump are ignored.
    if (attacking || flinch || PlayerFrozenGlobally()) return;
    const Input& in = input();
    // In the air the axis parameters are not updated, so the movement blend stays as it was at
    // take-off.
    if (controller && controller->isGrounded() && animator) {
        animator->SetFloat(moveHorizontalState, in.GetAxis("Horizontal"));
        animator->SetFloat(moveVerticalState, in.GetAxis("Vertical"));
    }
    if (in.GetKeyDown("R")) RunOrWalk();
    if (in.GetAxis("Jump") != 0 && animator) animator->Play(jumpState);
}

void PlayerKinetraAnimationC::RunOrWalk() {
    // The shared flag flips even when there is no animator to receive it.
    isRunning = !isRunning;
    if (animator) animator->SetBool("isRunning", isRunning);
}

void PlayerKinetraAnimationC::AttackAnimation(std::string anim) {
    if (!animator) return;
    // jumpState names a bool parameter here and a state in Update, so the animator needs both
    // under that one name.
    animator->SetBool(jumpState, false);
    animator->Play(anim);
}

void PlayerKinetraAnimationC::PlayAnim(std::string anim) {
    if (animator) animator->Play(anim);
}

void PlayerKinetraAnimationC::SetWeaponType(int val, std::string idle) {
    if (!animator) return;
    // Unlike the names held in fields, "weaponType" is fixed in code, as is "isRunning" in
    // RunOrWalk, so the animator's parameters must match them.
    animator->SetInteger("weaponType", val);
    animator->Play(idle);
}

}  // namespace aq
