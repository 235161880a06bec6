#pragma once

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Reflection.h"

namespace aq {

class AudioSystem;

// Plays a clip into the world's AudioSystem. `Play` restarts the source's own clip; `PlayOneShot`
// adds a clip over whatever plays without disturbing it. Disabling or removing the source stops
// everything it plays, and a disabled or hidden source plays nothing (with a developer-log line).
class AudioSource : public Behaviour {
    AQ_CLASS(AudioSource, Behaviour)
  public:
    AudioClip clip;
    float volume = 1.0f;  // 0..1
    bool loop = false;
    bool playOnAwake = true;
    bool mute = false;

    void Play();
    void PlayOneShot(const AudioClip& shot, float volumeScale = 1.0f);
    // Stops the clip and every one-shot.
    void Stop();
    // The source's clip or a one-shot is sounding.
    bool isPlaying() const;
    void setVolume(float v);
    void setMute(bool m);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    float Heard(float scale = 1.0f) const;
    AudioSystem& system() const;
    void Forget();
    bool Playable();
    AudioSystem& ReadyToPlay();
    AudioSystem* LiveSystem() const;
    int voice_ = 0;
    std::vector<std::pair<int, float>> shots_;  // voice and its volume scale
    int generation_ = 0;
};

}  // namespace aq
