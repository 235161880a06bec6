/*
 * Reflects the emitter and its look, and keeps the switches and counters that ParticleField reads.
 * Enabling joins the world's field and starts a run; disabling leaves it. No particles are made
 * here: Play only marks what is due, and the field sends it in its next step.
 */
#include "platform/engine/ParticleEmitter.h"

#include "platform/engine/ParticleField.h"
#include "platform/engine/World.h"

namespace aq {

void ParticleLook::Reflect(Fields<ParticleLook>& r) {
    r.field("lifetime", &ParticleLook::lifetime);
    r.field("speed", &ParticleLook::speed);
    r.field("direction", &ParticleLook::direction);
    r.field("spread", &ParticleLook::spread);
    r.field("radius", &ParticleLook::radius);
    r.field("gravity", &ParticleLook::gravity);
    r.field("drag", &ParticleLook::drag);
    r.field("startSize", &ParticleLook::startSize);
    r.field("endSize", &ParticleLook::endSize);
    r.field("startColor", &ParticleLook::startColor);
    r.field("endColor", &ParticleLook::endColor);
    r.field("stretch", &ParticleLook::stretch);
    r.field("additive", &ParticleLook::additive);
    r.field("lightRange", &ParticleLook::lightRange);
    r.field("flat", &ParticleLook::flat);
    r.field("paw", &ParticleLook::paw);
}

AQ_REGISTER(ParticleEmitter) {
    r.field("look", &ParticleEmitter::look);
    r.field("burst", &ParticleEmitter::burst);
    r.field("rate", &ParticleEmitter::rate);
    r.field("perMetre", &ParticleEmitter::perMetre);
    r.field("duration", &ParticleEmitter::duration);
    r.field("glowSize", &ParticleEmitter::glowSize);
    r.field("glowColor", &ParticleEmitter::glowColor);
    r.field("lightRange", &ParticleEmitter::lightRange);
    r.field("lightColor", &ParticleEmitter::lightColor);
    r.property(
        "emitting", [](const ParticleEmitter& e) { return e.emitting(); }, nullptr);
    r.method("Play", &ParticleEmitter::Play);
    r.method("Stop", &ParticleEmitter::Stop);
}

void ParticleEmitter::OnEnable() {
    world().system<ParticleField>().Add(*this);
    Play();
}

void ParticleEmitter::OnDisable() {
    // The field is looked up and may be absent, in which case there is no list to leave.
    if (auto* field = world().findSystem<ParticleField>()) field->Remove(*this);
    emitting_ = false;
}

void ParticleEmitter::Play() {
    emitting_ = true;
    burstDue_ = true;  // read when it is sent, so a burst set just after switching on counts
    // Forgets the last position, so the distance covered while off or before a restart earns no
    // per-metre particles.
    placed_ = false;
    // Clearing the fraction and the clock makes each run start alike, with the full duration ahead
    // of it.
    owed_ = 0;
    running_ = 0;
}

void ParticleEmitter::Stop() {
    emitting_ = false;
    // A burst still waiting is cancelled too, so Play followed by Stop before the next step sends
    // nothing.
    burstDue_ = false;
}

}  // namespace aq
