#include "survival/GamePlay.h"

#include "core/ByName.h"
#include "core/Widgets.h"
#include "platform/engine/World.h"
#include "quest/QuestManager.h"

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
        Widgets::SetText(HpEffext, "Health +5");
        Widgets::Show(HpEffext, true);
        StartRoutine(QuestManager::TextInfo(HpEffext, 1.5f));
    }
    if (MpEffect) {
        co_await Wait(1);
        Widgets::SetText(MpEffect, "Stamina +3");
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

Routine GamePlay::ObjectOnOff(Ref<GameObject> Obj, float sec) {
    Widgets::Show(Obj, true);
    co_await Wait(sec);
    Widgets::Show(Obj, false);
}

}  // namespace aq
