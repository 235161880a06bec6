#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace aq {

class AudioSource;
class World;

// A scene's interface sounds: every button a player presses clicks. When the scene opens it also
// applies the saved sound switch, so a scene started with sound off stays silent.
class InterfaceSounds : public Behaviour {
    AQ_CLASS(InterfaceSounds, Behaviour)
  public:
    AudioClip clickClip;
    float volume = 0.6f;
    Ref<AudioSource> source;

    // The object with its source and the bank's click; one line in a scene builder.
    static InterfaceSounds& AddTo(World& world);

    void Awake() override;
    void OnDestroy() override;
    void Clicked();
};

}  // namespace aq
