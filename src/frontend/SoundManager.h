#pragma once

#include <string_view>

#include "core/StaticInstance.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace aq {

class AudioSource;

// Picks an impact sound by the name of what was hit and plays it once.
class SoundManager : public Behaviour, public StaticInstance<SoundManager> {
    AQ_CLASS(SoundManager, Behaviour)
  public:
    AudioClip MetalSound;
    AudioClip WoodSound;
    AudioClip GrassSound;
    AudioClip TreeSound;
    AudioClip BuildingHitSound;
    AudioClip CarHitSound;
    Ref<AudioSource> AS;
    bool IsPlaying = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void PlaySound(const std::string& name);
    // The clip a name picks: the first rule with a word the name contains; null for none.
    const AudioClip* ClipFor(std::string_view name) const;
};

}  // namespace aq
