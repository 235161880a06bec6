#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Reflection.h"

namespace aq {

// The ears of the scene. Its volume is global (one for every scene, as the settings screen sets
// it; back to 1 in a new world), 0..1, and scales every sound.
class AudioListener : public Behaviour {
    AQ_CLASS(AudioListener, Behaviour)
  public:
    static float volume() { return volume_; }
    // Clamped to 0..1; NaN reads as 0.
    static void setVolume(float v);

  private:
    static inline float volume_ = 1.0f;
};

}  // namespace aq
