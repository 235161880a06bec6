/*
 * Runs a special attack in stages. GetTargets slows time and shows the enemies' markers, Update
 * and Pick fill EnemiesPicked from touches or clicks, and BeginSuperAttack spends a charge and
 * starts the routine that strikes the picks one by one and restores play. CancelAttack leaves the
 * selection without spending. With no charge left, GetTargets shows a video offer instead, and a
 * completed video that was asked for here adds one charge.
 */
#include "combat/HitOnpoint.h"

#include <string>

#include "combat/AttackTriggerC.h"
#include "combat/PlayerKinetraAnimationC.h"
#include "core/SaveKeys.h"
#include "core/SavedSettings.h"
#include "core/Widgets.h"
#include "kit/PatrolAI.h"
#include "platform/anim/Animation.h"
#include "platform/engine/Camera.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "quest/QuestManager.h"
#include "status/StatusC.h"

namespace aq {

AQ_REGISTER(HitOnpoint) {
    r.field("GetTarget", &HitOnpoint::GetTarget);
    r.field("CastEffect", &HitOnpoint::CastEffect);
    r.field("AttackLeft", &HitOnpoint::AttackLeft);
    r.field("WatchVideoMsg", &HitOnpoint::WatchVideoMsg);
    r.field("AttackLeftText", &HitOnpoint::AttackLeftText);
    r.field("SpecialAttackPrefab", &HitOnpoint::SpecialAttackPrefab);
    r.field("QM", &HitOnpoint::QM);
    r.field("EnemiesPicked", &HitOnpoint::EnemiesPicked);
    r.field("noOfEnemies", &HitOnpoint::noOfEnemies);
    r.field("attackBtn", &HitOnpoint::attackBtn);
    r.field("SelectPanel", &HitOnpoint::SelectPanel);
    r.method("GetTargets", &HitOnpoint::GetTargets);
    r.method("BeginSuperAttack", &HitOnpoint::BeginSuperAttack);
    r.method("CancelAttack", &HitOnpoint::CancelAttack);
    r.method("EndAttack", &HitOnpoint::EndAttack);
    r.method("watchVideo", &HitOnpoint::watchVideo);
    r.method("watchVideoReward", &HitOnpoint::watchVideoReward);
    r.method("UpdateAttacks", &HitOnpoint::UpdateAttacks);
    r.method("WatchVideoForAttack", &HitOnpoint::WatchVideoForAttack);
    r.method("CloseOffer", &HitOnpoint::CloseOffer);
    // The method returns a Routine that has to be started on the behaviour, so it is registered
    // through a wrapper, which returns an empty string.
    r.method("AttackInProgress", {}, [](HitOnpoint& self, std::span<const Value>) {
        self.StartRoutine(self.AttackInProgress());
        return std::string();
    });
}

namespace {
// The pick marker of an enemy, when it has the patrol AI that carries one.
GameObject* Marker(GameObject& enemy) {
    auto* ai = enemy.GetComponent<PatrolAI>();
    return ai && ai->Target ? ai->Target.get() : nullptr;
}
}  // namespace

void HitOnpoint::Start() {
    QM = QuestManager::ins;
    AttackLeft = SavedSettings::Get(world(), keys::S_Atk);
    Widgets::SetText(AttackLeftText, std::to_string(AttackLeft));
}

void HitOnpoint::OnEnable() {
    // As the quest controller does: one subscription for the behaviour's life, counted only
    // while this behaviour asked for the video and is enabled.
    if (videoSubscription_ != kNoSubscription) return;
    // The callback holds a Ref instead of a bare pointer, so it can test whether the behaviour
    // still exists. It clears the request before paying, so one request gives one charge.
    if (Services* s = world().services())
        videoSubscription_ = s->ads().SubscribeRewardedVideoCompleted([self = Ref<HitOnpoint>(this)] {
            if (!self || !self->isActiveAndEnabled() || !self->videoAsked_) return;
            self->videoAsked_ = false;
            self->watchVideo();
        });
}

void HitOnpoint::ShowGame(bool on) {
    if (!QM) return;
    Widgets::Show(QM->GameBtns, on);
    Widgets::Show(QM->mapPnl, on);
}

void HitOnpoint::ClearPicks() {
    noOfEnemies = 0;
    for (auto& pick : EnemiesPicked)
        pick.reset();
}

void HitOnpoint::GetTargets() {
    // With no charge left only the offer opens: time keeps its scale and no marker is shown.
    if (AttackLeft <= 0) {
        Widgets::Show(WatchVideoMsg, true);
        ShowGame(false);
        if (QM) QM->TagPlayer(false);
        return;
    }
    GetTarget = true;
    ShowGame(false);
    if (QM) QM->TagPlayer(false);
    world().time.timeScale = 0.15f;
    Widgets::Show(SelectPanel, true);
    for (GameObject* enemy : world().FindGameObjectsWithTag("Enemy"))
        if (GameObject* marker = Marker(*enemy)) {
            // An active marker also means that the enemy can still be picked; Pick ignores enemies
            // whose marker is off.
            marker->SetActive(true);
            log().Write(enemy->name);
        }
}

void HitOnpoint::Update() {
    if (!GetTarget) return;
    const Input& in = input();
    // A finger that has just come down, or a click where no finger is.
    if (in.touchCount() > 0) {
        const Touch& first = in.GetTouch(0);
        if (first.phase == TouchPhase::Began) Pick(first.position);
    } else if (in.GetMouseButtonDown(0)) {
        Pick(in.mousePosition());
    }
}

void HitOnpoint::Pick(const Vec2& screen) {
    Camera* cam = Camera::main(world());
    if (!cam) return;
    const Input& in = input();
    // Input pixels, whatever pixel size the camera was last given.
    const Vec2 viewport(screen.x / static_cast<float>(in.screenWidth()),
                        1.0f - screen.y / static_cast<float>(in.screenHeight()));
    if (!Physics::Raycast(world(), cam->ViewportPointToRay(viewport), hit)) return;
    GameObject* enemy = hit.gameObject;
    if (!enemy || !enemy->CompareTag("Enemy")) return;
    GameObject* marker = Marker(*enemy);
    if (!marker || !marker->activeSelf()) return;
    // With all slots taken, a further valid pick stores nothing and ends the selection. The picks
    // stay for BeginSuperAttack.
    if (noOfEnemies >= kMaxPicks) {
        EndAttack();
        return;
    }
    EnemiesPicked[static_cast<size_t>(noOfEnemies)] = enemy;
    log().Write(enemy->name);
    // Turning the marker off keeps the same enemy from filling a second slot.
    marker->SetActive(false);
    if (auto* ai = enemy->GetComponent<PatrolAI>(); ai && ai->SelectedParticles)
        ai->SelectedParticles->SetActive(true);
    noOfEnemies += 1;
    if (!Widgets::Shown(attackBtn)) Widgets::Show(attackBtn, true);
}

void HitOnpoint::BeginSuperAttack() {
    Widgets::Show(CastEffect, true);
    world().time.timeScale = 0.7f;
    // The charge is spent and saved at launch, before any strike; the shown number follows when
    // the routine ends.
    AttackLeft -= 1;
    SavedSettings::Set(world(), keys::S_Atk, AttackLeft);
    Widgets::Show(attackBtn, false);
    // Launched: no way back, so the cancel control goes.
    Widgets::Show(SelectPanel, false);
    if (SpecialAttackPrefab) {
        GameObject& effect = world().Instantiate(*SpecialAttackPrefab, transform().position());
        effect.SetActive(true);
    }
    auto* attack = GetComponent<AttackTriggerC>();
    // The move is the animation of the first skill slot, or an empty name when there are no
    // skills.
    const std::string clip =
        attack && !attack->skill.empty() ? attack->skill[0].skillAnimation : std::string();
    if (auto* anim = GetComponent<PlayerKinetraAnimationC>())
        anim->AttackAnimation(clip);
    else if (auto* clips = gameObject().GetComponentInChildren<Animation>(); clips && !clip.empty())
        // A character animated by clips plays the same move from its clips.
        clips->Play(clip);
    StartRoutine(AttackInProgress());
}

Routine HitOnpoint::AttackInProgress() {
    // Empty slots cost no time, so three living picks take 1.5 + 3 * 0.5 + 1 = 4 seconds of
    // waiting in all.
    co_await Wait(1.5);
    for (size_t i = 0; i < EnemiesPicked.size(); ++i) {
        if (!EnemiesPicked[i]) continue;
        co_await Wait(0.5);
        // Killed meanwhile by something else: it counts once.
        if (!EnemiesPicked[i]) continue;
        // An enemy that is already dead but still present is skipped, so Death is not called on it
        // again.
        if (auto* st = EnemiesPicked[i]->GetComponent<StatusC>(); st && !st->dead) st->Death();
    }
    co_await Wait(1);
    GetTarget = false;
    // From here on the routine undoes what GetTargets and BeginSuperAttack changed: player tag,
    // game buttons, picks, markers, cast effect and time scale.
    if (QM) QM->TagPlayer(true);
    ShowGame(true);
    Widgets::SetText(AttackLeftText, std::to_string(AttackLeft));
    ClearPicks();
    EndAttack();
    Widgets::Show(CastEffect, false);
    world().time.timeScale = 1;
}

void HitOnpoint::EndAttack() {
    GetTarget = false;
    // Turns off the markers of enemies that were not picked; those of picked ones went off in
    // Pick. EnemiesPicked is left alone, so ending the selection does not lose the targets.
    for (GameObject* enemy : world().FindGameObjectsWithTag("Enemy"))
        if (GameObject* marker = Marker(*enemy); marker && marker->activeSelf()) {
            marker->SetActive(false);
            log().Write(enemy->name);
        }
}

void HitOnpoint::CancelAttack() {
    // Restores normal time and the play controls. No charge is given back, because one is taken
    // only in BeginSuperAttack.
    world().time.timeScale = 1;
    GetTarget = false;
    if (QM) QM->TagPlayer(true);
    ShowGame(true);
    Widgets::Show(attackBtn, false);
    Widgets::Show(SelectPanel, false);
    ClearPicks();
    for (GameObject* enemy : world().FindGameObjectsWithTag("Enemy")) {
        auto* ai = enemy->GetComponent<PatrolAI>();
        if (!ai) continue;
        // Unpicked enemies still show their marker and picked ones their particles, so both are
        // checked on each enemy.
        if (ai->Target && ai->Target->activeSelf()) ai->Target->SetActive(false);
        if (ai->SelectedParticles && ai->SelectedParticles->activeSelf())
            ai->SelectedParticles->SetActive(false);
    }
}

void HitOnpoint::watchVideo() {
    watchVideoReward();
}

void HitOnpoint::watchVideoReward() {
    // Besides adding the charge, this undoes the hidden controls and player tag that GetTargets
    // left behind when it opened the offer.
    UpdateAttacks(1);
    if (QM) QM->TagPlayer(true);
    ShowGame(true);
    if (Widgets::Shown(WatchVideoMsg)) Widgets::Show(WatchVideoMsg, false);
}

void HitOnpoint::UpdateAttacks(int x) {
    AttackLeft += x;
    Widgets::SetText(AttackLeftText, std::to_string(AttackLeft));
    SavedSettings::Set(world(), keys::S_Atk, AttackLeft);
}

// Closing also withdraws the request, so a video completed afterwards adds no charge through the
// subscription.
void HitOnpoint::CloseOffer() {
    // Without this the offer would hold play until a video is watched to its end.
    videoAsked_ = false;
    Widgets::Show(WatchVideoMsg, false);
    if (QM) QM->TagPlayer(true);
    ShowGame(true);
}

void HitOnpoint::WatchVideoForAttack() {
    // Set before the video is shown, because the completion callback ignores any video this
    // behaviour did not ask for.
    videoAsked_ = true;
    if (Services* s = world().services()) s->ads().ShowRewardedVideo(AdService::kRewardedPlacement);
}

}  // namespace aq
