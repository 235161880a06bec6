#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Reflection.h"

namespace aq {

// A sound: mono float samples in -1..1 at `sampleRate`, synthesised in code (no audio files).
// Copies share the samples. A default-made clip is empty and reads as "not set". Synthesised
// clips are at most 2 minutes long.
class AudioClip {
  public:
    static constexpr int kSampleRate = 22050;

    AudioClip() = default;
    AudioClip(std::string name, std::vector<float> samples, int sampleRate = kSampleRate);

    // A sine tone, faded in and out over a few milliseconds so it does not click.
    static AudioClip Tone(std::string name, float frequency, float seconds, float amplitude = 0.5f);
    // White noise from a fixed seed (the same clip every run), with a decay when `decay` > 0
    // (per second; a knock or a hit).
    static AudioClip Noise(std::string name, float seconds, float amplitude = 0.5f, float decay = 0,
                           unsigned seed = 1);
    // A tone gliding from one frequency to another.
    static AudioClip Sweep(std::string name, float fromFrequency, float toFrequency, float seconds,
                           float amplitude = 0.5f);
    static AudioClip Silence(std::string name, float seconds);

    const std::string& name() const { return name_; }
    float length() const;
    int sampleRate() const { return sampleRate_; }
    int channels() const { return 1; }
    const std::vector<float>& samples() const;
    size_t sampleCount() const { return samples_ ? samples_->size() : 0; }
    explicit operator bool() const { return samples_ && !samples_->empty(); }
    bool operator==(const AudioClip& o) const { return samples_ == o.samples_ && name_ == o.name_; }

    static void Reflect(Fields<AudioClip>& r);

  private:
    std::string name_;
    int sampleRate_ = kSampleRate;
    std::shared_ptr<const std::vector<float>> samples_;
};

}  // namespace aq
