#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"

struct Mix_Chunk;

namespace aq {

// Sound through SDL_mixer: each clip is converted once to the device's format and played on a
// mixer channel. Voice ids count up and are never reused, so stopping a sound that has already
// ended never cuts off a newer one on the same channel. Open fails (and the game keeps the
// silent backend) when there is no sound device.
class MixerAudioBackend : public AudioBackend {
  public:
    static constexpr int kChannels = 32;

    ~MixerAudioBackend() override;
    // Opens the default device; false with the reason when there is none.
    bool Open(std::string* error);
    // A ready backend, or null (with the reason) when no device opens.
    static std::unique_ptr<MixerAudioBackend> Create(std::string* error);

    int Play(const AudioClip& clip, float volume, bool loop) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;
    void SetVolume(int voice, float volume) override;
    void SetMasterVolume(float volume) override;

    float masterVolume() const { return master_; }
    // What the mixer plays a voice at, 0..128 (its volume times the master); -1 when it is not playing.
    int mixerVolume(int voice) const;
    int frequency() const { return frequency_; }
    size_t cachedClips() const { return clips_.size(); }

  private:
    struct Converted {
        AudioClip clip;  // holds the samples alive so the key below stays unique
        std::vector<uint8_t> bytes;
        Mix_Chunk* chunk = nullptr;
    };
    int ChannelOf(int voice) const;
    Mix_Chunk* ChunkFor(const AudioClip& clip);
    void ApplyVolume(int channel);

    bool open_ = false;
    int frequency_ = 0;
    unsigned short format_ = 0;
    int deviceChannels_ = 0;
    float master_ = 1;
    int nextVoice_ = 1;
    std::vector<int> voiceOn_ = std::vector<int>(kChannels, 0);
    std::vector<float> volumeOn_ = std::vector<float>(kChannels, 1.0f);
    std::vector<std::unique_ptr<Converted>> clips_;
};

}  // namespace aq
