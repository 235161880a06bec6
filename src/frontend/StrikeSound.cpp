#include "frontend/StrikeSound.h"

#include "frontend/ShakeObject.h"
#include "frontend/SoundBank.h"
#include "frontend/SoundManager.h"
#include "kit/BulletDamage.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"
#include "status/StatusC.h"

namespace aq {

AQ_REGISTER(StrikeSound) {
    r.field("hitClip", &StrikeSound::hitClip);
    r.field("missClip", &StrikeSound::missClip);
    r.field("volume", &StrikeSound::volume);
}

void StrikeSound::Play(const AudioClip& clip) {
    if (!clip) return;
    const auto* damage = GetComponent<BulletDamage>();
    GameObject* shooter = damage ? damage->shooter.get() : nullptr;
    // The attack object lives a moment only; its shooter carries the sound.
    if (auto* src = shooter ? shooter->GetComponent<AudioSource>() : nullptr;
        src && src->isActiveAndEnabled())
        src->PlayOneShot(clip, volume);
}

void StrikeSound::Heard() {
    const auto* damage = GetComponent<BulletDamage>();
    if (!damage || damage->hits <= heardHits_) return;
    heardHits_ = damage->hits;
    touched_ = true;
    Play(hitClip);
}

void StrikeSound::Awake() {
    // Attack objects are reused: each life is heard afresh.
    heardHits_ = 0;
    steps_ = 0;
    touched_ = missed_ = false;
}

void StrikeSound::FixedUpdate() {
    Heard();
    // Two physics steps have reported every touch of where it was made: nothing there is a miss.
    if (++steps_ == 3 && !touched_ && !missed_) {
        missed_ = true;
        Play(missClip);
    }
}

void StrikeSound::Update() {
    Heard();
}

void StrikeSound::OnTriggerEnter(Collider& other) {
    GameObject& o = other.gameObject();
    if (StatusC* victim = BulletDamage::StatusOf(o)) {
        // The damage has been dealt by now: a blow that kills draws the animal's last call.
        const int before = heardHits_;
        Heard();
        if (heardHits_ > before && victim->dead)
            Play(SoundBank::Get(SoundBank::CallOf(victim->gameObject().name)));
        return;
    }
    if (other.isTrigger) return;
    if (!SoundManager::ins || !SoundManager::ins->ClipFor(o.name)) return;
    touched_ = true;
    SoundManager::ins->PlaySound(o.name);
    if (auto* shake = o.GetComponent<ShakeObject>()) shake->Shake();
}

void StrikeSound::OnDestroy() {
    Heard();
    if (!touched_ && !missed_) {
        missed_ = true;
        Play(missClip);
    }
}

}  // namespace aq
