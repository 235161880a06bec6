#pragma once

#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace aq {

// A backend with no device: voices play in virtual time (a clip ends after its length of real
// frame time; a looping one never ends) and every start is recorded, so tests and headless runs
// can check what would have been heard.
class SilentAudioBackend : public AudioBackend {
  public:
    struct Played {
        std::string clip;
        float volume;        // the voice's own volume
        float masterVolume;  // the listener's volume when it started
        bool loop;
        int voice;
    };

    int Play(const AudioClip& clip, float volume, bool loop) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;
    void SetVolume(int voice, float volume) override;
    void SetMasterVolume(float volume) override;
    void Update(float unscaledDt) override;

    const std::vector<Played>& played() const { return played_; }
    void ClearLog() { played_.clear(); }
    float masterVolume() const { return master_; }
    int playingCount() const { return static_cast<int>(voices_.size()); }
    // The volume a voice is heard at (its own times the master), 0 when it does not play.
    float HeardVolume(int voice) const;
    // How many times a clip of this name was started.
    int CountPlayed(const std::string& clip) const;

  private:
    struct Voice {
        int id;
        float remaining;
        float volume;
        bool loop;
    };
    std::vector<Played> played_;
    std::vector<Voice> voices_;
    float master_ = 1.0f;
    int nextId_ = 1;
};

}  // namespace aq
