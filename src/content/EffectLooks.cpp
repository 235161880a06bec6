/*
 * Describes the particle effects as data. Sparks, Dust and Ball return base looks, an effect
 * overrides the fields it needs, and Emitter puts the result on an object as a new
 * ParticleEmitter. The hit bursts take another path: Register stores them in ParticleField by
 * name, with no object involved. Throughout, positive gravity pulls particles down and negative
 * gravity lifts them. Functions that return an emitter hand back the main one, so a caller can go
 * on adjusting it.
 */
#include "content/EffectLooks.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ParticleEmitter.h"
#include "platform/engine/ParticleField.h"
#include "platform/engine/World.h"

namespace aq {
namespace {

// Base for small, fast bits that shrink as they cool and fall under a gravity of 9. Callers
// inherit whatever they don't override, drag and end size included, so a change here reaches many
// effects.
ParticleLook Sparks(Color hot, Color cool) {
    ParticleLook l;
    l.lifetime = {0.15f, 0.35f};
    l.speed = {3, 7};
    l.spread = 75;
    l.gravity = 9;
    l.drag = 2;
    l.startSize = 0.14f;
    l.endSize = 0.03f;
    l.startColor = hot;
    l.endColor = cool;
    return l;
}

// Puffs grow to 2.5 times their size while their alpha runs to 0: a size of 0.25 ends at 0.625,
// fully clear. Smoke, foam and ripples start from this look too.
ParticleLook Dust(Color c, float size) {
    ParticleLook l;
    l.lifetime = {0.4f, 0.8f};
    l.speed = {0.4f, 1.4f};
    l.spread = 80;
    l.gravity = -0.4f;  // warm air lifts it a little
    l.drag = 2.5f;
    l.startSize = size;
    l.endSize = size * 2.5f;
    l.startColor = c;
    l.endColor = {c.r, c.g, c.b, 0};
    l.additive = false;
    return l;
}

ParticleLook Ball(Color hot, Color cool, float radius, float rise) {
    ParticleLook l;
    l.lifetime = {0.25f, 0.45f};
    l.speed = {0, 0.6f};
    l.radius = radius * 0.6f;
    l.gravity = -rise;
    l.startSize = radius * 1.1f;
    l.endSize = radius * 0.2f;
    l.startColor = hot;
    l.endColor = cool;
    return l;
}

// Adds a new emitter on each call, so one object can carry several, and dressing the same object
// twice doubles its effect. `burst` is thrown at once and `rate` keeps flowing; with both 0,
// particles come only from a `perMetre` set afterwards.
ParticleEmitter& Emitter(GameObject& o, const ParticleLook& look, int burst, float rate) {
    auto& e = o.AddComponent<ParticleEmitter>();
    e.look = look;
    e.burst = burst;
    e.rate = rate;
    return e;
}

// Initialising this constant runs Register during static initialisation, so no caller has to; the
// comma expression just yields true. The names it registers by are constexpr and therefore ready
// that early.
[[maybe_unused]] const bool kRegistered = (EffectLooks::Register(), true);

}  // namespace

// The looks are built as a chain of copies: flame starts from sparks, bolt from flame, bigFlash
// from flash and blueFlash from bigFlash. A field changed early therefore carries into the later
// bursts unless it is set again, and the order of these blocks matters.
void EffectLooks::Register() {
    // Sparks cover rather than add: added to a sunny meadow they wash out to pale green.
    ParticleLook sparks = Sparks({1, 0.95f, 0.7f, 1}, {1, 0.4f, 0.05f, 0.25f});
    sparks.additive = false;
    sparks.lifetime = {0.2f, 0.45f};
    sparks.speed = {4, 8};
    sparks.startSize = 0.16f;
    sparks.endSize = 0.08f;
    sparks.stretch = 0.05f;
    // With no speed and equal lifetime bounds, the flash is a single still particle that shrinks
    // and fades in exactly 0.12 seconds. It also carries the burst's light.
    ParticleLook flash;
    flash.lifetime = {0.12f, 0.12f};
    flash.speed = {0, 0};
    flash.startSize = 1.3f;
    flash.endSize = 0.4f;
    flash.startColor = {1, 1, 0.85f, 0.9f};
    flash.endColor = {1, 0.6f, 0.2f, 0};
    flash.lightRange = 3;
    ParticleField::RegisterLook(kHit,
                                {{flash, 1}, {sparks, 20}, {Dust({0.55f, 0.45f, 0.32f, 0.55f}, 0.25f), 7}});
    // Keeps the sparks' drag and their covering blend; a spread of 180 sends the flames every way
    // instead of in a cone.
    ParticleLook flame = sparks;
    flame.spread = 180;
    flame.speed = {2, 6};
    flame.gravity = -1;
    flame.lifetime = {0.3f, 0.6f};
    flame.startSize = 0.5f;
    flame.endSize = 0.15f;
    flame.stretch = 0.02f;
    flame.startColor = {1, 0.7f, 0.2f, 1};
    flame.endColor = {0.8f, 0.1f, 0, 0};
    ParticleLook bigFlash = flash;
    bigFlash.startSize = 2.5f;
    bigFlash.lifetime = {0.2f, 0.2f};
    bigFlash.startColor = {1, 0.75f, 0.35f, 0.9f};
    bigFlash.lightRange = 7;
    ParticleField::RegisterLook(kFireHit,
                                {{bigFlash, 1}, {flame, 36}, {Dust({0.25f, 0.22f, 0.2f, 0.5f}, 0.45f), 8}});
    // Inherits the flame's full spread, stretch and end size. Gravity goes to 0 so that the bolts
    // neither rise like fire nor drop like sparks.
    ParticleLook bolt = flame;
    bolt.gravity = 0;
    bolt.speed = {3, 8};
    bolt.lifetime = {0.2f, 0.5f};
    bolt.startSize = 0.3f;
    bolt.startColor = {0.7f, 0.9f, 1, 1};
    bolt.endColor = {0.15f, 0.3f, 1, 0};
    ParticleLook blueFlash = bigFlash;
    blueFlash.startColor = {0.6f, 0.85f, 1, 0.9f};
    blueFlash.endColor = {0.2f, 0.4f, 1, 0};
    ParticleField::RegisterLook(kEnergyHit, {{blueFlash, 1}, {bolt, 40}});
}

// Both kinds put two emitters on the ball, and only the first carries the glow and the light. For
// a radius of 0.5 the light reaches 3 + 2 = 5 round an energy ball and 4 + 2 = 6 round a fire
// ball.
void EffectLooks::MagicTrail(GameObject& ball, bool energy, float radius) {
    if (energy) {
        auto& e = Emitter(ball, Ball({0.55f, 0.85f, 1, 0.9f}, {0.1f, 0.25f, 1, 0}, radius, 0), 0, 70);
        e.look.speed = {0.5f, 2};
        e.look.additive = false;
        // Smaller than before the balls lit the ground: the light does the rest.
        e.glowSize = radius * 2.6f;
        e.glowColor = {0.35f, 0.65f, 1, 0.45f};
        // Dimmer and shorter than the fire ball's: at the cast it sits by the caster's head, and a
        // brighter pool washed the grass round it to lime.
        e.lightRange = 3 + radius * 4;
        e.lightColor = {0.4f, 0.6f, 1, 1.3f};
        // Spread 180 and no gravity replace the falling cone of Sparks, so the crackle jumps out
        // on all sides of the ball.
        auto& crackle = Emitter(ball, Sparks({0.9f, 0.97f, 1, 1}, {0.4f, 0.6f, 1, 0}), 0, 30);
        crackle.look.spread = 180;
        crackle.look.gravity = 0;
        return;
    }
    // The rise of 2.5 becomes a gravity of -2.5, so these flames lick upward, where the energy
    // ball's particles pass 0.
    auto& e = Emitter(ball, Ball({1, 0.65f, 0.15f, 0.95f}, {0.75f, 0.1f, 0, 0}, radius, 2.5f), 0, 70);
    e.look.additive = false;
    e.glowSize = radius * 3;
    e.glowColor = {1, 0.55f, 0.2f, 0.45f};
    e.lightRange = 4 + radius * 4;
    e.lightColor = {1, 0.5f, 0.15f, 2.4f};
    // A wisp of smoke behind the flames.
    auto& smoke = Emitter(ball, Dust({0.3f, 0.28f, 0.26f, 0.35f}, radius * 0.8f), 0, 12);
    smoke.look.spread = 180;
    smoke.look.gravity = -1.5f;
}

// The weak negative gravity and low drag keep the embers climbing in a narrow column; the emitter
// that throws them also holds the fire's light.
void EffectLooks::Campfire(GameObject& fire) {
    ParticleLook embers = Sparks({1, 0.8f, 0.3f, 1}, {0.9f, 0.25f, 0.05f, 0});
    embers.direction = {0, 1, 0};
    embers.spread = 25;
    embers.speed = {0.8f, 2};
    embers.gravity = -0.5f;
    embers.drag = 0.8f;
    embers.radius = 0.35f;
    embers.lifetime = {0.6f, 1.2f};
    embers.startSize = 0.09f;
    embers.endSize = 0.03f;
    embers.additive = false;
    auto& e = Emitter(fire, embers, 0, 14);
    e.lightRange = 5;
    e.lightColor = {1, 0.5f, 0.15f, 1.3f};
}

// Two emitters share the object: a single burst of 90 sparks, then a stream of motes limited to
// 2.5 seconds. The glow and light belong to the second.
void EffectLooks::LevelUp(GameObject& effect) {
    ParticleLook fountain = Sparks({1, 0.95f, 0.5f, 1}, {1, 0.55f, 0.1f, 0});
    fountain.direction = {0, 1, 0};
    fountain.spread = 35;
    fountain.speed = {4, 7.5f};
    fountain.gravity = 5;
    fountain.drag = 0.5f;
    fountain.lifetime = {0.9f, 1.5f};
    fountain.startSize = 0.22f;
    fountain.radius = 0.4f;
    fountain.stretch = 0.03f;
    fountain.additive = false;
    Emitter(effect, fountain, 90, 0);
    // Copied from the fountain, so colours, drag and stretch stay matched. The wider radius of 1.2
    // sets the motes round the character, and the negative gravity does the lifting since they
    // start almost at rest.
    ParticleLook rising = fountain;
    rising.spread = 180;
    rising.speed = {0.1f, 0.4f};
    rising.gravity = -1.6f;
    rising.radius = 1.2f;
    rising.lifetime = {1, 1.8f};
    rising.startSize = 0.12f;
    rising.endSize = 0.02f;
    auto& e = Emitter(effect, rising, 0, 45);
    e.duration = 2.5f;
    e.glowSize = 2.4f;
    e.glowColor = {1, 0.85f, 0.6f, 0.25f};
    e.lightRange = 4.5f;
    e.lightColor = {1, 0.8f, 0.4f, 1};
}

// One burst of 40 with a rate of 0: nothing follows it. Drag and end size stay as Sparks set them.
void EffectLooks::Found(GameObject& effect) {
    ParticleLook ring = Sparks({1, 1, 0.85f, 1}, {1, 0.8f, 0.3f, 0});
    ring.direction = {0, 1, 0};
    ring.spread = 90;  // out sideways and up
    ring.speed = {2, 4};
    ring.gravity = 1;
    ring.lifetime = {0.5f, 1};
    ring.startSize = 0.18f;
    ring.additive = false;
    Emitter(effect, ring, 40, 0);
}

// Opens with 6 motes and then adds 5 a second; no duration is set here.
void EffectLooks::Hearts(GameObject& effect) {
    ParticleLook h;
    h.lifetime = {1, 1.6f};
    h.speed = {0.3f, 0.8f};
    h.spread = 30;
    h.gravity = -0.6f;
    h.radius = 0.5f;
    h.startSize = 0.3f;
    h.endSize = 0.15f;
    h.startColor = {1, 0.35f, 0.55f, 0.9f};
    h.endColor = {1, 0.6f, 0.8f, 0};
    h.additive = false;
    Emitter(effect, h, 6, 5);
}

// No opening burst, only a slow stream, so the motes gather gradually once the point is dressed.
void EffectLooks::CheckPointGlow(GameObject& point) {
    ParticleLook m;
    m.lifetime = {1.5f, 2.5f};
    m.speed = {0.05f, 0.2f};
    m.radius = 0.7f;
    m.gravity = -0.7f;
    m.startSize = 0.17f;
    m.endSize = 0.05f;
    m.startColor = {1, 0.95f, 0.6f, 0.9f};
    m.endColor = {1, 0.8f, 0.3f, 0};
    m.additive = false;
    auto& e = Emitter(point, m, 0, 8);
    e.glowSize = 2.2f;
    e.glowColor = {1, 0.75f, 0.35f, 0.28f};
}

// Burst and rate are both 0, so feet that stand still raise nothing; moving leaves 2.5 puffs a
// metre, one every 0.4 metres. The direction leans back along -z, away from the way the feet face.
ParticleEmitter& EffectLooks::RunDust(GameObject& feet) {
    ParticleLook d = Dust({0.6f, 0.5f, 0.36f, 0.35f}, 0.25f);
    d.direction = {0, 1, -0.6f};
    d.spread = 40;
    auto& e = Emitter(feet, d, 0, 0);
    e.perMetre = 2.5f;
    return e;
}

// Moves `feet` itself, so a second call would shift it again. With `apart` 0.4, feet goes 0.2 to
// the left and the child sits 0.4 to the right of that, leaving 0.2 on either side.
ParticleEmitter& EffectLooks::Prints(GameObject& feet, float apart, float size) {
    ParticleLook print;
    print.flat = true;
    print.paw = true;
    // Barely moving: only so that each print lies along the way it was made.
    print.direction = {0, 0, 1};
    print.spread = 0;
    print.speed = {0.004f, 0.004f};
    print.lifetime = {3.5f, 4.5f};
    print.startSize = print.endSize = size;
    print.startColor = {0.22f, 0.17f, 0.1f, 0.6f};
    print.endColor = {0.22f, 0.17f, 0.1f, 0};
    print.additive = false;
    feet.transform().setLocalPosition(feet.transform().localPosition() + Vec3(-apart * 0.5f, 0, 0));
    auto& left = Emitter(feet, print, 0, 0);
    // A size of 0.15 gives 2 prints a metre and 0.3 gives 1. The size is a divisor, so it must not
    // be 0.
    left.perMetre = 0.3f / size;  // a longer stride for a bigger animal
    GameObject& other = feet.world().CreateObject("Right", &feet.transform());
    other.transform().setLocalPosition({apart, 0, size * 0.6f});
    // The rate is copied once: changing `perMetre` on the returned left emitter later does not
    // reach this one. The forward offset above staggers the two tracks.
    Emitter(other, print, 0, 0).perMetre = left.perMetre;
    return left;
}

// Spray and foam are separate emitters on the same body, and only the spray is returned. Each has
// a burst, a steady rate and a share per metre, so a moving swimmer throws up more than a still
// one.
ParticleEmitter& EffectLooks::Splash(GameObject& body) {
    ParticleLook spray = Sparks({1, 1, 1, 0.95f}, {0.85f, 0.95f, 1, 0});
    spray.direction = {0, 1, 0};
    spray.spread = 50;
    spray.speed = {1.5f, 3.5f};
    spray.gravity = 9;
    spray.drag = 0.5f;
    spray.lifetime = {0.3f, 0.6f};
    spray.radius = 0.4f;
    spray.startSize = 0.2f;
    spray.endSize = 0.12f;
    spray.stretch = 0.04f;
    spray.additive = false;
    auto& e = Emitter(body, spray, 24, 6);  // the plunge, then a little while swimming
    e.perMetre = 6;
    // Foam spreading flat on the surface round the body.
    ParticleLook foam = Dust({1, 1, 1, 0.6f}, 0.35f);
    foam.direction = {0, 1, 0};
    foam.spread = 90;
    foam.speed = {0.3f, 0.9f};
    foam.gravity = 0;
    foam.lifetime = {0.6f, 1};
    auto& ring = Emitter(body, foam, 10, 5);
    ring.perMetre = 3;
    return e;
}

// Gravity and drag come from Sparks, so the bits hop up and drop back. There is no burst: they
// flow for as long as the emitter runs.
ParticleEmitter& EffectLooks::Meal(GameObject& mouth) {
    ParticleLook bits = Sparks({0.7f, 0.12f, 0.1f, 1}, {0.45f, 0.1f, 0.08f, 0.6f});
    bits.direction = {0, 1, 0};
    bits.spread = 60;
    bits.speed = {1, 2.2f};
    bits.lifetime = {0.35f, 0.6f};
    bits.startSize = 0.13f;
    bits.endSize = 0.08f;
    bits.additive = false;
    return Emitter(mouth, bits, 0, 20);
}

// Returns the drops; the ripples are a second emitter on the same mouth, so changing the returned
// one leaves them as they are.
ParticleEmitter& EffectLooks::Drink(GameObject& mouth) {
    ParticleLook drops = Sparks({0.75f, 0.9f, 1, 0.85f}, {0.6f, 0.8f, 1, 0});
    drops.direction = {0, 1, 0};
    drops.spread = 45;
    drops.speed = {0.6f, 1.6f};
    drops.lifetime = {0.3f, 0.55f};
    drops.startSize = 0.11f;
    drops.endSize = 0.06f;
    drops.stretch = 0.04f;
    drops.additive = false;
    drops.speed = {1.2f, 2.4f};
    drops.radius = 0.15f;
    auto& e = Emitter(mouth, drops, 0, 18);
    // Rings of ripples spreading on the water round the lapping tongue.
    ParticleLook ripple = Dust({0.95f, 0.98f, 1, 0.55f}, 0.3f);
    ripple.direction = {0, 1, 0};
    ripple.spread = 90;
    // Wide enough to be seen round the drinker's head from the camera behind it.
    ripple.speed = {1, 1.8f};
    ripple.drag = 1;
    ripple.gravity = 0;
    ripple.lifetime = {0.8f, 1.3f};
    Emitter(mouth, ripple, 0, 12);
    return e;
}

}  // namespace aq
