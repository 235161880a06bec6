/*
 * Holds a character's stats and turns hits, healing, experience, effects and death into changes of
 * them. Both kinds of hit go through TakeDamage, which at zero health sets dead and calls Death;
 * Death ends the effects and then branches on the object's tag. Effects and buffs are routines
 * started through Run, one of a kind at a time, with a flag, a routine id and an effect object
 * slot per kind. CalculateStatus has to follow a change to attack, weapon, buff or resistance
 * values, because addAtk, addMatk and totalResist are derived sums.
 */
#include "status/StatusC.h"

#include <array>
#include <cmath>
#include <string_view>

#include "combat/AnimDrive.h"
#include "combat/PlayerKinetraAnimationC.h"
#include "core/ByNameTargets.h"
#include "core/SavedSettings.h"
#include "core/Widgets.h"
#include "kit/CharacterMotor.h"
#include "kit/EnemyAI.h"
#include "kit/FloatingNumber.h"
#include "kit/StatusCanvas.h"
#include "kit/Wandering.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/ui/Canvas.h"
#include "quest/GlobalConditionC.h"
#include "quest/QuestManager.h"
#include "status/SpawnSystem.h"
#include "survival/GamePlay.h"
#include "survival/PlayerStatus.h"

namespace aq {

namespace {
// Does nothing when the component is absent, so the death code can list parts that not every
// character has.
template <class T>
void Disable(GameObject& go) {
    if (T* c = go.GetComponent<T>()) c->setEnabled(false);
}
}  // namespace

void StatusC::elem::Reflect(Fields<elem>& r) {
    r.field("elementName", &elem::elementName);
    r.field("effective", &elem::effective);
}

void StatusC::Resist::Reflect(Fields<Resist>& r) {
    r.field("poisonResist", &Resist::poisonResist);
    r.field("silenceResist", &Resist::silenceResist);
    r.field("webResist", &Resist::webResist);
    r.field("stunResist", &Resist::stunResist);
}

void StatusC::HiddenStat::Reflect(Fields<HiddenStat>& r) {
    r.field("doubleJump", &HiddenStat::doubleJump);
    r.field("drainTouch", &HiddenStat::drainTouch);
    r.field("autoGuard", &HiddenStat::autoGuard);
    r.field("mpReduce", &HiddenStat::mpReduce);
}

AQ_REGISTER(StatusC) {
    r.field("characterName", &StatusC::characterName);
    r.field("characterId", &StatusC::characterId);
    r.field("level", &StatusC::level);
    r.field("atk", &StatusC::atk);
    r.field("def", &StatusC::def);
    r.field("matk", &StatusC::matk);
    r.field("mdef", &StatusC::mdef);
    r.field("exp", &StatusC::exp);
    r.field("maxExp", &StatusC::maxExp);
    r.field("maxHealth", &StatusC::maxHealth);
    r.field("health", &StatusC::health);
    r.field("maxMana", &StatusC::maxMana);
    r.field("mana", &StatusC::mana);
    r.field("statusPoint", &StatusC::statusPoint);
    r.field("skillPoint", &StatusC::skillPoint);
    r.field("dead", &StatusC::dead);
    r.field("immortal", &StatusC::immortal);
    r.field("temp", &StatusC::temp);
    r.field("Quest", &StatusC::Quest);
    r.field("manager", &StatusC::manager);
    r.field("player", &StatusC::player);
    r.field("popDamage", &StatusC::popDamage);
    r.field("Popup", &StatusC::Popup);
    r.field("mainModel", &StatusC::mainModel);
    r.field("addAtk", &StatusC::addAtk);
    r.field("addDef", &StatusC::addDef);
    r.field("addMatk", &StatusC::addMatk);
    r.field("addMdef", &StatusC::addMdef);
    r.field("deathBody", &StatusC::deathBody);
    r.field("DeathAnimation", &StatusC::DeathAnimation);
    r.field("spawnPointName", &StatusC::spawnPointName);
    r.field("buffAtk", &StatusC::buffAtk);
    r.field("buffDef", &StatusC::buffDef);
    r.field("buffMatk", &StatusC::buffMatk);
    r.field("buffMdef", &StatusC::buffMdef);
    r.field("weaponAtk", &StatusC::weaponAtk);
    r.field("weaponMatk", &StatusC::weaponMatk);
    r.field("poison", &StatusC::poison);
    r.field("iced", &StatusC::iced);
    r.field("silence", &StatusC::silence);
    r.field("web", &StatusC::web);
    r.field("stun", &StatusC::stun);
    r.field("freeze", &StatusC::freeze);
    r.field("dodge", &StatusC::dodge);
    r.field("brave", &StatusC::brave);
    r.field("barrier", &StatusC::barrier);
    r.field("mbarrier", &StatusC::mbarrier);
    r.field("faith", &StatusC::faith);
    r.field("poisonEffect", &StatusC::poisonEffect);
    r.field("silenceEffect", &StatusC::silenceEffect);
    r.field("stunEffect", &StatusC::stunEffect);
    r.field("webbedUpEffect", &StatusC::webbedUpEffect);
    r.field("stunAnimation", &StatusC::stunAnimation);
    r.field("webbedUpAnimation", &StatusC::webbedUpAnimation);
    r.field("icedUpAnimation", &StatusC::icedUpAnimation);
    r.field("elementEffective", &StatusC::elementEffective);
    r.field("statusResist", &StatusC::statusResist);
    r.field("eqResist", &StatusC::eqResist);
    r.field("totalResist", &StatusC::totalResist);
    r.field("hiddenStatus", &StatusC::hiddenStatus);
    r.field("useKinetra", &StatusC::useKinetra);
    r.field("sendMsgWhenDead", &StatusC::sendMsgWhenDead);
    r.method("CalculateStatus", &StatusC::CalculateStatus);
    r.method("OnDamage", &StatusC::OnDamage);
    r.method("OnMagicDamage", &StatusC::OnMagicDamage);
    r.method("Heal", &StatusC::Heal);
    r.method("gainEXP", &StatusC::gainEXP);
    r.method("LevelUp", &StatusC::LevelUp);
    r.method("Death", &StatusC::Death);
    r.method("ApplyAbnormalStat", &StatusC::ApplyAbnormalStat);
    r.method("ApplyBuff", &StatusC::ApplyBuff);
    // The routines by name start the way the two operations start them.
    auto ticks = [](const char* name, Routine (StatusC::*fn)(int), Effect which, ClassBuilder<StatusC>& b) {
        // The kind travels with the function pointer and must be the one whose flag that routine
        // sets, or Run would file the routine id under the wrong kind. A missing argument counts
        // as 0.
        b.method(name, {TypeKind::Int}, [fn, which](StatusC& s, std::span<const Value> a) {
            s.Run(which, (s.*fn)(a.empty() ? 0 : detail::ToInt(a[0])));
            return std::string();
        });
    };
    auto seconds = [](const char* name, Routine (StatusC::*fn)(float), Effect which,
                      ClassBuilder<StatusC>& b) {
        b.method(name, {TypeKind::Float}, [fn, which](StatusC& s, std::span<const Value> a) {
            s.Run(which, (s.*fn)(a.empty() ? 0.0f : detail::ToFloat(a[0])));
            return std::string();
        });
    };
    auto buff = [](const char* name, Routine (StatusC::*fn)(int, float), Effect which,
                   ClassBuilder<StatusC>& b) {
        b.method(name, {TypeKind::Int, TypeKind::Float}, [fn, which](StatusC& s, std::span<const Value> a) {
            s.Run(which,
                  (s.*fn)(a.empty() ? 0 : detail::ToInt(a[0]), a.size() < 2 ? 0.0f : detail::ToFloat(a[1])));
            return std::string();
        });
    };
    ticks("OnPoison", &StatusC::OnPoison, kPoison, r);
    seconds("OnSilence", &StatusC::OnSilence, kSilence, r);
    seconds("OnStun", &StatusC::OnStun, kStun, r);
    seconds("OnWebbedUp", &StatusC::OnWebbedUp, kWeb, r);
    ticks("OnIced", &StatusC::OnIced, kIce, r);
    buff("OnBarrier", &StatusC::OnBarrier, kBarrier, r);
    buff("OnMagicBarrier", &StatusC::OnMagicBarrier, kMagicBarrier, r);
    buff("OnBrave", &StatusC::OnBrave, kBrave, r);
    buff("OnFaith", &StatusC::OnFaith, kFaith, r);
    r.method("EndEffects", &StatusC::EndEffects);
}

void StatusC::Awake() {
    CalculateStatus();
    // These lookups may find nothing: quest() has a fallback for the first, and manager is tested
    // before use.
    Quest = world().FindObjectOfType<QuestManager>();
    manager = world().FindObjectOfType<GamePlay>();
    player = world().FindWithTag("Player");
}

QuestManager* StatusC::quest() const {
    // A character created before the controller (or in a scene without one) falls back to the
    // controller of the running scene.
    if (Quest) return Quest.get();
    return QuestManager::ins.get();
}

// Builds the sums from their parts each time, so repeated calls do not pile up: atk 10, buffAtk 5
// and weaponAtk 20 give addAtk 35. Defence buffs are not folded in here because TakeDamage
// subtracts buffDef and buffMdef itself. Health and mana are only cut down to their maxima, not
// refilled.
void StatusC::CalculateStatus() {
    addAtk = atk + buffAtk + weaponAtk;
    addMatk = matk + buffMatk + weaponMatk;
    if (health >= maxHealth) health = maxHealth;
    if (mana >= maxMana) mana = static_cast<float>(maxMana);
    totalResist = statusResist + eqResist;
}

std::string StatusC::OnDamage(int amount, int element) {
    return TakeDamage(amount, element, false);
}

std::string StatusC::OnMagicDamage(int amount, int element) {
    return TakeDamage(amount, element, true);
}

// Returns the text to show: the damage dealt, or a word when the hit had no effect. The dead test
// comes first, so a body takes no more damage and Death is not run again. Example: amount 50, def
// 10, addDef 5 and no buff leave 35; at 150 percent the product is 5250 and 52 is dealt. A product
// of 99 or less, including a negative one when defence exceeds the hit, still deals 1.
std::string StatusC::TakeDamage(int amount, int element, bool magic) {
    if (dead) return std::to_string(amount);
    if (dodge) return "Evaded";
    if (immortal) return "Invulnerable";
    if (hiddenStatus.autoGuard > 0) {
        int r = random().RangeInt(0, 99);
        // The comparison includes equality: autoGuard 30 blocks on rolls 0 to 30. At 0 or below no
        // roll is made.
        if (hiddenStatus.autoGuard >= r) return "Guard";
    }
    // Wide arithmetic so that a huge hit or a huge defence cannot overflow.
    long long reduced = magic ? static_cast<long long>(amount) - mdef - addMdef - buffMdef
                              : static_cast<long long>(amount) - def - addDef - buffDef;
    // An element number outside the table is taken at 100 % rather than read past the table.
    int percent = (element >= 0 && element < static_cast<int>(elementEffective.size()))
                      ? elementEffective[static_cast<size_t>(element)].effective
                      : 100;
    long long product = reduced * percent;
    long long dealtWide = product > 99 ? product / 100 : 1;
    int dealt = dealtWide > 2147483647LL ? 2147483647 : static_cast<int>(dealtWide);
    health = static_cast<long long>(health) - dealt < 0 ? 0 : health - dealt;
    if (health <= 0) {
        health = 0;
        if (magic) setEnabled(false);
        // Set before Death, so that a hit, buff or effect reaching this character from within the
        // death handling returns at its own dead test.
        dead = true;
        Death();
    }
    return std::to_string(dealt);
}

void StatusC::Heal(int hp, int mp) {
    // Summed in a wider type so that a huge heal cannot wrap before it is capped: health 90 of 100
    // healed by 30 gives 100.
    long long h = static_cast<long long>(health) + hp;
    health = h < maxHealth ? static_cast<int>(h) : maxHealth;
    float m = mana + static_cast<float>(mp);
    mana = m < static_cast<float>(maxMana) ? m : static_cast<float>(maxMana);
}

void StatusC::RefreshExpDisplay() {
    // The kit's status display, when the character has one.
    if (auto* canvas = GetComponent<StatusCanvas>()) canvas->RefreshExp();
}

// Levels up at most once per call. With exp 90, maxExp 100 and a gain of 30, LevelUp receives 20
// as the new exp. A surplus that still reaches the new maxExp waits for the next gain.
void StatusC::gainEXP(int gain) {
    exp += gain;
    RefreshExpDisplay();
    if (manager && manager->PopUpsPrefab) {
        GameObject& pop =
            world().Instantiate(*manager->PopUpsPrefab, transform().position(), transform().rotation());
        for (FloatingNumber* number : pop.GetComponents<FloatingNumber>()) {
            number->text = "+" + std::to_string(gain) + " XP";
            number->color = Color{0, 1, 0, 1};
        }
    }
    if (exp < maxExp) return;
    QuestManager* q = quest();
    // While the quest manager holds this level, exp is pinned at maxExp and the surplus is lost.
    // The first gain after the hold ends then levels up and carries over exactly that gain.
    if (q && q->HoldsLevel(level)) {
        exp = maxExp;
        RefreshExpDisplay();
        Widgets::Show(q->LevelMsg, true);
        StartRoutine(QuestManager::TextInfo(q->LevelMsg, 2.5f));
        return;
    }
    LevelUp(exp - maxExp);
}

void StatusC::LevelUp(int remainingEXP) {
    level += 1;
    exp = remainingEXP;
    // The step is random, so maxExp cannot be worked out again from the level and has to be saved
    // with it.
    maxExp += random().RangeInt(kMaxExpGrowthMin, kMaxExpGrowthMax);
    maxHealth += kHealthPerLevel;
    maxMana += kManaPerLevel;
    World& w = world();
    SavedSettings::Set(w, keys::Level, level);
    SavedSettings::Set(w, keys::HP, maxHealth);
    SavedSettings::Set(w, keys::MP, maxMana);
    SavedSettings::Set(w, keys::Exp, exp);
    SavedSettings::Set(w, keys::MaxExp, maxExp);
    // Refilled only after the maxima have grown, so the character starts the level with the new,
    // larger values.
    health = maxHealth;
    mana = static_cast<float>(maxMana);
    if (PlayerStatus::ins) PlayerStatus::ins->UpgradeStatus();
    if (manager) StartRoutine(manager->UpgradePlayer());
}

// ---- effects and buffs --------------------------------------------------------------------------

void StatusC::ApplyAbnormalStat(int statId, float dur) {
    // The global freeze holds every character, not only the player. A dead character takes no
    // new effect: nothing would end it again.
    if (GlobalConditionC::freezePlayer || dead) return;
    // Ticks are the duration rounded down; a huge or broken value must not overflow the count.
    const float whole = std::floor(dur);
    // Written as a negated comparison so that NaN also gives 0 ticks. A duration of 3.9 gives 3,
    // and the cap comes before the cast because converting a float too large for int is undefined.
    const int ticks = !(whole > 0) ? 0 : whole >= 1e6f ? 1000000 : static_cast<int>(whole);
    // Poison and ice count ticks of 0.7 and 0.8 seconds, so a duration of 10 lasts about 7 and 8
    // seconds there, while the other kinds wait for the duration itself. An unknown id does
    // nothing.
    switch (statId) {
        case 0:
            Run(kPoison, OnPoison(ticks));
            break;
        case 1:
            Run(kSilence, OnSilence(dur));
            break;
        case 2:
            Run(kStun, OnStun(dur));
            break;
        case 3:
            Run(kWeb, OnWebbedUp(dur));
            break;
        case 4:
            Run(kIce, OnIced(ticks));
            break;
        default:
            break;
    }
}

void StatusC::ApplyBuff(int statId, float dur, int amount) {
    if (dead) return;
    // Buff ids start at 1, unlike the effect ids above, so 0 does nothing here.
    switch (statId) {
        case 1:
            Run(kBarrier, OnBarrier(amount, dur));
            break;
        case 2:
            Run(kMagicBarrier, OnMagicBarrier(amount, dur));
            break;
        case 3:
            Run(kBrave, OnBrave(amount, dur));
            break;
        case 4:
            Run(kFaith, OnFaith(amount, dur));
            break;
        default:
            break;
    }
}

// Returns a reference so that Run, Hold and Buff can test and set the flag of whichever kind they
// are given. kEffects is the number of kinds, not a kind; it is listed only to complete the switch
// and falls to the final return.
bool& StatusC::FlagOf(Effect which) {
    switch (which) {
        case kPoison:
            return poison;
        case kSilence:
            return silence;
        case kStun:
            return stun;
        case kWeb:
            return web;
        case kIce:
            return iced;
        case kBarrier:
            return barrier;
        case kMagicBarrier:
            return mbarrier;
        case kBrave:
            return brave;
        case kFaith:
        case kEffects:
            break;
    }
    return faith;
}

void StatusC::Run(Effect which, Routine routine) {
    // A second start of a running kind ends at its first step; the first one keeps its place.
    const bool running = FlagOf(which);
    // The flag is read before this call because the routine sets the same flag itself once it
    // takes hold.
    const RoutineId id = StartRoutine(std::move(routine));
    // Storing the id of a rejected second start would lose the id of the first routine, and
    // EndEffects could no longer stop it.
    if (!running) effectRoutine_[which] = id;
}

// Decides whether an effect takes hold. A resistance of 100 or more refuses it without a roll, 0
// lets each roll from 0 to 99 pass, and 70 leaves a chance of 30, which rolls 0 to 30 meet.
bool StatusC::ChanceRoll(int resist) {
    const int chance = 100 - resist;
    if (chance < 1) return false;
    return random().RangeInt(0, 99) <= chance;
}

void StatusC::PlaceEffect(Effect which, const Prefab* effect, bool ownRotation) {
    if (!effect) return;
    // The slot holds one object, so the old copy is destroyed before its reference is overwritten;
    // otherwise it would stay on the character.
    RemoveEffect(which);
    Transform& self = transform();
    GameObject& copy = ownRotation ? world().Instantiate(*effect, self.position(), &self)
                                   : world().Instantiate(*effect, self.position(), self.rotation(), &self);
    effectObject_[which] = &copy;
}

void StatusC::RemoveEffect(Effect which) {
    // The slot may be empty, for instance when the effect has no template or its object has
    // already gone, hence the test.
    if (GameObject* copy = effectObject_[which].get()) world().Destroy(copy);
    effectObject_[which].reset();
}

// There are two ways to animate. With useKinetra, ice plays its state directly and clears the walk
// and run flags, while the other effects go through PlayerKinetraAnimationC if the character has
// it. Otherwise the clip's layer is set on the main model before the clip is played.
void StatusC::PlayEffectClip(const std::string& clip, bool iced) {
    if (clip.empty()) return;
    if (useKinetra) {
        if (iced) {
            AnimDrive::PlayState(&gameObject(), clip);
            AnimDrive::SetBool(&gameObject(), "walk", false);
            AnimDrive::SetBool(&gameObject(), "run", false);
        } else if (auto* anim = GetComponent<PlayerKinetraAnimationC>()) {
            anim->PlayAnim(clip);
        }
        return;
    }
    AnimDrive::SetClipLayer(mainModel.get(), clip, 25);
    AnimDrive::PlayClip(mainModel.get(), clip);
}

// Undoes only the clip path of PlayEffectClip; with useKinetra nothing is stopped here.
void StatusC::StopEffectClip(const std::string& clip) {
    if (useKinetra || clip.empty() || !mainModel) return;
    if (auto* clips = mainModel->GetComponentInChildren<Animation>()) clips->Stop(clip);
}

// The flag is set only once the roll succeeds, so a resisted poison leaves no trace and can be
// tried again at once. A tick count of 0 clears the flag before any damage or effect object
// appears.
Routine StatusC::OnPoison(int hurtTime) {
    if (poison) co_return;
    int tick = 0;
    if (ChanceRoll(totalResist.poisonResist)) {
        poison = true;
        // The loss per tick is 2 percent of maxHealth, fixed at the start: 250 gives 5, while
        // anything below 50 rounds down to 0.
        tick = maxHealth * 2 / 100;
    }
    if (!poison) co_return;
    if (hurtTime <= 0) {
        poison = false;
        co_return;
    }
    for (;;) {
        // Placed anew for each tick and removed after the wait, so the effect object restarts with
        // each loss of health.
        PlaceEffect(kPoison, poisonEffect, true);
        co_await Wait(0.7);
        // Poison never kills: it stops at 1.
        health -= tick;
        if (health <= 1) health = 1;
        RemoveEffect(kPoison);
        if (--hurtTime <= 0) break;
    }
    poison = false;
}

// Silence neither freezes the character nor plays a clip, which is why it does not share Hold with
// stun and web.
Routine StatusC::OnSilence(float dur) {
    if (silence) co_return;
    if (!ChanceRoll(totalResist.silenceResist)) co_return;
    silence = true;
    PlaceEffect(kSilence, silenceEffect, false);
    co_await Wait(dur);
    RemoveEffect(kSilence);
    silence = false;
}

Routine StatusC::OnStun(float dur) {
    return Hold(kStun, dur);
}

Routine StatusC::OnWebbedUp(float dur) {
    return Hold(kWeb, dur);
}

// Common body of stun and web. The flag acts as the lock: a second start of the same kind returns
// before it rolls, so it cannot lengthen the first. Stun and web have separate flags and can
// overlap.
Routine StatusC::Hold(Effect which, float dur) {
    const bool isStun = which == kStun;
    bool& flag = FlagOf(which);
    if (flag) co_return;
    if (!ChanceRoll(isStun ? totalResist.stunResist : totalResist.webResist)) co_return;
    flag = true;
    freeze = true;
    // The last argument lets the stun effect keep its own rotation, while the web effect is given
    // the character's.
    PlaceEffect(which, isStun ? stunEffect : webbedUpEffect, isStun);
    // Copied so that the clip stopped after the wait is the one that was started, even if the
    // member changes meanwhile.
    const std::string clip = isStun ? stunAnimation : webbedUpAnimation;
    PlayEffectClip(clip, false);
    co_await Wait(dur);
    RemoveEffect(which);
    StopEffectClip(clip);
    // Shared with the other holds: the first to end lets the character act again.
    freeze = false;
    flag = false;
}

// Ice makes no resistance roll. Each tick lasts 0.8 seconds and deals a small magic hit, but only
// when Popup is assigned; without it the ticks just hold the character in place.
Routine StatusC::OnIced(int hurtTime) {
    if (iced) co_return;
    iced = true;
    freeze = true;
    const std::string clip = icedUpAnimation;
    PlayEffectClip(clip, true);
    if (auto* wander = GetComponent<Wandering>()) {
        wander->running = false;
        wander->idleDuration = 6;
        wander->moveDuration = 0;
    }
    while (hurtTime > 0) {
        co_await Wait(0.8);
        if (Popup) {
            // This runs through the whole of TakeDamage, so defence, dodge, immortal and autoGuard
            // apply, and popDamage may be a word such as Evaded instead of a number.
            popDamage = OnMagicDamage(random().RangeInt(5, 9), 2);
            // A killing tick has ended the effect with the character's death: no raise to 1.
            GameObject& pop = world().Instantiate(*Popup, transform().position(), transform().rotation());
            for (FloatingNumber* number : pop.GetComponents<FloatingNumber>())
                number->text = popDamage;
            // Tested after the popup is filled, so the last hit is still shown. Death has already
            // run EndEffects, so the closing steps below are not needed.
            if (dead) co_return;
        }
        if (health <= 1) health = 1;
        --hurtTime;
    }
    iced = false;
    freeze = false;
    log().Write("end");
    StopEffectClip(clip);
}

Routine StatusC::OnBarrier(int amount, float dur) {
    return Buff(kBarrier, amount, dur);
}

Routine StatusC::OnMagicBarrier(int amount, float dur) {
    return Buff(kMagicBarrier, amount, dur);
}

Routine StatusC::OnBrave(int amount, float dur) {
    return Buff(kBrave, amount, dur);
}

Routine StatusC::OnFaith(int amount, float dur) {
    return Buff(kFaith, amount, dur);
}

namespace {
// The index counts from kBarrier, so the order of these cases has to match the order of the Effect
// values from kBarrier to kFaith.
int& BuffField(StatusC& s, int which) {
    switch (which) {
        case 0:
            return s.buffDef;
        case 1:
            return s.buffMdef;
        case 2:
            return s.buffAtk;
        default:
            return s.buffMatk;
    }
}
}  // namespace

// Common body of the four buffs. The field is set outright, not added to, so the end can simply
// write 0. A second buff of the same kind is dropped while the first runs, even if it is stronger
// or longer. CalculateStatus is needed at both ends because addAtk and addMatk contain the buff: a
// brave of 15 raises addAtk by 15 and the closing call takes it off again.
Routine StatusC::Buff(Effect which, int amount, float dur) {
    bool& flag = FlagOf(which);
    if (flag) co_return;
    int& field = BuffField(*this, which - kBarrier);
    flag = true;
    field = amount;
    CalculateStatus();
    co_await Wait(dur);
    field = 0;
    flag = false;
    CalculateStatus();
}

void StatusC::OnDisable() {
    EndEffects();
}

// Cuts effects and buffs short and does the cleanup their routines would have done after their
// waits. The routines are stopped first, so that none of them can later write to a flag or field
// reset here.
void StatusC::EndEffects() {
    for (int i = 0; i < kEffects; ++i) {
        const auto which = static_cast<Effect>(i);
        StopRoutine(effectRoutine_[i]);
        effectRoutine_[i] = 0;
        RemoveEffect(which);
    }
    // The clips are stopped while the flags still tell which effects were running; clearing the
    // flags first would leave the clips playing.
    if (stun) StopEffectClip(stunAnimation);
    if (web) StopEffectClip(webbedUpAnimation);
    if (iced) StopEffectClip(icedUpAnimation);
    // freeze is released only when one of the three holds was active, so a freeze set for another
    // reason stays.
    if (stun || web || iced) freeze = false;
    poison = silence = stun = web = iced = false;
    const bool buffed = barrier || mbarrier || brave || faith;
    barrier = mbarrier = brave = faith = false;
    // With no buff running the buff fields are left as they are, since their values then did not
    // come from Buff.
    if (!buffed) return;
    buffDef = buffMdef = buffAtk = buffMatk = 0;
    CalculateStatus();
}
// Gives the name fragments that count as a kill for a quest; an empty result means the quest has
// no filter. count keeps the unused places of words out of the result, which matters because an
// empty word is found in every name and would let any enemy pass.
std::span<const std::string_view> StatusC::KillFilter(int questIndex) {
    struct Row {
        int index;
        std::array<std::string_view, 3> words;
        size_t count;
    };
    // Static storage is required, because the returned span points into this table after the
    // function has ended.
    static constexpr Row kRows[] = {
        {7, {"Squirrel"}, 1},  {8, {"Squirrel"}, 1}, {9, {"Boar"}, 1},
        {13, {"Snake"}, 1},    {15, {"Duck"}, 1},    {16, {"Crocodile"}, 1},
        {17, {"Wolf"}, 1},     {19, {"Jaguar"}, 1},  {20, {"Cougar"}, 1},
        {22, {"Gorilla"}, 1},  {24, {"Tiger"}, 1},   {25, {"Komodo"}, 1},
        {26, {"Elephant"}, 1}, {27, {"Rhino"}, 1},   {28, {"Cougar", "Jaguar", "Leopard"}, 3},
        {29, {"Bear"}, 1},
    };
    for (const Row& row : kRows)
        if (row.index == questIndex) return {row.words.data(), row.count};
    return {};
}

// Looks for a fragment anywhere in the name, so the spawner's suffix does no harm: Wolf_Pooled
// passes for quest 17. The comparison is case-sensitive.
bool StatusC::PassesKillFilter(int questIndex, const std::string& enemyName) {
    const auto words = KillFilter(questIndex);
    if (words.empty()) return true;
    for (std::string_view word : words)
        if (enemyName.find(word) != std::string::npos) return true;
    return false;
}

// Used for allies and enemies; the death of a player leaves these components enabled.
void StatusC::StopBody() {
    GameObject& go = gameObject();
    Disable<CharacterController>(go);
    Disable<CharacterMotor>(go);
    Disable<BoxCollider>(go);
}

// The effects end first, so no later tick or clip touches the dying character. The tag is read
// afresh for each branch, and an ally whose tag was cleared in its own branch does not match the
// next one. A deathBody takes the object's place at once, ahead of any delayed removal the
// branches asked for.
void StatusC::Death() {
    EndEffects();
    GameObject& go = gameObject();
    if (!sendMsgWhenDead.empty()) go.SendMessage(sendMsgWhenDead);
    QuestManager* q = quest();
    if (go.CompareTag("Player")) DeathOfPlayer(q);
    if (go.CompareTag("Ally")) DeathOfAlly();
    if (go.CompareTag("Enemy")) DeathOfEnemy(q);
    if (deathBody) {
        world().Instantiate(*deathBody, transform().position(), transform().rotation());
        world().Destroy(&go);
    }
}

void StatusC::DeathOfPlayer(QuestManager* q) {
    GameObject& go = gameObject();
    if (q) Widgets::SetInteractable(q->pauseBtn, false);
    // Undoes the lock set by SpawnPlayerC, so that the pointer can be used on the interface again.
    world().input().cursorLockState = CursorLockMode::None;
    // An empty health bar and no health text, kept so until revival.
    if (auto* canvas = go.GetComponent<StatusCanvas>()) canvas->ClearHealth();
    AnimDrive::SetTrigger(go, "isDead");
    // A quest that is already completed is not turned into a failure by dying afterwards.
    if (q && !q->isCompleted) q->QuestFail();
}

void StatusC::DeathOfAlly() {
    GameObject& go = gameObject();
    if (Behaviour* ai = ByName::FindBehaviour(go, byname::AIfriendC)) {
        ai->setEnabled(false);
        if (ByName::GetBool(*ai, byname::AIfriendUseKinetra)) {
            AnimDrive::SetTrigger(go, "isDead");
            // The target is dropped and the tag cleared so that the body neither follows anyone
            // nor turns up in tag searches during the 5 seconds before it is removed.
            ByName::SetRefField(*ai, byname::AIfriendFollowTarget, nullptr);
            go.setTag("Untagged");
            world().Destroy(&go, 5);
        }
    }
    StopBody();
}

void StatusC::DeathOfEnemy(QuestManager* q) {
    GameObject& go = gameObject();
    if (auto* ai = go.GetComponent<EnemyAI>()) {
        ai->setEnabled(false);
        if (ai->useKinetra) {
            AnimDrive::SetTrigger(go, "isDead");
            ai->followTarget.reset();
            // SpawnSystem counts by tag, so clearing it frees the enemy's place at once, although
            // the body stays for another 10 seconds. This has to happen before CheckEnemiesLeft is
            // called at the end.
            go.setTag("Untagged");
            world().Destroy(&go, 10);
        }
        if (GameObject* canvas = ai->healthCanvas.get()) {
            Disable<Canvas>(*canvas);
            Disable<AudioSource>(*canvas);
        }
    }
    StopBody();
    Disable<Wandering>(go);
    if (q) {
        const QuestReqs* row = q->currentRow();
        // The kill counts towards the quest only when the player's level equals the one the row
        // names and the name passes the filter. Score and experience are granted for the kill
        // regardless.
        if (row && q->PlayerLevel == row->SetAfterLevel && PassesKillFilter(q->currentQuest, go.name))
            q->enemyDead += 1;
        q->AddScore(random().RangeInt(kKillScoreMin, kKillScoreMax));
        // The experience handed over is the enemy's maxHealth, so tougher enemies pay more: one
        // with 150 health passes 150.
        q->GainExp(maxHealth);
    }
    setEnabled(false);
    // Comes after enemyDead has been raised, so that the check sees this kill.
    if (q) q->CheckQuestProgress();
    if (auto* spawner = world().FindObjectOfType<SpawnSystem>()) spawner->CheckEnemiesLeft();
}

}  // namespace aq
