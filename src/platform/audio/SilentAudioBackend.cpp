#include "platform/audio/SilentAudioBackend.h"

#include <algorithm>

namespace aq {

int SilentAudioBackend::Play(const AudioClip& clip, float volume, bool loop) {
    if (!clip) return 0;
    const int id = nextId_++;
    voices_.push_back(Voice{id, clip.length(), volume, loop});
    played_.push_back(Played{clip.name(), volume, master_, loop, id});
    return id;
}

void SilentAudioBackend::Stop(int voice) {
    std::erase_if(voices_, [&](const Voice& v) { return v.id == voice; });
}

bool SilentAudioBackend::IsPlaying(int voice) const {
    return voice != 0 &&
           std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == voice; });
}

void SilentAudioBackend::SetVolume(int voice, float volume) {
    for (Voice& v : voices_)
        if (v.id == voice) v.volume = volume;
}

void SilentAudioBackend::SetMasterVolume(float volume) {
    master_ = volume;
}

void SilentAudioBackend::Update(float dt) {
    for (Voice& v : voices_)
        if (!v.loop) v.remaining -= dt;
    std::erase_if(voices_, [](const Voice& v) { return !v.loop && v.remaining <= 0; });
}

float SilentAudioBackend::HeardVolume(int voice) const {
    for (const Voice& v : voices_)
        if (v.id == voice) return v.volume * master_;
    return 0;
}

int SilentAudioBackend::CountPlayed(const std::string& clip) const {
    return static_cast<int>(
        std::count_if(played_.begin(), played_.end(), [&](const Played& p) { return p.clip == clip; }));
}

}  // namespace aq
