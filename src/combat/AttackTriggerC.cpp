/*
 * Drives the player's attacks: the A key swings through a melee combo, Fire2 and the screen's
 * attack buttons cast skills, and a hit taken makes the player flinch. Update and MagicAttack
 * decide whether an attack may start; the routines AttackCombo and MagicSkill then carry it out
 * over many frames. They share isCasting, which keeps Update from starting another attack,
 * nextFire, the time the next key attack must wait for, and c, the combo step. Charges live in the
 * saved settings, mana and attack power in StatusC. Awake prepares the camera and attack point
 * that the rest relies on.
 */
#include "combat/AttackTriggerC.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "combat/AnimDrive.h"
#include "combat/PlayFreeze.h"
#include "combat/PlayerAnimationC.h"
#include "combat/PlayerKinetraAnimationC.h"
#include "core/SavedSettings.h"
#include "core/Widgets.h"
#include "kit/BulletDamage.h"
#include "kit/CameraShake.h"
#include "kit/CharacterMotor.h"
#include "kit/FollowCamera.h"
#include "platform/engine/Camera.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "quest/QuestManager.h"
#include "status/StatusC.h"

namespace aq {

void AttackTriggerC::AtkSound::Reflect(Fields<AtkSound>& r) {
    r.field("attackComboVoice", &AtkSound::attackComboVoice);
    r.field("magicCastVoice", &AtkSound::magicCastVoice);
    r.field("hurtVoice", &AtkSound::hurtVoice);
}

AQ_REGISTER(AttackTriggerC) {
    r.field("mainModel", &AttackTriggerC::mainModel);
    r.field("QM", &AttackTriggerC::QM);
    r.field("attackPoint", &AttackTriggerC::attackPoint);
    r.field("cameraZoomPoint", &AttackTriggerC::cameraZoomPoint);
    r.field("attackPrefab", &AttackTriggerC::attackPrefab);
    r.field("useKinetra", &AttackTriggerC::useKinetra);
    r.field("whileAttack", &AttackTriggerC::whileAttack);
    r.field("aimingType", &AttackTriggerC::aimingType);
    r.field("atkDelay", &AttackTriggerC::atkDelay);
    r.field("freeze", &AttackTriggerC::freeze);
    r.field("attackSpeed", &AttackTriggerC::attackSpeed);
    r.field("nextFire", &AttackTriggerC::nextFire);
    r.field("atkDelay1", &AttackTriggerC::atkDelay1);
    r.field("attackCombo", &AttackTriggerC::attackCombo);
    r.field("attackAnimationSpeed", &AttackTriggerC::attackAnimationSpeed);
    r.field("skill", &AttackTriggerC::skill);
    r.field("isAttacking", &AttackTriggerC::isAttacking);
    r.field("hurt", &AttackTriggerC::hurt);
    r.field("meleefwd", &AttackTriggerC::meleefwd);
    r.field("isCasting", &AttackTriggerC::isCasting);
    r.field("c", &AttackTriggerC::c);
    r.field("conCombo", &AttackTriggerC::conCombo);
    r.field("Maincam", &AttackTriggerC::Maincam);
    r.field("OtherCam", &AttackTriggerC::OtherCam);
    r.field("MaincamPrefab", &AttackTriggerC::MaincamPrefab);
    r.field("attackPointPrefab", &AttackTriggerC::attackPointPrefab);
    r.field("str", &AttackTriggerC::str);
    r.field("matk", &AttackTriggerC::matk);
    r.field("flinch", &AttackTriggerC::flinch);
    r.field("skillEquip", &AttackTriggerC::skillEquip);
    r.field("sound", &AttackTriggerC::sound);
    r.field("pet", &AttackTriggerC::pet);
    r.field("castEff", &AttackTriggerC::castEff);
    r.field("currentAttackId", &AttackTriggerC::currentAttackId);
    r.field("faceReach", &AttackTriggerC::faceReach);
    // Methods that return a Routine are wrapped so that a call by name starts them. The empty
    // string comes back at once, not when the attack ends.
    r.method("AttackCombo", {}, [](AttackTriggerC& a, std::span<const Value>) {
        a.StartRoutine(a.AttackCombo());
        return std::string();
    });
    r.method("MeleeDash", {}, [](AttackTriggerC& a, std::span<const Value>) {
        a.StartRoutine(a.MeleeDash());
        return std::string();
    });
    // A call without an argument stands for slot 0.
    r.method("MagicSkill", {TypeKind::Int}, [](AttackTriggerC& a, std::span<const Value> args) {
        a.StartRoutine(a.MagicSkill(args.empty() ? 0 : detail::ToInt(args[0])));
        return std::string();
    });
    r.method("KnockBack", {}, [](AttackTriggerC& a, std::span<const Value>) {
        a.StartRoutine(a.KnockBack());
        return std::string();
    });
    r.method("Aiming", &AttackTriggerC::Aiming);
    // The hit direction does not change the reaction, so callers by name may leave it out.
    r.method("Flinch", {}, [](AttackTriggerC& a, std::span<const Value>) {
        a.Flinch(Vec3(0, 0, 0));
        return std::string();
    });
    r.method("WhileAttackSet", &AttackTriggerC::WhileAttackSet);
    r.method("MagicAttack", &AttackTriggerC::MagicAttack);
    r.method("attackDisabler", {TypeKind::Int}, [](AttackTriggerC& a, std::span<const Value> args) {
        a.StartRoutine(a.attackDisabler(args.empty() ? 0 : detail::ToInt(args[0])));
        return std::string();
    });
    r.method("watchVideoReward", &AttackTriggerC::watchVideoReward);
    r.method("UpdateAttacksLeft", &AttackTriggerC::UpdateAttacksLeft);
    r.method("SkillCost", {TypeKind::Int}, [](AttackTriggerC& a, std::span<const Value> args) {
        return std::to_string(a.SkillCost(args.empty() ? 0 : detail::ToInt(args[0])));
    });
}

StatusC* AttackTriggerC::status() const {
    return GetComponent<StatusC>();
}
CharacterMotor* AttackTriggerC::motor() const {
    return GetComponent<CharacterMotor>();
}
// Null without a Maincam or a FollowCamera under it, so each use tests the result first.
FollowCamera* AttackTriggerC::followCamera() const {
    return Maincam ? Maincam->gameObject().GetComponentInChildren<FollowCamera>(true) : nullptr;
}
// Falls back to the static instance while QM is empty, as it can be before Start has run.
QuestManager* AttackTriggerC::quest() const {
    return QM ? QM.get() : QuestManager::ins.get();
}
float AttackTriggerC::GameTime() const {
    return static_cast<float>(time().time);
}
std::string AttackTriggerC::CountKey(int id) {
    return keys::Numbered(keys::AttackCountPrefix, id);
}

void AttackTriggerC::SetControl(bool on) {
    if (CharacterMotor* m = motor()) m->canControl = on;
}

// Called as an attack begins, so a bonus gained since then counts from the next attack:
// AttackCombo does not call it again inside its loop. Without a StatusC the old values stay.
void AttackTriggerC::RefreshAttackValues() {
    if (StatusC* st = status()) {
        str = st->addAtk;
        matk = st->addMatk;
    }
}

void AttackTriggerC::Awake() {
    // Comes first because StatusC and the clip calls below take mainModel as it stands.
    if (!mainModel) mainModel = gameObject();
    ClaimInstance(*this);
    StatusC* st = status();
    if (st) {
        st->mainModel = mainModel;
        st->useKinetra = useKinetra;
    }
    gameObject().setTag("Player");
    if (!Maincam && MaincamPrefab)
        Maincam =
            world().Instantiate(*MaincamPrefab, transform().position(), transform().rotation()).transform();
    // With normal aiming the camera follows the character. Another aiming type follows
    // cameraZoomPoint if one is set, while bodyTarget is the character in both cases.
    if (FollowCamera* cam = followCamera()) {
        cam->target =
            cameraZoomPoint && aimingType != AimType::Normal ? cameraZoomPoint : Ref<Transform>(transform());
        cam->bodyTarget = transform();
    }
    RefreshAttackValues();
    if (!useKinetra)
        for (const std::string& clip : attackCombo) {
            // Layer 15 keeps the swings off layer 0, which AnimDrive::PlayingClip reads, and one
            // below the 16 that MagicSkill gives a cast. The first empty name ends the setup.
            if (clip.empty()) break;
            AnimDrive::SetClipLayer(mainModel.get(), clip, 15);
        }
    if (!attackPoint) {
        if (!attackPointPrefab) {
            // With neither a point nor a prefab to make one, freeze is set and Update returns
            // early while it holds. The return also skips the hurt clip and the camera lock below.
            log().Write("Please assign Attack Point");
            freeze = true;
            return;
        }
        GameObject& point =
            world().Instantiate(*attackPointPrefab, transform().position(), transform().rotation());
        // As a child the point moves and turns with the character.
        point.transform().SetParent(&transform(), true);
        attackPoint = point.transform();
    }
    // Clip models take the name of their hurt clip from PlayerAnimationC; Kinetra models keep the
    // hurt field as set, and Flinch plays it as a state.
    if (!useKinetra)
        if (auto* clips = GetComponent<PlayerAnimationC>()) hurt = clips->hurt;
    if (aimingType == AimType::Raycast)
        if (FollowCamera* cam = followCamera()) cam->lockOn = true;
}

void AttackTriggerC::Start() {
    QM = QuestManager::ins;
    // Comes after QM is taken, since the labels are reached through quest().
    UpdateAttacksLeft();
}

void AttackTriggerC::OnDestroy() {
    ReleaseInstance(*this);
}

void AttackTriggerC::Update() {
    const StatusC* st = status();
    // Any one of these holds stops dash, aiming and keys together. AttackCombo sets atkDelay while
    // the last clip of a combo plays out, and KnockBack sets flinch for half a second. A routine
    // already running does not test these flags.
    if (freeze || atkDelay || time().timeScale == 0 || (st && st->freeze) || PlayerFrozenGlobally() || flinch)
        return;

    // The flag is raised by MeleeDash for 0.2 seconds or by MagicSkill until its cast ends.
    // Scaling by deltaTime keeps the speed independent of the frame rate.
    if (meleefwd)
        if (auto* cc = GetComponent<CharacterController>())
            cc->Move(transform().forward() * kDashSpeed * time().deltaTime);

    if (aimingType == AimType::Raycast) {
        Aiming();
    } else if (attackPoint) {
        if (FollowCamera* cam = followCamera()) attackPoint->setRotation(cam->aimRotation);
    }

    const Input& in = input();
    const float now = GameTime();
    if (in.GetKey("A") && now > nextFire && !isCasting) {
        // A pause longer than kComboReset after nextFire drops the combo back to its first clip.
        if (now > nextFire + kComboReset) c = 0;
        if (!attackCombo.empty()) {
            // One press owes one swing, which AttackCombo pays off after its hit is made. Once the
            // routine has raised isCasting, a held key adds no more.
            ++conCombo;
            StartRoutine(AttackCombo());
        }
    }

    // skillEquip can be negative or past the end of the list, so its range is tested before it is
    // used as an index.
    if (in.GetButtonDown("Fire2") && now > nextFire && !isCasting && skillEquip >= 0 &&
        skillEquip < static_cast<int>(skill.size()) && skill[static_cast<size_t>(skillEquip)].skillPrefab &&
        !(st && st->silence))
        StartRoutine(MagicSkill(skillEquip));

    static const char* const kSlotKeys[] = {"1", "2", "3"};
    // Keys 1 to 3 pick slots 0 to 2. A slot beyond the list or without a prefab leaves the earlier
    // choice in place.
    for (int slot = 0; slot < 3; ++slot)
        if (in.GetKeyDown(kSlotKeys[slot]) && !isCasting && slot < static_cast<int>(skill.size()) &&
            skill[static_cast<size_t>(slot)].skillPrefab)
            skillEquip = slot;
}

// Casts a ray through the middle of the view. A miss turns the attack point the way the camera
// aims, a hit on one of the four tags turns it to the hit point, and a hit on anything else leaves
// its last rotation.
void AttackTriggerC::Aiming() {
    if (!attackPoint || !Maincam) return;
    Camera* cam = Maincam->gameObject().GetComponentInChildren<Camera>();
    if (!cam) return;
    RaycastHit hit;
    if (!Physics::Raycast(world(), cam->ViewportPointToRay(Vec2(0.5f, 0.5f)), hit)) {
        if (FollowCamera* follow = followCamera()) attackPoint->setRotation(follow->aimRotation);
        return;
    }
    if (!hit.gameObject) return;
    const GameObject& o = *hit.gameObject;
    if (o.CompareTag("Enemy") || o.CompareTag("Building") || o.CompareTag("Props") || o.CompareTag("Vehicle"))
        attackPoint->LookAt(hit.point);
}

Routine AttackTriggerC::AttackCombo() {
    const int steps = static_cast<int>(attackCombo.size());
    // The clip list may have become shorter since c was last counted, so c is brought back into
    // range before it serves as an index.
    if (c >= steps || c < 0) c = 0;
    float pause = 0;
    if (steps == 0 || attackCombo[static_cast<size_t>(c)].empty()) {
        log().Write("Please assign attack animation in Attack Combo");
        // The refused press is withdrawn: kept, the presses of a held key would pile up and be
        // released as a storm of hits once a weapon brings its clips.
        conCombo = std::max(0, conCombo - 1);
        co_return;
    }
    RefreshAttackValues();
    FaceNearestEnemy();
    // Raised after the early return above, because nothing on that path would clear it and the
    // keys would stay blocked.
    isCasting = true;
    switch (whileAttack) {
        case whileAtk::MeleeFwd:
            SetControl(false);
            // Runs as a routine of its own, so the dash goes on alongside the swing.
            StartRoutine(MeleeDash());
            break;
        case whileAtk::Immobile:
            SetControl(false);
            isAttacking = true;
            break;
        case whileAtk::WalkFree:
            break;
    }
    // There may be fewer voices than clips, so c is tested against this list too. The voice is
    // played before the loop, once per run of the routine.
    if (c < static_cast<int>(sound.attackComboVoice.size()) && sound.attackComboVoice[static_cast<size_t>(c)])
        AnimDrive::PlayVoice(gameObject(), sound.attackComboVoice[static_cast<size_t>(c)]);

    while (conCombo > 0) {
        const std::string clip = attackCombo[static_cast<size_t>(c)];
        if (useKinetra) {
            if (auto* anim = GetComponent<PlayerKinetraAnimationC>()) anim->AttackAnimation(clip);
            // A state of unknown length reads 1 second and gives a pause of 0.7. Without an
            // animator the length is 0 and the pause -0.3, which std::max below turns into 0.
            pause = AnimDrive::StateLength(mainModel.get(), clip) - 0.3f;
        } else {
            AnimDrive::SetClipSpeed(mainModel.get(), clip, attackAnimationSpeed);
            AnimDrive::PlayClip(mainModel.get(), clip);
            pause = AnimDrive::ClipLength(mainModel.get(), clip);
        }
        // The wind-up: the hit appears atkDelay1 seconds after the clip starts, at the place and
        // angle the attack point has by then.
        co_await Wait(atkDelay1);
        ++c;
        nextFire = GameTime() + attackSpeed;
        if (attackPrefab && attackPoint) {
            // A swipe every fraction of a second while the player fights: the swipes are reused.
            GameObject& hit =
                world().InstantiatePooled(*attackPrefab, attackPoint->position(), attackPoint->rotation());
            if (auto* bd = hit.GetComponentInChildren<BulletDamage>()) {
                bd->Setting(str, matk, "Player", &gameObject());
                if (const StatusC* st = status(); st && st->hiddenStatus.drainTouch > 0)
                    bd->drainPercent += st->hiddenStatus.drainTouch;
            }
        }
        --conCombo;
        // With three clips, c goes from 0 to 1 and from 1 to 2, each followed by a wait of
        // attackSpeed. The third swing makes it 3, so c returns to 0 and atkDelay holds Update
        // until the pause has passed.
        if (c < steps) {
            co_await Wait(attackSpeed);
        } else {
            c = 0;
            atkDelay = true;
            co_await Wait(std::max(0.0f, pause));
            atkDelay = false;
        }
    }
    // Reached once every owed swing is paid. Control is given back for all three modes, including
    // WalkFree, which did not take it.
    isCasting = false;
    SetControl(true);
    isAttacking = false;
}

// Turns the character around the vertical axis to the nearest active, living Enemy that is within
// faceReach and not behind it, and tells whether it turned. Height is left out of both the
// distance and the angle.
bool AttackTriggerC::FaceNearestEnemy() {
    const Vec3 at = transform().position();
    Vec3 facing = transform().forward();
    facing.y = 0;
    // Looking straight up or down leaves no horizontal direction, and normalizing it would divide
    // by zero.
    if (glm::length(facing) < 1e-5f) return false;
    facing = glm::normalize(facing);
    GameObject* best = nullptr;
    float bestDistance = faceReach;
    world().FindGameObjectsWithTag("Enemy", enemies_);
    for (GameObject* o : enemies_) {
        if (!o || !o->activeInHierarchy()) continue;
        if (const StatusC* st = o->GetComponent<StatusC>(); st && st->dead) continue;
        Vec3 to = o->transform().position() - at;
        to.y = 0;
        const float d = glm::length(to);
        // A negative dot product means more than 90 degrees off the facing. The tiny distance is
        // tested first because the next test divides by d. Lowering bestDistance with each find
        // leaves the nearest one at the end.
        if (d > bestDistance || d < 1e-4f || glm::dot(to / d, facing) < 0) continue;
        best = o;
        bestDistance = d;
    }
    if (!best) return false;
    const Vec3 to = best->transform().position() - at;
    Vec3 e = transform().eulerAngles();
    // Yaw is counted from the z axis, hence x before z: an enemy straight along +z gives 0
    // degrees, one along +x gives 90.
    e.y = std::atan2(to.x, to.z) * math::kRad2Deg;
    transform().setEulerAngles(e);
    return true;
}

// Raises the flag while Update does the moving, so the dash covers about kDashSpeed times 0.2, or
// less if Update is held meanwhile.
Routine AttackTriggerC::MeleeDash() {
    meleefwd = true;
    co_await Wait(0.2);
    meleefwd = false;
}

// The reduction is a percentage in whole numbers, rounded down: a cost of 25 reduced by 30 gives
// 25 * 70 / 100 = 17. A reduction of 100 or more makes the skill free. An unknown slot reads 0,
// which is why CanPayFor tests the range itself.
int AttackTriggerC::SkillCost(int skillID) const {
    if (skillID < 0 || skillID >= static_cast<int>(skill.size())) return 0;
    int cost = skill[static_cast<size_t>(skillID)].manaCost;
    if (const StatusC* st = status(); st && st->hiddenStatus.mpReduce > 0)
        cost = cost * std::max(0, 100 - st->hiddenStatus.mpReduce) / 100;
    return cost;
}

// False without a StatusC, and MagicSkill relies on that when it uses st after this check without
// testing it.
bool AttackTriggerC::CanPayFor(int skillID) const {
    const StatusC* st = status();
    return st && skillID >= 0 && skillID < static_cast<int>(skill.size()) &&
           st->mana >= static_cast<float>(SkillCost(skillID));
}

Routine AttackTriggerC::MagicSkill(int skillID) {
    if (skillID < 0 || skillID >= static_cast<int>(skill.size())) co_return;
    // A copy: the skill window may refill the slots while the cast runs.
    const SkillSetting s = skill[static_cast<size_t>(skillID)];
    // A cast breaks the combo, so the next swing starts from the first clip.
    c = 0;
    const int cost = SkillCost(skillID);
    StatusC* st = status();
    // Too little mana refuses the cast before anything is spent or sent.
    if (!CanPayFor(skillID)) co_return;
    if (!s.sendMsg.empty()) gameObject().SendMessage(s.sendMsg);
    st->mana -= static_cast<float>(cost);
    if (s.skillAnimation.empty()) {
        log().Write("Please assign skill animation in Skill Animation");
        co_return;
    }
    RefreshAttackValues();
    if (st->silence) co_return;
    if (sound.magicCastVoice) AnimDrive::PlayAsClip(gameObject(), sound.magicCastVoice);
    // Raised after the last early return, so a refused cast cannot leave the keys blocked.
    isCasting = true;
    switch (s.whileAttack) {
        case whileAtk::MeleeFwd:
            SetControl(false);
            meleefwd = true;
            break;
        case whileAtk::Immobile:
            SetControl(false);
            break;
        case whileAtk::WalkFree:
            break;
    }
    if (useKinetra) {
        if (auto* anim = GetComponent<PlayerKinetraAnimationC>()) anim->AttackAnimation(s.skillAnimation);
    } else {
        // Set at each cast, since the skills in the slots can change after Awake.
        AnimDrive::SetClipLayer(mainModel.get(), s.skillAnimation, 16);
        AnimDrive::PlayClip(mainModel.get(), s.skillAnimation);
    }
    if (s.castEffect) {
        GameObject& eff = world().Instantiate(*s.castEffect, transform().position(), transform().rotation());
        // Parented so that the effect follows the caster; castEff keeps hold of it until the cast
        // time is over.
        eff.transform().SetParent(&transform(), true);
        castEff = eff;
    }
    nextFire = GameTime() + s.skillDelay;
    if (FollowCamera* cam = followCamera()) cam->lockOn = true;

    // With a castTime of 0.5 and a skillDelay of 1, the shot leaves at 0.5 seconds and isCasting
    // is cleared at 1.5.
    co_await Wait(s.castTime);

    // Raycast aiming keeps the lock, which Awake had already set for it.
    if (aimingType == AimType::Normal)
        if (FollowCamera* cam = followCamera()) cam->lockOn = false;
    if (castEff) world().Destroy(castEff.get());
    if (s.skillPrefab) {
        // The skill's own point comes first, then the shared one, then the character itself. It is
        // read after the wait, so the shot leaves from where the point is at release.
        const Transform* at = s.AttackPoint ? s.AttackPoint.get() : attackPoint.get();
        const Vec3 p = at ? at->position() : transform().position();
        const Quat q = at ? at->rotation() : transform().rotation();
        GameObject& shot = world().Instantiate(*s.skillPrefab, p, q);
        if (auto* bd = shot.GetComponentInChildren<BulletDamage>())
            bd->Setting(str, matk, "Player", &gameObject());
        log().Write(shot.name);
    }

    co_await Wait(s.skillDelay);
    isCasting = false;
    meleefwd = false;
    SetControl(true);
}

// The direction is ignored. The voice is played while health remains, even when the global freeze
// then skips the rest of the reaction.
void AttackTriggerC::Flinch(Vec3) {
    const StatusC* st = status();
    if (sound.hurtVoice && st && st->health > 0) AnimDrive::PlayVoice(gameObject(), sound.hurtVoice);
    if (GlobalConditionC::freezePlayer) return;
    SetControl(false);
    if (!hurt.empty()) {
        if (useKinetra)
            AnimDrive::PlayState(mainModel.get(), hurt);
        else
            AnimDrive::PlayClip(mainModel.get(), hurt);
    }
    if (Maincam)
        if (auto* shake = Maincam->gameObject().GetComponentInChildren<CameraShake>()) shake->Shake();
    SetControl(true);
    // A hit that makes the player flinch also holds its attacks for the knock-back.
    if (!flinch) StartRoutine(KnockBack());
}

// Flinch starts this only while the flag is down, so further hits within the half second do not
// lengthen the hold.
Routine AttackTriggerC::KnockBack() {
    flinch = true;
    co_await Wait(0.5);
    flinch = false;
}

// 2 is WalkFree and 1 is Immobile; any other number gives MeleeFwd.
void AttackTriggerC::WhileAttackSet(int watk) {
    whileAttack = watk == 2 ? whileAtk::WalkFree : watk == 1 ? whileAtk::Immobile : whileAtk::MeleeFwd;
}

namespace {

// The quest controller holds its buttons and texts either as objects or as their components;
// these reach the object behind either.
template <class T>
GameObject* ObjectOf(const Ref<T>& r) {
    // Settled at compile time for each type; an empty reference gives null either way.
    if constexpr (std::is_same_v<T, GameObject>)
        return r.get();
    else
        return r ? &r->gameObject() : nullptr;
}

// Relies on the notice being the button's first child, so the order of children in the scene
// matters.
GameObject* NoticeOf(GameObject* button) {
    return button && button->transform().childCount() ? &button->transform().GetChild(0)->gameObject()
                                                      : nullptr;
}

void SetLabel(GameObject* o, const std::string& text) {
    if (!o) return;
    // Hidden children are searched too, so a label is kept up to date while its panel is closed.
    if (Text* t = o->GetComponentInChildren<Text>(true)) t->text = text;
}

void SetAccepting(GameObject* button, bool on) {
    if (Button* b = button ? button->GetComponent<Button>() : nullptr) b->interactable = on;
}

// The image that shows the cool-down: the button's own, else the first one below it.
Image* FillOf(GameObject* button) {
    if (!button) return nullptr;
    if (Image* i = button->GetComponent<Image>()) return i;
    return button->GetComponentInChildren<Image>(true);
}

}  // namespace

// Handles a press of an attack button: 0 opens at level 10, 1 at level 25, and both need C_Player
// to be 0. A closed attack shows its notice, one without charges offers the video, and one the
// mana cannot cover is refused. Otherwise one charge is spent, and the cast and the button's
// cool-down start together.
void AttackTriggerC::MagicAttack(int id) {
    QuestManager* q = quest();
    if (!q) return;
    const bool open =
        q->C_Player == 0 && ((id == 0 && q->PlayerLevel > 9) || (id == 1 && q->PlayerLevel >= 25));
    if (!open) {
        GameObject* notice =
            NoticeOf(id == 0 ? ObjectOf(q->FireBallAttackBtn) : ObjectOf(q->EnergyBallAttackBtn));
        // A notice already on screen is left alone, so repeated presses do not start a second
        // timer on it.
        if (!notice || notice->activeSelf()) return;
        notice->SetActive(true);
        StartRoutine(QuestManager::TextInfo(Ref<GameObject>(notice), 1.5f));
        return;
    }
    const std::string key = CountKey(id);
    const int n = SavedSettings::GetInt(world(), key, keys::AttackCountDefault);
    if (n <= 0) {
        // Remembered because watchVideoReward takes no argument and must know which attack to
        // refill.
        currentAttackId = id;
        Widgets::Show(q->AtkWatchVideoPnl, true);
        Widgets::Show(q->GameBtns, false);
        Widgets::Show(q->mapPnl, false);
        // The player stays untagged behind the panel until watchVideoReward tags it again.
        q->TagPlayer(false);
        return;
    }
    // A cast the mana cannot pay for is refused here, so the charge stays saved.
    if (!CanPayFor(id)) {
        log().Write("Not enough mana for " + key);
        return;
    }
    // Saved before the cast starts, and the label is set from the same number, so both agree.
    SavedSettings::SetInt(world(), key, n - 1);
    if (id < static_cast<int>(q->AttacksLeft.size()))
        SetLabel(ObjectOf(q->AttacksLeft[static_cast<size_t>(id)]), std::to_string(n - 1));
    StartRoutine(MagicSkill(id));
    StartRoutine(attackDisabler(id));
}

// Fills the button's image from 0 to 1 in steps of a tenth of a second and accepts presses again
// when it is full. A step of 0.025 takes about 40 rounds, or 4 seconds; a step of 0.01 takes about
// 100, or 10 seconds.
Routine AttackTriggerC::attackDisabler(int id) {
    QuestManager* q = quest();
    if (!q || (id != 0 && id != 1)) co_return;
    // Held as a Ref because the button may be destroyed during a wait; the loop then ends, and the
    // helpers accept null.
    const Ref<GameObject> button =
        id == 0 ? ObjectOf(q->FireBallAttackBtn) : ObjectOf(q->EnergyBallAttackBtn);
    const float step = id == 0 ? 0.025f : 0.01f;
    if (!button) co_return;
    SetAccepting(button.get(), false);
    // The fill is a single-precision fraction kept in 0..1, stepped as the image keeps it.
    float fill = 0;
    if (Image* image = FillOf(button.get())) image->fillAmount = fill;
    while (button) {
        co_await Wait(0.1);
        // Capped at 1, so rounding in the sum cannot push the fill past the end.
        fill = std::min(1.0f, fill + step);
        if (Image* image = FillOf(button.get())) image->fillAmount = fill;
        if (fill >= 1) {
            SetAccepting(button.get(), true);
            break;
        }
    }
}

void AttackTriggerC::watchVideoReward() {
    const std::string key = CountKey(currentAttackId);
    // Adds to what is saved, so 0 becomes 3. This is done before the quest controller is looked
    // up, so the charges are kept even without one.
    SavedSettings::SetInt(world(), key, SavedSettings::GetInt(world(), key, 0) + 3);
    if (QuestManager* q = quest()) {
        // Undoes, step by step, what MagicAttack did when it opened the offer.
        Widgets::Show(q->AtkWatchVideoPnl, false);
        Widgets::Show(q->GameBtns, true);
        Widgets::Show(q->mapPnl, true);
        q->TagPlayer(true);
    }
    UpdateAttacksLeft();
}

void AttackTriggerC::UpdateAttacksLeft() {
    QuestManager* q = quest();
    if (!q) return;
    // There are two button attacks, 0 and 1; the second test covers a scene that lists fewer
    // labels.
    for (int id = 0; id < 2 && id < static_cast<int>(q->AttacksLeft.size()); ++id)
        SetLabel(ObjectOf(q->AttacksLeft[static_cast<size_t>(id)]),
                 std::to_string(SavedSettings::GetInt(world(), CountKey(id), keys::AttackCountDefault)));
}

}  // namespace aq
