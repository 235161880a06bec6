/*
 * Simulates playback by counting down each voice's remaining seconds. Play adds a voice and a log
 * entry, Update ages the voices that do not loop and removes those that have run out, and the
 * queries search the same list. A voice exists only while it plays, so a stopped or finished id
 * simply matches nothing.
 */
#include "platform/audio/SilentAudioBackend.h"

#include <algorithm>

namespace aq {

int SilentAudioBackend::Play(const AudioClip& clip, float volume, bool loop) {
    if (!clip || voices_.size() >= kChannels) return 0;
    const int id = nextId_;
    nextId_ = nextId_ == INT32_MAX ? 1 : nextId_ + 1;  // never 0, never overflows
    voices_.push_back(Voice{id, clip.length(), volume, loop});
    // Drops the older 2048 entries in one go, so the cost of shifting the log is paid once per
    // 2048 starts rather than on every start.
    if (played_.size() >= kKeep) played_.erase(played_.begin(), played_.begin() + kKeep / 2);
    played_.push_back(Played{clip.name(), volume, master_, loop, id});
    ++total_;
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
