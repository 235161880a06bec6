#pragma once

#include "platform/audio/AudioClip.h"

namespace aq {

// Where sound goes: a sound device (the window's mixer) or nowhere (the silent backend).
// Voices are small positive ids; 0 means "nothing is playing". All calls come from the game
// thread. An id that has finished or never existed is simply not playing.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    // Starts the clip's samples on a free channel; 0 when it cannot (every channel busy, empty clip).
    virtual int Play(const AudioClip& clip, float volume, bool loop) = 0;
    virtual void Stop(int voice) = 0;
    virtual bool IsPlaying(int voice) const = 0;
    // Volume of one voice, 0..1 (before the master volume).
    virtual void SetVolume(int voice, float volume) = 0;
    // The listener's volume, 0..1, applied on top of every voice.
    virtual void SetMasterVolume(float volume) = 0;
    // Once per frame with the real (unscaled) frame time: a backend without a device moves its
    // clock here.
    virtual void Update(float /*unscaledDt*/) {}
};

}  // namespace aq
