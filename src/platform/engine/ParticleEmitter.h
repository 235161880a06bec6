#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/ParticleLook.h"

namespace aq {

class ParticleField;

// Sends particles into its world's ParticleField: `burst` of them each time it is switched on
// (or told to Play), then `rate` a second and `perMetre` for each metre it moves, while on and
// for `duration` seconds (0: as long as it is on). Particles leave along `look.direction` turned
// by the object. `glowSize` > 0 draws a soft light on the emitter while it is on; `lightRange`
// > 0 also lights what stands within that many metres of it (`lightColor`, times its alpha).
// Render-only like Visual: the game never reads it back, and nothing moves where nothing draws.
class ParticleEmitter : public Behaviour {
    AQ_CLASS(ParticleEmitter, Behaviour)
  public:
    ParticleLook look;
    int burst = 0;
    float rate = 0;
    float perMetre = 0;
    float duration = 0;
    float glowSize = 0;
    Color glowColor{1, 0.8f, 0.4f, 0.6f};
    float lightRange = 0;
    Color lightColor{1, 0.6f, 0.25f, 1};

    void OnEnable() override;
    void OnDisable() override;

    // The burst again, and the duration from now.
    void Play();
    // No more particles until the next Play; those out already live on.
    void Stop();
    bool emitting() const { return emitting_; }

  private:
    friend class ParticleField;
    bool emitting_ = false;
    bool burstDue_ = false;
    bool placed_ = false;  // lastPosition_ holds where it was the step before
    float owed_ = 0;       // particles due but not yet sent (fractions carry over)
    float running_ = 0;    // seconds since Play
    Vec3 lastPosition_{0, 0, 0};
};

}  // namespace aq
