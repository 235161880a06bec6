#pragma once

#include <cstdint>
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

    // Like a mixer, a fixed number of channels: a start with every channel busy fails (0).
    static constexpr size_t kChannels = 64;
    // The most recent starts, oldest first; a long headless run keeps only the last kKeep.
    static constexpr size_t kKeep = 4096;
    const std::vector<Played>& played() const { return played_; }
    // Every start since the backend was made (or the log cleared).
    int64_t totalPlayed() const { return total_; }
    void ClearLog() {
        played_.clear();
        total_ = 0;
    }
    float masterVolume() const { return master_; }
    int playingCount() const { return static_cast<int>(voices_.size()); }
    // The volume a voice is heard at (its own times the master), 0 when it does not play.
    float HeardVolume(int voice) const;
    // How many of the kept starts were of this clip.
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
    int64_t total_ = 0;
};

}  // namespace aq
