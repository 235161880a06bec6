#include "survival/GamePlay.h"

#include <algorithm>

#include "core/ByName.h"
#include "core/Widgets.h"
#include "platform/engine/World.h"
#include "platform/ui/Image.h"
#include "quest/QuestManager.h"
#include "status/DestroyObjectC.h"
#include "status/StatusC.h"
#include "survival/PlayerStatus.h"

namespace aq {

AQ_REGISTER(GamePlay) {
    r.field("questManager", &GamePlay::questManager);
    r.field("mainModel", &GamePlay::mainModel);
    r.field("Anim", &GamePlay::Anim);
    r.field("ChangeAnim", &GamePlay::ChangeAnim);
    r.field("EatBtn", &GamePlay::EatBtn);
    r.field("DrinkBtn", &GamePlay::DrinkBtn);
    r.field("Eatable", &GamePlay::Eatable);
    r.field("C_Effect", &GamePlay::C_Effect);
    r.field("FindParticles", &GamePlay::FindParticles);
    r.field("swimEffect", &GamePlay::swimEffect);
    r.field("heartEffect", &GamePlay::heartEffect);
    r.field("LevelUpPopUp", &GamePlay::LevelUpPopUp);
    r.field("HpEffext", &GamePlay::HpEffext);
    r.field("MpEffect", &GamePlay::MpEffect);
    r.field("PopUpsPrefab", &GamePlay::PopUpsPrefab);
    r.method("StartEating", &GamePlay::StartEating);
    r.method("UpgradePlayer", {}, [](GamePlay& self, std::span<const Value>) {
        self.StartRoutine(self.UpgradePlayer());
        return std::string();
    });
}

void GamePlay::Awake() {
    ClaimInstance(*this);
    world().time.timeScale = 1;
    if (!Anim && mainModel) {
        if (const ClassInfo* info = ClassInfo::Find("Animator")) Anim = mainModel->GetComponent(*info);
    }
    questManager = QuestManager::ins;
}

void GamePlay::OnDestroy() {
    ReleaseInstance(*this);
}

Routine GamePlay::UpgradePlayer() {
    QuestManager* q = questManager ? questManager.get() : QuestManager::ins.get();
    if (!q) co_return;
    q->TagPlayer(false);
    Widgets::Show(q->mapPnl, false);
    Widgets::Show(q->GameBtns, false);
    q->enemyDead = 0;
    q->EatCount = 0;
    q->checkPoints = 0;
    if (C_Effect) {
        Widgets::Show(C_Effect, true);
        if (Anim) ByName::Call(*Anim, "Play", ChangeAnim);
    }
    if (LevelUpPopUp) {
        co_await Wait(0.5);
        Widgets::Show(LevelUpPopUp, true);
        StartRoutine(QuestManager::TextInfo(LevelUpPopUp, 2));
    }
    if (HpEffext) {
        co_await Wait(1.5);
        Widgets::SetText(HpEffext.get(), "Health +5");
        Widgets::Show(HpEffext, true);
        StartRoutine(QuestManager::TextInfo(HpEffext, 1.5f));
    }
    if (MpEffect) {
        co_await Wait(1);
        Widgets::SetText(MpEffect.get(), "Stamina +3");
        Widgets::Show(MpEffect, true);
        StartRoutine(QuestManager::TextInfo(MpEffect, 1.5f));
    }
    co_await Wait(2.5);
    // The controller may have gone with its scene while we waited.
    q = QuestManager::ins.get();
    if (!q) co_return;
    if (C_Effect) Widgets::Show(C_Effect, false);
    q->TagPlayer(true);
    Widgets::Show(q->mapPnl, true);
    Widgets::Show(q->GameBtns, true);
    co_await Wait(0.5);
    q = QuestManager::ins.get();
    if (!q) co_return;
    if (q->expGained)
        q->QuestCompleted();
    else
        q->checkForQuest();
}

namespace {
// A body whose physics body has gravity has dropped and is no longer offered; one without a
// physics body never drops.
bool HasDropped(const GameObject& body) {
    Component* rb = ByName::Find(body, "Rigidbody");
    return rb && ByName::GetBool(*rb, "useGravity");
}

void Drop(GameObject& body) {
    if (Component* rb = ByName::Find(body, "Rigidbody")) {
        ByName::SetField(*rb, "useGravity", "true");
        ByName::SetField(*rb, "isKinematic", "false");
    }
}

void SetAnimBool(const Ref<Component>& anim, const char* name, bool on) {
    if (!anim) return;
    const Value args[2] = {std::string(name), on};
    if (anim->classInfo().FindMethod("SetBool")) anim->world().Call(*anim, "SetBool", args);
}
}  // namespace

void GamePlay::StartEating(bool end) {
    // A press after the offered body dropped or went away starts nothing and hides nothing.
    if (!end && (!Eatable || HasDropped(*Eatable))) return;
    StopAllRoutines();
    QuestManager* q = questManager ? questManager.get() : QuestManager::ins.get();
    if (Eatable)
        if (auto* cleanUp = Eatable->GetComponent<DestroyObjectC>()) cleanUp->setEnabled(end);
    Widgets::SetInteractable(EatBtn.get(), end);
    if (q) {
        Widgets::Show(q->MainCam, end);
        Widgets::Show(q->GameBtns, end);
        Widgets::Show(q->mapPnl, end);
        Widgets::Show(q->OtherCam, !end);
        q->TagPlayer(end);
    }
    if (end) {
        if (StatusC* s = mainModel ? mainModel->GetComponent<StatusC>() : nullptr) s->Heal(15, 5);
        if (PlayerStatus* needs = PlayerStatus::ins.get())
            needs->CurrentEatStatus =
                std::min(needs->CurrentEatStatus + 10, static_cast<float>(needs->EatStatus));
        if (q) q->GainExp(random().RangeInt(25, 49));
        return;
    }
    StartRoutine(Eating(Eatable));
    if (mainModel) mainModel->transform().LookAt(Eatable->transform().position());
}

Routine GamePlay::Eating(Ref<GameObject> obj) {
    if (obj) ByName::SetEnabled(*obj, "BoxCollider", false);
    SetAnimBool(Anim, "isEating", true);
    Ref<Image> fill(Widgets::ImageOn(Widgets::FirstChild(EatBtn)));
    float amount = 0;
    Widgets::SetFill(fill, 0);
    // Twenty steps of 0.05, counted so that rounding never adds a twenty-first.
    for (int step = 0; step < 20; ++step) {
        amount += 0.05f;
        Widgets::SetFill(fill, amount);
        co_await Wait(0.2);
    }
    co_await Wait(1);
    SetAnimBool(Anim, "isEating", false);
    if (obj) Drop(*obj);
    Widgets::Show(EatBtn, false);
    Widgets::SetFill(fill, 0);
    StartEating(true);
}

Routine GamePlay::StartDrinking() {
    QuestManager* q = questManager ? questManager.get() : QuestManager::ins.get();
    Widgets::SetInteractable(DrinkBtn.get(), false);
    if (q) {
        Widgets::Show(q->GameBtns, false);
        Widgets::Show(q->mapPnl, false);
        q->TagPlayer(false);
    }
    SetAnimBool(Anim, "isEating", true);
    Ref<Image> fill(Widgets::ImageOn(Widgets::FirstChild(DrinkBtn)));
    float amount = 0;
    Widgets::SetFill(fill, 0);
    for (int step = 0; step < 20; ++step) {
        amount += 0.05f;
        Widgets::SetFill(fill, amount);
        co_await Wait(0.2);
    }
    if (StatusC* s = mainModel ? mainModel->GetComponent<StatusC>() : nullptr) s->Heal(10, 5);
    if (PlayerStatus* needs = PlayerStatus::ins.get())
        needs->CurrentDrinkStatus =
            std::min(needs->CurrentDrinkStatus + 20, static_cast<float>(needs->DrinkStatus));
    SetAnimBool(Anim, "isEating", false);
    Widgets::SetInteractable(DrinkBtn.get(), true);
    q = questManager ? questManager.get() : QuestManager::ins.get();
    if (q) {
        Widgets::Show(q->GameBtns, true);
        Widgets::Show(q->mapPnl, true);
        q->TagPlayer(true);
    }
}

Routine GamePlay::ObjectOnOff(Ref<GameObject> Obj, float sec) {
    Widgets::Show(Obj, true);
    co_await Wait(sec);
    Widgets::Show(Obj, false);
}

}  // namespace aq
