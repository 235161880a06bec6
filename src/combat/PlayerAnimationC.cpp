/*
 * Plays the player's clips through AnimDrive on one model, which TakeModel chooses. Start sets the
 * clip speeds and the hurt clip's layer; Update then cross-fades to the clip that ClipFor names
 * for the current axes. The run and walk methods store a new speed, flip the shared isRunning
 * flag, swap the buttons and call AnimationSpeedSet, without which the new speed would not reach
 * the clips.
 */
#include "combat/PlayerAnimationC.h"

#include "combat/AnimDrive.h"
#include "combat/AttackTriggerC.h"
#include "combat/PlayFreeze.h"
#include "core/Widgets.h"
#include "platform/engine/SharedState.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/physics/CharacterController.h"

namespace aq {

namespace {
// Shared with every copy of the class, and back to its first value in each new world.
[[maybe_unused]] const bool kSharedStateReset =
    SharedState::Register([] { PlayerAnimationC::isRunning = false; });
}  // namespace

AQ_REGISTER(PlayerAnimationC) {
    // A static member has no member pointer that field could take like the others, so accessors
    // that ignore the instance expose it.
    r.property(
        "isRunning", [](const PlayerAnimationC&) { return PlayerAnimationC::isRunning; },
        [](PlayerAnimationC&, bool v) { PlayerAnimationC::isRunning = v; });
    r.field("runMaxAnimationSpeed", &PlayerAnimationC::runMaxAnimationSpeed);
    r.field("backMaxAnimationSpeed", &PlayerAnimationC::backMaxAnimationSpeed);
    r.field("player", &PlayerAnimationC::player);
    r.field("mainModel", &PlayerAnimationC::mainModel);
    r.field("idle", &PlayerAnimationC::idle);
    r.field("run", &PlayerAnimationC::run);
    r.field("right", &PlayerAnimationC::right);
    r.field("left", &PlayerAnimationC::left);
    r.field("back", &PlayerAnimationC::back);
    r.field("jump", &PlayerAnimationC::jump);
    r.field("jumpUp", &PlayerAnimationC::jumpUp);
    r.field("hurt", &PlayerAnimationC::hurt);
    r.field("doubleJump", &PlayerAnimationC::doubleJump);
    r.field("runBtn", &PlayerAnimationC::runBtn);
    r.field("walkBtn", &PlayerAnimationC::walkBtn);
    r.method("AnimationSpeedSet", &PlayerAnimationC::AnimationSpeedSet);
    r.method("DoubleJumpAnimation", &PlayerAnimationC::DoubleJumpAnimation);
    r.method("runBtnPressed", &PlayerAnimationC::runBtnPressed);
    r.method("walkBtnPressed", &PlayerAnimationC::walkBtnPressed);
}

void PlayerAnimationC::TakeModel() {
    auto* attack = GetComponent<AttackTriggerC>();
    // The attack controller's model wins even over a mainModel set beforehand; the fallback is
    // this object itself.
    mainModel = attack && attack->mainModel ? attack->mainModel : Ref<GameObject>(gameObject());
}

void PlayerAnimationC::Start() {
    if (!player) player = gameObject();
    TakeModel();
    // PlayerKinetraAnimationC::Start sets the same flag to true, so if both components sit on one
    // object, the one that starts last decides.
    if (auto* attack = GetComponent<AttackTriggerC>()) attack->useKinetra = false;
    AnimationSpeedSet();
    if (!hurt.empty()) AnimDrive::SetClipLayer(mainModel.get(), hurt, 5);
}

void PlayerAnimationC::AnimationSpeedSet() {
    // The model is taken again on each call, so the speeds go to the attack controller's present
    // model if it was changed since Start.
    TakeModel();
    GameObject* m = mainModel.get();
    AnimDrive::SetClipSpeed(m, run, runMaxAnimationSpeed);
    AnimDrive::SetClipSpeed(m, right, runMaxAnimationSpeed);
    AnimDrive::SetClipSpeed(m, left, runMaxAnimationSpeed);
    // Backing up has its own speed, which the run toggle leaves alone; run and both strafes share
    // the other.
    AnimDrive::SetClipSpeed(m, back, backMaxAnimationSpeed);
}

std::string PlayerAnimationC::ClipFor(float horizontal, float vertical) const {
    // The comparisons are strict. Input (0.5, 1) gives right although the forward push is
    // stronger, while (0.1, 1) gives run, because 0.1 is still inside the dead zone.
    if (horizontal > kDeadZone) return right;
    if (horizontal < -kDeadZone) return left;
    if (vertical > kDeadZone) return run;
    if (vertical < -kDeadZone) return back;
    return idle;
}

void PlayerAnimationC::Update() {
    // At time scale 0 neither the clip nor the R key is handled.
    if (time().timeScale == 0) return;
    if (PlayerFrozenGlobally()) {
        AnimDrive::CrossFadeClip(mainModel.get(), idle);
        return;
    }
    // The keyboard's run toggle, as the run and walk buttons do it: without it a desktop player
    // walks for good and fleeing prey keeps its distance.
    if (input().GetKeyDown("R")) isRunning ? walkBtnPressed() : runBtnPressed();
    GameObject* p = player ? player.get() : &gameObject();
    // In the air no movement clip is started, so a jump is not overridden by run or idle. The R
    // key is read earlier, so the run toggle works in mid-air too. Without a CharacterController
    // the player counts as grounded.
    if (auto* cc = p->GetComponent<CharacterController>(); cc && !cc->isGrounded()) return;
    const Input& in = input();
    AnimDrive::CrossFadeClip(mainModel.get(), ClipFor(in.GetAxis("Horizontal"), in.GetAxis("Vertical")),
                             kMoveFade);
}

void PlayerAnimationC::DoubleJumpAnimation() {
    if (doubleJump.empty()) return;
    // The layer is set on every call, so it also holds for a model that was exchanged after Start.
    AnimDrive::SetClipLayer(mainModel.get(), doubleJump, 2);
    AnimDrive::PlayClip(mainModel.get(), doubleJump);
}

void PlayerAnimationC::runBtnPressed() {
    // This must be stored before AnimationSpeedSet, which reads it: the run and strafe clips go
    // from 1.5 to 2.5, and walkBtnPressed takes them back.
    runMaxAnimationSpeed = kRunSpeed;
    isRunning = true;
    Widgets::Show(runBtn, false);
    Widgets::Show(walkBtn, true);
    AnimationSpeedSet();
}

void PlayerAnimationC::walkBtnPressed() {
    runMaxAnimationSpeed = kWalkSpeed;
    isRunning = false;
    Widgets::Show(runBtn, true);
    Widgets::Show(walkBtn, false);
    AnimationSpeedSet();
}

}  // namespace aq
