/*
 * Watches the level's state each frame and plays a sound when something changes, so the quest,
 * status and survival code need not call it. Start fills in unset references and records the
 * opening state; Update compares against that record and then stores the new one. The animal calls
 * run on a separate countdown.
 */
#include "frontend/LevelSounds.h"

#include "core/Widgets.h"
#include "frontend/SoundBank.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Image.h"
#include "quest/QuestManager.h"
#include "status/StatusC.h"
#include "survival/GamePlay.h"

namespace aq {

AQ_REGISTER(LevelSounds) {
    r.field("source", &LevelSounds::source);
    r.field("successPanel", &LevelSounds::successPanel);
    r.field("failurePanel", &LevelSounds::failurePanel);
    r.field("players", &LevelSounds::players);
    r.field("eatFill", &LevelSounds::eatFill);
    r.field("drinkFill", &LevelSounds::drinkFill);
    r.field("callEvery", &LevelSounds::callEvery);
    r.field("callRange", &LevelSounds::callRange);
}

namespace {

// Tests the whole hierarchy, so a panel under a hidden parent does not count as open.
bool Shown(const Ref<GameObject>& panel) {
    return panel && panel->activeInHierarchy();
}

}  // namespace

void LevelSounds::Start() {
    if (!source) source = GetComponent<AudioSource>();
    if (QuestManager* q = QuestManager::ins.get()) {
        if (!successPanel) successPanel = q->SuccessPanel;
        if (!failurePanel) failurePanel = q->FailurePanel;
    }
    if (GamePlay* survival = GamePlay::ins.get()) {
        if (!eatFill) eatFill = Widgets::ImageOn(Widgets::FirstChild(survival->EatBtn));
        if (!drinkFill) drinkFill = Widgets::ImageOn(Widgets::FirstChild(survival->DrinkBtn));
    }
    // Recorded here so that a panel already open at the start plays nothing.
    successShown_ = Shown(successPanel);
    failureShown_ = Shown(failurePanel);
    // A missing player still gets a slot, which keeps levels_ lined up with players by index.
    for (const Ref<StatusC>& p : players)
        levels_.push_back(p ? p->level : 0);
}

float LevelSounds::Next() {
    // Wraps by design; the top 24 bits give a fraction from 0 up to 1.
    noise_ = noise_ * 1664525u + 1013904223u;
    return static_cast<float>(noise_ >> 8) / 16777216.0f;
}

void LevelSounds::Update() {
    // Chew and Call use source without testing it, so this check must come before them.
    if (!source) return;
    const bool success = Shown(successPanel), failure = Shown(failurePanel);
    if (success && !successShown_) source->PlayOneShot(SoundBank::Get("Success"));
    if (failure && !failureShown_) source->PlayOneShot(SoundBank::Get("Failure"));
    successShown_ = success;
    failureShown_ = failure;
    for (size_t i = 0; i < players.size() && i < levels_.size(); ++i) {
        if (!players[i]) continue;
        if (players[i]->level > levels_[i]) source->PlayOneShot(SoundBank::Get("LevelUp"));
        levels_[i] = players[i]->level;
    }
    Chew(eatFill, eatStep_, "Eat");
    Chew(drinkFill, drinkStep_, "Drink");
    // Calls count game time: a paused or held game is quiet.
    untilCall_ -= world().time.deltaTime;
    if (untilCall_ <= 0) {
        // With callEvery at 6 the wait falls between 3 and 9 seconds, 6 on average.
        untilCall_ = callEvery * (0.5f + Next());
        Call();
    }
}

// A bite or a lap each fifth of the way the button fills.
void LevelSounds::Chew(const Ref<Image>& fill, int& step, const char* event) {
    // The small addition keeps a fill a hair under a fifth from rounding down: 0.6 gives step 3.
    // Steps 1 to 4 sound and a full button is silent.
    const int now = fill ? static_cast<int>(fill->fillAmount * 5.0f + 0.01f) : 0;
    if (now > step && now < 5) source->PlayOneShot(SoundBank::Get(event), 0.8f);
    // Stored when the fill drops too, so the next meal sounds from its first fifth.
    step = now;
}

void LevelSounds::Call() {
    GameObject* me = nullptr;
    for (const Ref<StatusC>& p : players)
        if (p && p->gameObject().CompareTag("Player")) me = &p->gameObject();
    if (!me) return;
    const Vec3 at = me->transform().position();
    world().FindGameObjectsWithTag("Enemy", animals_);
    GameObject* near = nullptr;
    float nearest = callRange;
    // A random one of those in range: start from a random place and take the first.
    const size_t n = animals_.size();
    // With four animals and a draw of 0.6 the search starts at 2 and goes on 3, 0, 1. The
    // remainder guards against the product rounding up to n.
    const size_t from = n ? static_cast<size_t>(Next() * static_cast<float>(n)) % n : 0;
    for (size_t i = 0; i < n && !near; ++i) {
        GameObject* a = animals_[(from + i) % n];
        const StatusC* st = a->GetComponent<StatusC>();
        if (st && st->dead) continue;
        const float d = glm::length(a->transform().position() - at);
        if (d < callRange) near = a, nearest = d;
    }
    if (!near) return;
    // Squaring makes the call fade quickly: at 7 metres of 35 closeness is 0.8 and the volume
    // about 0.57, falling towards 0.15 at the edge.
    const float closeness = 1 - nearest / callRange;
    source->PlayOneShot(SoundBank::Get(SoundBank::CallOf(near->name)), 0.15f + 0.65f * closeness * closeness);
}

}  // namespace aq
