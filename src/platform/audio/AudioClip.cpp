/*
 * Synthesises sounds in code and wraps them in a sample buffer that copies share. Each generator
 * sizes its buffer with SampleCount, fills it at kSampleRate and hands it to the constructor,
 * which moves it into a shared const vector. Tones, noise and sweeps pass through Envelope on the
 * way; silence has nothing to fade.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace aq {

namespace {
constexpr float kTwoPi = 6.28318530718f;

// Long enough for a music loop; a wild length would otherwise allocate gigabytes.
constexpr float kMaxSeconds = 120;

size_t SampleCount(float seconds, int rate) {
    // Written as a negated test so that NaN, which fails every comparison, also gives 0 samples.
    if (!(seconds > 0)) return 0;
    seconds = std::min(seconds, kMaxSeconds);
    // Rounds because a float length can fall just short: 0.7 s gives 15434.9997, which truncation
    // would turn into 15434 instead of 15435.
    return static_cast<size_t>(std::lround(static_cast<double>(seconds) * rate));
}

// A short fade at both ends so starts and stops do not click.
void Envelope(std::vector<float>& s, int rate) {
    // At 22050 Hz this is 110 samples, about 5 ms. The half-size cap keeps the two fades from
    // overlapping, and a clip of 0 or 1 samples gets no fade, so the division below never sees
    // zero.
    const size_t fade = std::min(s.size() / 2, static_cast<size_t>(rate / 200));
    for (size_t i = 0; i < fade; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(fade);
        s[i] *= g;
        s[s.size() - 1 - i] *= g;
    }
}
}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : name_(std::move(name)),
      sampleRate_(sampleRate > 0 ? sampleRate : kSampleRate),
      samples_(std::make_shared<const std::vector<float>>(std::move(samples))) {}

AudioClip AudioClip::Tone(std::string name, float frequency, float seconds, float amplitude) {
    std::vector<float> s(SampleCount(seconds, kSampleRate));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = amplitude * std::sin(kTwoPi * frequency * static_cast<float>(i) / kSampleRate);
    Envelope(s, kSampleRate);
    return AudioClip(std::move(name), std::move(s));
}

AudioClip AudioClip::Noise(std::string name, float seconds, float amplitude, float decay, unsigned seed) {
    std::vector<float> s(SampleCount(seconds, kSampleRate));
    // Xorshift can never leave zero, so a zero seed would give a constant signal.
    uint32_t x = seed ? seed : 1;
    for (size_t i = 0; i < s.size(); ++i) {
        // xorshift: cheap, and the same clip on every machine
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        const float white = static_cast<float>(x) / 4294967295.0f * 2.0f - 1.0f;
        const float t = static_cast<float>(i) / kSampleRate;
        s[i] = amplitude * white * (decay > 0 ? std::exp(-decay * t) : 1.0f);
    }
    Envelope(s, kSampleRate);
    return AudioClip(std::move(name), std::move(s));
}

AudioClip AudioClip::Sweep(std::string name, float fromFrequency, float toFrequency, float seconds,
                           float amplitude) {
    std::vector<float> s(SampleCount(seconds, kSampleRate));
    double phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = s.size() > 1 ? static_cast<float>(i) / static_cast<float>(s.size() - 1) : 0;
        const float f = fromFrequency + (toFrequency - fromFrequency) * t;
        s[i] = amplitude * static_cast<float>(std::sin(phase));
        // Phase is summed step by step because the frequency changes; multiplying the current
        // frequency by the elapsed time would bend the pitch wrongly.
        phase += kTwoPi * f / kSampleRate;
    }
    Envelope(s, kSampleRate);
    return AudioClip(std::move(name), std::move(s));
}

AudioClip AudioClip::Silence(std::string name, float seconds) {
    return AudioClip(std::move(name), std::vector<float>(SampleCount(seconds, kSampleRate), 0.0f));
}

float AudioClip::length() const {
    return static_cast<float>(sampleCount()) / static_cast<float>(sampleRate_);
}

// A default-made clip has no buffer, so it shares one static empty vector whose reference stays
// valid after the call.
const std::vector<float>& AudioClip::samples() const {
    static const std::vector<float> kNone;
    return samples_ ? *samples_ : kNone;
}

void AudioClip::Reflect(Fields<AudioClip>& r) {
    r.property(
        "name", [](const AudioClip& c) { return c.name(); }, nullptr);
    r.property(
        "length", [](const AudioClip& c) { return c.length(); }, nullptr);
}

}  // namespace aq
