#pragma once

#include "platform/engine/ParticleLook.h"

namespace aq {

class GameObject;
class ParticleEmitter;

// The game's particle effects: the named bursts of hits (registered once for the program) and
// the emitters that content puts on objects.
class EffectLooks {
  public:
    // Names BulletDamage and others burst by.
    static constexpr const char* kHit = "HitSparks";
    static constexpr const char* kFireHit = "FireHit";
    static constexpr const char* kEnergyHit = "EnergyHit";

    // Registers the named bursts; safe to call again.
    static void Register();

    // A burning trail and a light round a fire ball; a crackling blue one round an energy ball.
    // Sized by the radius the ball is drawn with.
    static void MagicTrail(GameObject& ball, bool energy, float radius);
    // Embers rising from burning wood, and the fire's flickering light.
    static void Campfire(GameObject& fire);
    // Gold sparks thrown up round the character, rising motes and a warm light.
    static void LevelUp(GameObject& effect);
    // A ring of white-gold sparkles: something was found.
    static void Found(GameObject& effect);
    // Pink motes drifting up: a rescue, a reunion.
    static void Hearts(GameObject& effect);
    // Motes rising slowly over a check point, and its soft glow.
    static void CheckPointGlow(GameObject& point);
    // Puffs kicked up behind running feet.
    static ParticleEmitter& RunDust(GameObject& feet);
    // Paw prints left and right of `feet`, `apart` metres between them, fading after a while.
    // Returns the left one; the right one is on a child of it.
    static ParticleEmitter& Prints(GameObject& feet, float apart, float size);
    // Spray and foam round a swimmer.
    static ParticleEmitter& Splash(GameObject& body);
    // Bits of a meal flying from the mouth.
    static ParticleEmitter& Meal(GameObject& mouth);
    // Drops and ripples at the mouth of a drinker.
    static ParticleEmitter& Drink(GameObject& mouth);
};

}  // namespace aq
