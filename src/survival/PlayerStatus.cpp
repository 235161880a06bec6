/*
 * Loads the saved stats and runs the two need meters. Start and UpgradeStatus go through
 * setStatus, which copies the saved values into the status component and this one. Update then
 * eases the bars towards the current amounts, fails the quest when a bar is empty, and otherwise
 * drains both amounts.
 */
#include "survival/PlayerStatus.h"

#include "core/SavedSettings.h"
#include "core/Widgets.h"
#include "kit/StatusCanvas.h"
#include "platform/engine/World.h"
#include "platform/ui/Image.h"
#include "quest/QuestManager.h"
#include "status/StatusC.h"

namespace aq {

AQ_REGISTER(PlayerStatus) {
    r.field("EatStatus", &PlayerStatus::EatStatus);
    r.field("DrinkStatus", &PlayerStatus::DrinkStatus);
    r.field("CurrentEatStatus", &PlayerStatus::CurrentEatStatus);
    r.field("CurrentDrinkStatus", &PlayerStatus::CurrentDrinkStatus);
    r.field("EatStatusBar", &PlayerStatus::EatStatusBar);
    r.field("DrinkStatusBar", &PlayerStatus::DrinkStatusBar);
    r.field("Stats", &PlayerStatus::Stats);
    r.method("setStatus", &PlayerStatus::setStatus);
    r.method("UpgradeStatus", &PlayerStatus::UpgradeStatus);
}

void PlayerStatus::Awake() {
    ClaimInstance(*this);
}

void PlayerStatus::Start() {
    if (!Stats) Stats = GetComponent<StatusC>();
    // The level's saved stats, whether or not a status display asks for them too.
    setStatus(false);
}

void PlayerStatus::OnDestroy() {
    ReleaseInstance(*this);
}

// Passing false also refills both meters to their maximum, while true keeps the current amounts.
// Health and mana are refilled either way.
void PlayerStatus::setStatus(bool c) {
    if (!Stats) Stats = GetComponent<StatusC>();
    World& w = world();
    if (Stats) {
        StatusC& s = *Stats;
        s.maxHealth = SavedSettings::Get(w, keys::HP);
        s.maxMana = SavedSettings::Get(w, keys::MP);
        s.health = s.maxHealth;
        s.mana = static_cast<float>(s.maxMana);
        s.maxExp = SavedSettings::Get(w, keys::MaxExp);
        s.exp = SavedSettings::Get(w, keys::Exp);
        s.level = SavedSettings::Get(w, keys::Level);
    }
    EatStatus = SavedSettings::Get(w, keys::EatStat);
    DrinkStatus = SavedSettings::Get(w, keys::DrinkStat);
    if (auto* canvas = GetComponent<StatusCanvas>()) canvas->RefreshExp();
    if (QuestManager::ins && Stats) QuestManager::ins->PlayerLevel = Stats->level;
    if (!c) {
        CurrentEatStatus = static_cast<float>(EatStatus);
        CurrentDrinkStatus = static_cast<float>(DrinkStatus);
    }
    // A saved maximum of 0 would divide by zero; an empty meter reads as empty.
    drinkFill_ = math::Clamp01(DrinkStatus > 0 ? CurrentDrinkStatus / static_cast<float>(DrinkStatus) : 0.0f);
    eatFill_ = math::Clamp01(EatStatus > 0 ? CurrentEatStatus / static_cast<float>(EatStatus) : 0.0f);
    ShowFills();
}

void PlayerStatus::ShowFills() {
    Widgets::SetFill(EatStatusBar, eatFill_);
    Widgets::SetFill(DrinkStatusBar, drinkFill_);
}

void PlayerStatus::UpgradeStatus() {
    EatStatus += kNeedPerLevel;
    DrinkStatus += kNeedPerLevel;
    // Saved before setStatus, which reads both maximums back from the settings and would otherwise
    // undo the increase.
    SavedSettings::Set(world(), keys::EatStat, EatStatus);
    SavedSettings::Set(world(), keys::DrinkStat, DrinkStatus);
    setStatus(false);
}

void PlayerStatus::Update() {
    QuestManager* q = QuestManager::ins.get();
    if (q) {
        // A negative index turns into a huge one here, fails the size check and counts as no
        // player, so nothing drains.
        size_t i = static_cast<size_t>(q->C_Player);
        GameObject* current = i < q->Player.size() ? q->Player[i].get() : nullptr;
        if (!current || !current->activeInHierarchy()) return;
    } else if (!gameObject().activeInHierarchy()) {
        return;
    }
    // The share of the remaining distance a bar covers per call: a fixed step of 0.02 gives 0.05,
    // or 5 percent.
    float t = 2.5f * time().fixedDeltaTime;
    // The current amount is not stopped at 0, so the target can turn negative. That lets the eased
    // bar really reach 0 instead of only creeping towards it.
    float eatTarget = EatStatus != 0 ? CurrentEatStatus / static_cast<float>(EatStatus) : 0.0f;
    float drinkTarget = DrinkStatus != 0 ? CurrentDrinkStatus / static_cast<float>(DrinkStatus) : 0.0f;
    eatFill_ = math::Clamp01(eatFill_ + (eatTarget - eatFill_) * t);
    drinkFill_ = math::Clamp01(drinkFill_ + (drinkTarget - drinkFill_) * t);
    ShowFills();
    // An open failure or revive panel keeps the quest from being failed again on each frame.
    if ((eatFill_ <= 0 || drinkFill_ <= 0) && q && !Widgets::Shown(q->FailurePanel) &&
        !Widgets::Shown(q->RevivePanel)) {
        q->QuestFail();
        return;
    }
    // A full meter of 30 lasts about 250 seconds for food and about 429 for drink.
    CurrentEatStatus -= 0.12f * time().deltaTime;
    CurrentDrinkStatus -= 0.07f * time().deltaTime;
}

}  // namespace aq
