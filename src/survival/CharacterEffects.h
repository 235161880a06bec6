#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace aq {

class GamePlay;
class ParticleEmitter;

// Switches a character's effects with what it does: prints on the ground where it walks, dust
// while it runs on land, splashes while
// it swims or wades, bits of the meal while it eats and drops while it drinks. Reads the game, never
// changes it; does nothing while no one watches the particles.
class CharacterEffects : public Behaviour {
    AQ_CLASS(CharacterEffects, Behaviour)
  public:
    Ref<ParticleEmitter> dust;
    Ref<ParticleEmitter> prints;
    Ref<ParticleEmitter> splash;
    Ref<ParticleEmitter> meal;
    Ref<ParticleEmitter> drink;
    Ref<GamePlay> game;      // whose meal and drink buttons tell what the character does
    float runSpeed = 2.5f;   // metres a second, over the ground, from which feet kick up dust
    float walkSpeed = 0.5f;  // and from which they leave prints

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    bool swimming() const { return inWater_ > 0; }

  private:
    static void Set(const Ref<ParticleEmitter>& e, bool on);
    Vec3 last_{0, 0, 0};
    int inWater_ = 0;  // water volumes the character is inside
};

}  // namespace aq
