/*
 * Drives an ally that follows a master, picks the nearest enemy and fights it. Update first deals
 * with dashing, freezing and flinching, each of which ends the frame early, then chooses a target
 * and runs one step of the state machine in followState. Reaching an enemy starts AttackSeries, a
 * routine that runs beside Update and holds it still through freeze. A hit arrives through Flinch,
 * which sets cancelAttack for the series to notice after its cast. When a series is over it picks
 * the next state itself.
 */
#include "survival/AIfriendC.h"

#include "kit/BulletDamage.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/physics/CharacterController.h"
#include "quest/GlobalConditionC.h"
#include "quest/QuestManager.h"
#include "status/StatusC.h"
#include "survival/JoinMaster.h"

namespace aq {

AQ_REGISTER(AIfriendC) {
    r.field("master", &AIfriendC::master);
    r.field("mainModel", &AIfriendC::mainModel);
    r.field("useKinetra", &AIfriendC::useKinetra);
    r.field("animator", &AIfriendC::animator);
    r.field("followTarget", &AIfriendC::followTarget);
    r.field("Mate", &AIfriendC::Mate);
    r.field("approachDistance", &AIfriendC::approachDistance);
    r.field("detectRange", &AIfriendC::detectRange);
    r.field("lostSight", &AIfriendC::lostSight);
    r.field("speed", &AIfriendC::speed);
    r.field("movingAnimation", &AIfriendC::movingAnimation);
    r.field("idleAnimation", &AIfriendC::idleAnimation);
    r.field("eatAnimation", &AIfriendC::eatAnimation);
    r.field("hurtAnimation", &AIfriendC::hurtAnimation);
    r.field("attackAnimation", &AIfriendC::attackAnimation);
    r.field("stayWithMate", &AIfriendC::stayWithMate);
    r.field("flinch", &AIfriendC::flinch);
    r.field("stability", &AIfriendC::stability);
    r.field("freeze", &AIfriendC::freeze);
    r.field("attackPrefab", &AIfriendC::attackPrefab);
    r.field("attackPoint", &AIfriendC::attackPoint);
    r.field("attackCast", &AIfriendC::attackCast);
    r.field("attackDelay", &AIfriendC::attackDelay);
    r.field("continueAttack", &AIfriendC::continueAttack);
    r.field("continueAttackDelay", &AIfriendC::continueAttackDelay);
    r.field("followState", &AIfriendC::followState);
    r.field("distance", &AIfriendC::distance);
    r.field("masterDistance", &AIfriendC::masterDistance);
    r.field("atk", &AIfriendC::atk);
    r.field("mag", &AIfriendC::mag);
    r.field("cancelAttack", &AIfriendC::cancelAttack);
    r.field("meleefwd", &AIfriendC::meleefwd);
    r.field("attackType", &AIfriendC::attackType);
    r.field("attackVoice", &AIfriendC::attackVoice);
    r.field("hurtVoice", &AIfriendC::hurtVoice);
    r.field("castEffect", &AIfriendC::castEffect);
    r.field("Quest", &AIfriendC::Quest);
    // The call by name ignores its arguments and passes a zero vector, which is harmless because
    // Flinch doesn't use the direction.
    r.method("Flinch", {}, [](AIfriendC& self, std::span<const Value>) {
        self.Flinch(Vec3(0, 0, 0));
        return std::string();
    });
}

namespace {
// A point's x and z at the height of `from`.
Vec3 Level(const Vec3& point, const Vec3& from) {
    return {point.x, from.y, point.z};
}
}  // namespace

StatusC* AIfriendC::status() const {
    return GetComponent<StatusC>();
}

bool AIfriendC::StatusFrozen() const {
    StatusC* st = status();
    return st && st->freeze;
}

// Taken at the ally's own height, so distances measured to it ignore how far above or below the
// master stands. Without a master it is the world origin.
Vec3 AIfriendC::MasterPoint() const {
    return master ? Level(master->position(), transform().position()) : Vec3(0, 0, 0);
}

// Mate is the object tagged Player, while master is assigned from outside; the two are separate
// references and Update does nothing until master is set.
void AIfriendC::Start() {
    if (GameObject* p = world().FindWithTag("Player")) Mate = &p->transform();
    if (GameObject* e = world().FindWithTag("Enemy")) followTarget = &e->transform();
    gameObject().setTag("Ally");
    Quest = QuestManager::ins;
    if (!animator) animator = GetComponent<Animator>();
    if (!mainModel) mainModel = &gameObject();
    StatusC* st = status();
    if (st) st->mainModel = mainModel;
    if (!master) log().Write("Please Assign It's Master first");
    if (!attackPoint) attackPoint = &transform();
    if (st) st->useKinetra = useKinetra;
    // The number of hits in a series follows from the number of attack clips, replacing whatever
    // value the field held. With no clips a series makes no attack object.
    continueAttack = static_cast<int>(attackAnimation.size());
    if (st) {
        atk = st->atk;
        mag = st->matk;
    }
    followState = AIState::FollowMaster;
    if (useKinetra) {
        // An animator on the ally itself was already tried above; this falls back to one on the
        // model or its children.
        if (!animator && mainModel) animator = mainModel->GetComponentInChildren<Animator>();
        if (animator) animator->SetBool("run", true);
    } else if (Animation* clips = mainModel ? mainModel->GetComponentInChildren<Animation>() : nullptr) {
        if (!movingAnimation.empty()) clips->Play(movingAnimation);
        if (!hurtAnimation.empty()) clips->SetLayer(hurtAnimation, 10);
    }
    if (master) JoinMaster(*this, *master);
}

// If attacking_ stayed true, StartSeries would return at once after the ally came back and it
// would not fight again. A leftover flinch or meleefwd would keep Update in its early branches.
void AIfriendC::OnDisable() {
    // Hiding the ally ends its routines mid-way: nothing they would have reset stays set.
    attacking_ = false;
    flinch = false;
    meleefwd = false;
}

// Turns around the vertical axis alone, because the point is first brought to the ally's height. A
// point at practically the same spot gives no direction to look in, so the facing is left as it
// is.
void AIfriendC::Face(const Vec3& point) {
    Vec3 at = Level(point, transform().position());
    if (glm::length(at - transform().position()) > 1e-4f) transform().LookAt(at);
}

// An enabled CharacterController makes the move when there is one; otherwise the position is set
// directly.
void AIfriendC::MoveAhead(float dt) {
    Vec3 step = transform().forward() * speed * dt;
    if (auto* cc = GetComponent<CharacterController>(); cc && cc->enabled())
        cc->Move(step);
    else
        transform().setPosition(transform().position() + step);
}

void AIfriendC::PlayClip(const std::string& clip) {
    if (clip.empty()) return;
    if (useKinetra) {
        if (animator) animator->Play(clip);
        return;
    }
    if (Animation* clips = mainModel ? mainModel->GetComponentInChildren<Animation>() : nullptr)
        clips->Play(clip);
}

void AIfriendC::PlayMoving() {
    if (useKinetra) {
        if (animator) animator->SetBool("run", true);
        return;
    }
    if (movingAnimation.empty()) return;
    if (Animation* clips = mainModel ? mainModel->GetComponentInChildren<Animation>() : nullptr)
        clips->CrossFade(movingAnimation, 0.2f);
}

void AIfriendC::PlayStanding() {
    if (useKinetra) {
        if (animator) animator->SetBool("run", false);
        return;
    }
    if (idleAnimation.empty()) return;
    if (Animation* clips = mainModel ? mainModel->GetComponentInChildren<Animation>() : nullptr)
        clips->CrossFade(idleAnimation, 0.2f);
}

// Picks by straight distance, height included, and on a tie keeps the first found: distances 4, 9
// and 4 give the first. If the nearest is dead the target is dropped and the ally heads for its
// master, even when another enemy is alive. An empty target then falls back to Mate, so later code
// usually has something to face.
void AIfriendC::ChooseTarget() {
    world().FindGameObjectsWithTag("Enemy", enemies_);
    if (!enemies_.empty()) {
        const Vec3 here = transform().position();
        GameObject* nearest = nullptr;
        float best = 0;
        for (GameObject* e : enemies_) {
            float d = glm::length(e->transform().position() - here);
            if (!nearest || d < best) {
                nearest = e;
                best = d;
            }
        }
        // One killed this frame is still tagged until its removal: it is no target any more.
        StatusC* st = nearest->GetComponent<StatusC>();
        if (st && st->dead) {
            followTarget.reset();
            followState = AIState::FollowMaster;
            PlayMoving();
        } else {
            followTarget = &nearest->transform();
        }
    }
    if (!followTarget) followTarget = Mate;
}

void AIfriendC::Update() {
    if (!master) return;
    const float dt = time().deltaTime;
    // This must come before the freeze test: AttackSeries sets freeze before it starts Dash, so
    // the dash would otherwise never move the ally. At 5 units a second for 0.2 seconds it covers
    // about 1 unit.
    if (meleefwd && !StatusFrozen()) {
        Vec3 step = transform().forward() * 5.0f * dt;
        if (auto* cc = GetComponent<CharacterController>(); cc && cc->enabled())
            cc->Move(step);
        else
            transform().setPosition(transform().position() + step);
        return;
    }
    // Stops on any of three holds: the ally's own attack, its status, or the global freeze.
    // Routines already started are not ended here.
    if (freeze || StatusFrozen() || GlobalConditionC::freezeAll) return;
    if (useKinetra && animator) animator->SetBool("hurt", flinch);
    // Slides backwards while KnockBack keeps the flag up, and skips targeting and states for those
    // frames.
    if (flinch) {
        cancelAttack = true;
        if (auto* cc = GetComponent<CharacterController>(); cc && cc->enabled())
            cc->SimpleMove(-transform().forward() * 0.5f);
        return;
    }
    // Far behind: pulled straight towards the master, past anything in the way.
    if (glm::length(master->position() - transform().position()) > 30) {
        // There is no return here, so the state machine below still runs in the same frame and may
        // add its own step.
        transform().LookAt(master->position());
        transform().setPosition(transform().position() + transform().forward() * speed * dt);
        PlayMoving();
    }
    if (input().GetKeyDown("E") && !eatAnimation.empty()) {
        if (Mate) Face(Mate->position());
        PlayClip(eatAnimation);
    }
    ChooseTarget();
    const Vec3 here = transform().position();
    switch (followState) {
        case AIState::Moving: {
            masterDistance = glm::length(MasterPoint() - here);
            // Leaving the master behind outranks the chase: with a detectRange of 20, the ally
            // breaks off once the master is more than 25 away.
            if (masterDistance > detectRange + 5) {
                followState = AIState::FollowMaster;
                PlayMoving();
                break;
            }
            if (!followTarget) break;
            float d = glm::length(followTarget->position() - here);
            // This distance includes height, unlike the flat one used in Pausing. Reaching Mate
            // just makes the ally stand; reaching anything else starts a series.
            if (d <= approachDistance) {
                followState = AIState::Pausing;
                PlayStanding();
                if (!TargetIsMate()) StartSeries();
            } else if (d < lostSight) {
                // The step goes along the facing from the previous frame, and the turn towards the
                // target takes effect on the next one.
                MoveAhead(dt);
                Face(followTarget->position());
            } else {
                followState = AIState::Idle;
                PlayStanding();
            }
            break;
        }
        case AIState::Pausing: {
            if (!followTarget) followTarget = Mate;
            if (!followTarget) break;
            Face(followTarget->position());
            distance = glm::length(Level(followTarget->position(), here) - here);
            masterDistance = glm::length(MasterPoint() - here);
            // The limit is tighter than in Moving and doesn't depend on detectRange, and it is
            // tested before the target's distance, so following wins over a chase.
            if (masterDistance > 12) {
                followState = AIState::FollowMaster;
                PlayMoving();
            } else if (distance > approachDistance) {
                followState = AIState::Moving;
                PlayMoving();
            } else if (!TargetIsMate()) {
                // An enemy that comes into reach of an ally standing by the player is fought.
                StartSeries();
            }
            break;
        }
        case AIState::Idle: {
            if (!followTarget) followTarget = Mate;
            masterDistance = glm::length(MasterPoint() - here);
            if (followTarget) {
                distance = glm::length(Level(followTarget->position(), here) - here);
                // The distance is flat, so height needs its own limit: a target 10 across but 5
                // above is left alone whatever detectRange is.
                if (distance < detectRange && std::abs(followTarget->position().y - here.y) <= 4) {
                    followState = AIState::Moving;
                    PlayMoving();
                    break;
                }
            }
            // Following starts beyond 8 but stops at 7. On level ground, an ally at 7.5 stays idle
            // if idle and keeps walking if following, so it doesn't flicker between the two.
            if (masterDistance > 8) {
                followState = AIState::FollowMaster;
                PlayMoving();
            }
            break;
        }
        case AIState::FollowMaster:
            if (glm::length(master->position() - here) > 7) {
                MoveAhead(dt);
                Face(master->position());
            } else {
                followState = AIState::Idle;
                PlayStanding();
            }
            break;
        case AIState::Escape:
            break;
    }
}

// Compares the owning objects, so it tells whether the ally is merely accompanying the player;
// Update uses it to avoid starting a series then.
bool AIfriendC::TargetIsMate() const {
    return followTarget && Mate && &followTarget->gameObject() == &Mate->gameObject();
}

void AIfriendC::StartSeries() {
    // One series at a time: a hit may send it back to Moving while the last one still rests.
    if (attacking_) return;
    attacking_ = true;
    StartRoutine(AttackSeries());
}

// Each pass turns to the target, plays clip c, waits out the cast, then creates the attack object
// and rests before the next. With three clips, c runs 0, 1, 2 and an undisturbed series creates
// three objects. The loop also ends when the target is gone.
Routine AIfriendC::AttackSeries() {
    // Read again for each series, so changes to the stats since Start reach the attack objects.
    if (StatusC* st = status()) {
        atk = st->atk;
        mag = st->matk;
    }
    // Clears hits taken before this series; one that lands from here on can still cancel it.
    cancelAttack = false;
    int c = 0;
    if (flinch) co_await NextFrame();
    while (c < continueAttack && followTarget) {
        freeze = true;
        if (attackType == AIatkType::MeleeDash) StartRoutine(Dash());
        Face(followTarget->position());
        if (c < static_cast<int>(attackAnimation.size())) PlayClip(attackAnimation[static_cast<size_t>(c)]);
        if (castEffect) castEffect->SetActive(true);
        co_await Wait(attackCast);
        if (flinch || StatusFrozen()) {
            freeze = false;
            // Pushing c to the limit keeps the loop from starting another pass.
            c = continueAttack;
            co_await NextFrame();
        }
        // A hit during the cast ends the series before this hit's attack object.
        if (cancelAttack && !StatusFrozen()) {
            freeze = false;
            c = continueAttack;
            break;
        }
        // The bounds test is needed because there may be fewer voices than clips, and c may
        // already stand past the last clip.
        if (c >= 0 && c < static_cast<int>(attackVoice.size()) && attackVoice[static_cast<size_t>(c)]) {
            auto& source = gameObject().GetOrAddComponent<AudioSource>();
            source.clip = attackVoice[static_cast<size_t>(c)];
            source.Play();
        }
        SpawnAttack();
        ++c;
        co_await Wait(continueAttackDelay);
    }
    if (castEffect) castEffect->SetActive(false);
    // After a full series freeze is still set, so the ally rests in place. After a cancelled one
    // it was cleared, so Update can move the ally meanwhile, while attacking_ still blocks a new
    // series.
    co_await Wait(attackDelay);
    freeze = false;
    // Must be cleared before the StartSeries call below, which would otherwise return without
    // doing anything.
    attacking_ = false;
    masterDistance = glm::length(MasterPoint() - transform().position());
    if (masterDistance > detectRange + 5) {
        followState = AIState::FollowMaster;
        PlayMoving();
    } else if (!followTarget) {
        followState = AIState::Idle;
        PlayStanding();
    } else if (glm::length(followTarget->position() - transform().position()) <= approachDistance) {
        Face(followTarget->position());
        StartSeries();
    } else {
        followState = AIState::Moving;
        PlayMoving();
    }
}

void AIfriendC::SpawnAttack() {
    if (!attackPrefab) return;
    Transform& at = attackPoint ? *attackPoint : transform();
    // The object is created without a parent, so it doesn't move along with the ally's transform.
    GameObject& hit = world().Instantiate(*attackPrefab, at.position(), at.rotation());
    if (auto* bd = hit.GetComponentInChildren<BulletDamage>()) bd->Setting(atk, mag, "Player", &gameObject());
}

// Runs beside AttackSeries, which goes on with its cast without waiting for the dash to end.
Routine AIfriendC::Dash() {
    meleefwd = true;
    co_await Wait(0.2);
    meleefwd = false;
}

Routine AIfriendC::KnockBack() {
    flinch = true;
    co_await Wait(0.2);
    flinch = false;
}

// With stability set a hit has no effect here at all: no voice, no cancelled attack, no
// knock-back. The voice also needs a status with at least 1 health, so a killing blow stays
// silent.
void AIfriendC::Flinch(Vec3) {
    if (stability) return;
    if (hurtVoice) {
        StatusC* st = status();
        if (st && st->health >= 1) {
            auto& source = gameObject().GetOrAddComponent<AudioSource>();
            source.clip = hurtVoice;
            source.Play();
        }
    }
    // This flag outlasts the 0.2 seconds of flinch. With a cast of 0.5 seconds and a hit at 0.1,
    // flinch is down again by the end of the cast, but cancelAttack still ends the series.
    cancelAttack = true;
    if (followTarget) Face(followTarget->position());
    StartRoutine(KnockBack());
    PlayMoving();
    // The state changes at once, but Update acts on it after flinch and freeze are both down.
    followState = AIState::Moving;
}

}  // namespace aq
