#include "survival/GamePlay.h"

#include <algorithm>

#include "core/Widgets.h"
#include "kit/CharacterMotor.h"
#include "kit/EnemyAI.h"
#include "kit/MinimapMarker.h"
#include "kit/Wandering.h"
#include "platform/anim/Animator.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "quest/QuestManager.h"
#include "status/DestroyObjectC.h"
#include "status/SpawnSystem.h"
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
    r.field("ActionBtns", &GamePlay::ActionBtns);
    r.property(
        "mealUnderWay", [](const GamePlay& g) { return g.mealUnderWay(); }, nullptr);
    r.property(
        "drinkUnderWay", [](const GamePlay& g) { return g.drinkUnderWay(); }, nullptr);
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
    r.method("CallYourClan", &GamePlay::CallYourClan);
    r.method("CallYourPet", &GamePlay::CallYourPet);
    r.method("UpgradePlayer", {}, [](GamePlay& self, std::span<const Value>) {
        self.StartRoutine(self.UpgradePlayer());
        return std::string();
    });
}

void GamePlay::Awake() {
    ClaimInstance(*this);
    world().time.timeScale = 1;
    if (!Anim && mainModel) Anim = mainModel->GetComponentInChildren<Animator>(true);
    questManager = QuestManager::ins;
}

void GamePlay::OnDestroy() {
    ReleaseInstance(*this);
}

Routine GamePlay::UpgradePlayer() {
    QuestManager* q = quest();
    if (!q) co_return;
    // Play the celebration interrupts comes back after it; play that had not begun (the objective
    // waits for its start button) or that a meal or a drink holds is given back by those.
    const bool inPlay = Widgets::Shown(q->GameBtns) && !q->PlayHeld();
    q->TagPlayer(false);
    Widgets::Show(q->mapPnl, false);
    Widgets::Show(q->GameBtns, false);
    q->enemyDead = 0;
    q->EatCount = 0;
    q->checkPoints = 0;
    if (C_Effect) {
        Widgets::Show(C_Effect, true);
        if (Anim) Anim->Play(ChangeAnim);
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
    // A level-up that completes a quest keeps play held for the success screen: companions back
    // in play would go on hunting (and levelling the player) behind it.
    if (!q->isCompleted && inPlay) GiveBackPlay(*q);
    co_await Wait(0.5);
    q = QuestManager::ins.get();
    if (!q) co_return;
    // After a completion the next row loads with the next scene, not behind the success screen.
    if (q->expGained)
        q->QuestCompleted();
    else if (!q->isCompleted)
        q->checkForQuest();
}

namespace {
// A body whose physics body has gravity has dropped and is no longer offered; one without a
// physics body never drops.
bool HasDropped(const GameObject& body) {
    const auto* rb = body.GetComponent<Rigidbody>();
    return rb && rb->useGravity;
}

void Drop(GameObject& body) {
    if (auto* rb = body.GetComponent<Rigidbody>()) {
        rb->useGravity = true;
        rb->isKinematic = false;
    }
}

void SetAnimBool(const Ref<Animator>& anim, const char* name, bool on) {
    if (anim) anim->SetBool(name, on);
}

// The marker on the object or, failing that, among its children.
void HideMarker(GameObject& point) {
    if (auto* m = point.GetComponent<MinimapMarker>()) {
        m->Hide();
        return;
    }
    if (auto* m = point.GetComponentInChildren<MinimapMarker>(true)) m->Hide();
}

void SetMotorFall(GameObject* model, float gravity, float maxFall) {
    if (!model) return;
    if (auto* motor = model->GetComponentInChildren<CharacterMotor>(true)) {
        motor->movement.gravity = gravity;
        motor->movement.maxFallSpeed = maxFall;
    }
}

// A body the Eat button may go on offering: still there, held where it fell, its volume on.
bool StillOffered(const Ref<GameObject>& body) {
    if (!body || !body->activeInHierarchy() || HasDropped(*body)) return false;
    const auto* volume = body->GetComponent<Collider>();
    return !volume || volume->enabled();
}

}  // namespace

// Marks a meal or a drink under way for as long as its routine lives, however the routine ends.
struct GamePlay::AtWork {
    Ref<GamePlay> owner;
    bool GamePlay::*flag;
    AtWork(GamePlay& g, bool GamePlay::*f) : owner(g), flag(f) { g.*flag = true; }
    ~AtWork() {
        if (GamePlay* g = owner.get()) g->*flag = false;
    }
    AtWork(const AtWork&) = delete;
    AtWork& operator=(const AtWork&) = delete;
};

bool GamePlay::GiveBackPlay(QuestManager& q) {
    if (q.PlayHeld()) return false;
    q.TagPlayer(true);
    Widgets::Show(q.mapPnl, true);
    Widgets::Show(q.GameBtns, true);
    return true;
}

void GamePlay::LateUpdate() {
    // A body that dropped or went while the player stood by it raises no exit: the offer ends here.
    if (!meal_ && Widgets::Shown(EatBtn) && !StillOffered(Eatable)) {
        Eatable.reset();
        Widgets::Show(EatBtn, false);
    }
    QuestManager* q = quest();
    if (ActionBtns && q)
        Widgets::Show(ActionBtns, Widgets::Shown(q->GameBtns) || ((meal_ || drink_) && !q->PlayHeld()));
}

QuestManager* GamePlay::quest() const {
    return questManager ? questManager.get() : QuestManager::ins.get();
}

void GamePlay::OnTriggerEnter(Collider& other) {
    GameObject& o = other.gameObject();
    QuestManager* q = quest();
    if (o.CompareTag("Swim") && !(Anim && Anim->GetBool("Swiming"))) {
        SetAnimBool(Anim, "Swiming", true);
        SetMotorFall(mainModel.get(), 0, 0);
        Widgets::Show(swimEffect, true);
        // Out of its depth an animal cannot lap at the water.
        if (!drink_ && Widgets::Shown(DrinkBtn)) Widgets::Show(DrinkBtn, false);
        if (auto* spawner = world().FindObjectOfType<SpawnSystem>()) spawner->DestroyAllEnemies();
    }
    if (o.CompareTag("CheckPoint")) CheckPoint(other);
    if (o.CompareTag("DeathBody")) {
        if (!Widgets::Shown(EatBtn) && !Widgets::Shown(DrinkBtn)) {
            Eatable = &o;
            Widgets::Show(EatBtn, true);
        }
        // Quest 3: a hare's body counts as found and is not eaten.
        if (q && q->currentQuest == 3 && o.name.find("Hare") != std::string::npos && q->Quest.size() > 3 &&
            q->Quest[3].Quest && q->Quest[3].Quest->activeInHierarchy()) {
            StartRoutine(ObjectOnOff(FindParticles, 1));
            q->checkPoints += 1;
            Drop(o);
            o.setTag("Untagged");
            Widgets::Show(EatBtn, false);
            world().Destroy(&o, 5);
            q->CheckQuestProgress();
        }
    }
    if (o.CompareTag("Water")) {
        if (std::find(waters_.begin(), waters_.end(), &other) == waters_.end()) waters_.emplace_back(&other);
        if (!swimming() && !Widgets::Shown(DrinkBtn) && !Widgets::Shown(EatBtn))
            Widgets::Show(DrinkBtn, true);
    }
}

void GamePlay::OnTriggerExit(Collider& other) {
    GameObject& o = other.gameObject();
    if (o.CompareTag("Swim") && Anim && Anim->GetBool("Swiming")) {
        SetAnimBool(Anim, "Swiming", false);
        // Fixed values, not the ones before the swim.
        SetMotorFall(mainModel.get(), 10, 20);
        Widgets::Show(swimEffect, false);
        if (auto* spawner = world().FindObjectOfType<SpawnSystem>()) spawner->CheckEnemiesLeft();
        // Back on its feet in the shallows, it may drink again.
        if (inWater() && !Widgets::Shown(DrinkBtn) && !Widgets::Shown(EatBtn)) Widgets::Show(DrinkBtn, true);
    }
    if (o.CompareTag("DeathBody") && Widgets::Shown(EatBtn) && !HasDropped(o)) {
        Eatable.reset();
        Widgets::Show(EatBtn, false);
    }
    if (o.CompareTag("Water")) {
        waters_.erase(std::remove(waters_.begin(), waters_.end(), &other), waters_.end());
        if (!inWater() && Widgets::Shown(DrinkBtn)) Widgets::Show(DrinkBtn, false);
    }
}

bool GamePlay::swimming() const {
    return Anim && Anim->GetBool("Swiming");
}

bool GamePlay::inWater() {
    // A volume switched off or removed while the character stood in it raises no exit.
    std::erase_if(waters_, [](const Ref<Collider>& c) {
        return !c || !c->enabled() || !c->gameObject().activeInHierarchy();
    });
    return !waters_.empty();
}

void GamePlay::CheckPoint(Collider& volume) {
    GameObject& point = volume.gameObject();
    // A character with several colliders hears one volume once per collider in the same step;
    // the first switches the volume off, so a check point counts once.
    if (!volume.enabled() || !point.activeInHierarchy()) return;
    Ref<GameObject> keep(point);
    volume.setEnabled(false);
    HideMarker(point);
    QuestManager* q = quest();
    const int index = q ? q->currentQuest : -1;
    const auto found = [&] { StartRoutine(ObjectOnOff(FindParticles, 1)); };
    if (index == 2) {
        if (q->Quest.size() > 2 && q->Quest[2].Quest && q->Player.size() > 0 && q->Player[0])
            if (Transform* first = q->Quest[2].Quest->transform().GetChild(0))
                first->LookAt(q->Player[0]->transform().position());
        StartRoutine(ObjectOnOff(heartEffect, 5));
        point.SetActive(false);
        q->checkPoints += 1;
    } else if (index == 6 || index == 12) {
        if (point.name.find(index == 6 ? "Butterfly" : "Ball") != std::string::npos) {
            found();
            q->checkPoints += 1;
        }
    } else if (index == 21) {
        if (Transform* parent = point.transform().parent()) {
            GameObject& creature = parent->gameObject();
            if (auto* motor = creature.GetComponent<CharacterMotor>()) motor->setEnabled(true);
            if (auto* ai = creature.GetComponent<EnemyAI>()) ai->setEnabled(true);
            if (auto* wander = creature.GetComponent<Wandering>()) wander->setEnabled(true);
            found();
            if (auto* m = point.GetComponent<MinimapMarker>()) m->Hide();
            q->checkPoints += 1;
            world().Destroy(&point);
        }
    } else if (q) {
        q->checkPoints += 1;
    }
    found();
    if (keep) keep->SetActive(false);
    if (q) q->CheckQuestProgress();
}

void GamePlay::StartEating(bool end) {
    // A press after the offered body dropped or went away starts nothing and hides nothing.
    if (!end && (!Eatable || HasDropped(*Eatable))) return;
    StopAllRoutines();
    QuestManager* q = quest();
    if (Eatable)
        if (auto* cleanUp = Eatable->GetComponent<DestroyObjectC>()) cleanUp->setEnabled(end);
    Widgets::SetInteractable(EatBtn.get(), end);
    if (q) {
        Widgets::Show(q->MainCam, end);
        Widgets::Show(q->OtherCam, !end);
        if (end) {
            // A screen that came up during the meal (the revive offer) keeps play.
            GiveBackPlay(*q);
        } else {
            Widgets::Show(q->GameBtns, false);
            Widgets::Show(q->mapPnl, false);
            q->TagPlayer(false);
        }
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
    const AtWork atWork(*this, &GamePlay::meal_);
    if (obj)
        if (auto* box = obj->GetComponent<BoxCollider>()) box->setEnabled(false);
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
    const AtWork atWork(*this, &GamePlay::drink_);
    QuestManager* q = quest();
    Widgets::SetInteractable(DrinkBtn.get(), false);
    if (q) {
        Widgets::Show(q->GameBtns, false);
        Widgets::Show(q->mapPnl, false);
        q->TagPlayer(false);
    }
    SetAnimBool(Anim, "isEating", true);
    SetAnimBool(Anim, "isDrinking", true);  // laps rather than chews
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
    SetAnimBool(Anim, "isDrinking", false);
    Widgets::SetInteractable(DrinkBtn.get(), true);
    q = quest();
    if (q) GiveBackPlay(*q);
}

Routine GamePlay::ObjectOnOff(Ref<GameObject> Obj, float sec) {
    Widgets::Show(Obj, true);
    co_await Wait(sec);
    Widgets::Show(Obj, false);
}

// ---- allies ------------------------------------------------------------------------------------

void GamePlay::Summoned(const Ref<Button>& button) {
    Widgets::SetInteractable(button, false);
    if (Anim) Anim->Play(ChangeAnim);
}

void GamePlay::Locked(const Ref<Button>& button, const char* text) {
    QuestManager* q = quest();
    GameObject* msg = Widgets::FirstChild(button);
    if (!q || !msg || msg->activeSelf()) return;
    msg->SetActive(true);
    Widgets::SetText(msg, text);
    // On the controller, so that a meal starting meanwhile cannot leave the notice up.
    q->StartRoutine(QuestManager::TextInfo(Ref<GameObject>(msg), 1.5f));
}

void GamePlay::CallYourClan() {
    QuestManager* q = quest();
    if (!q) return;
    if (q->currentQuest >= 11 && q->C_Player != 1) {
        Summoned(q->ClanBtn);
        for (auto& member : q->companions)
            if (member) member->SetActive(true);
        return;
    }
    Locked(q->ClanBtn, "Unlocks at Level 17");
}

void GamePlay::CallYourPet() {
    QuestManager* q = quest();
    if (!q) return;
    if (q->currentQuest <= 18) {
        Locked(q->PetBtn, "Unlocks at Level 35");
        return;
    }
    Summoned(q->PetBtn);
    if (q->Pet) q->Pet->SetActive(true);
}

}  // namespace aq
