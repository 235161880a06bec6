/*
 * Starts, stops and adjusts one component's voices on the world's audio backend. It tracks one
 * voice for its own clip and a list of one-shots with their volume scales. Starts go through
 * Playable and ReadyToPlay, while stops, queries and volume changes go through LiveSystem. Voice
 * ids mean something only while generation_ matches the system's, so an id from a replaced backend
 * is never sent to the new one.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioSystem.h"
#include "platform/engine/World.h"

namespace aq {

AQ_REGISTER(AudioSource) {
    r.field("clip", &AudioSource::clip);
    r.field("volume", &AudioSource::volume, &AudioSource::setVolume);
    r.field("loop", &AudioSource::loop);
    r.field("playOnAwake", &AudioSource::playOnAwake);
    r.field("mute", &AudioSource::mute, &AudioSource::setMute);
    r.property(
        "isPlaying", [](const AudioSource& s) { return s.isPlaying(); }, nullptr);
    r.method("Play", &AudioSource::Play);
    r.method("Stop", &AudioSource::Stop);
}

AudioSystem& AudioSource::system() const {
    return world().system<AudioSystem>();
}

void AudioSource::Forget() {
    voice_ = 0;
    shots_.clear();
}

float AudioSource::Heard(float scale) const {
    if (mute) return 0;
    // The product is clamped too: volume 0.8 with a scale of 1.5 is heard at 1, not 1.2.
    return std::clamp(volume * scale, 0.0f, 1.0f);
}

bool AudioSource::Playable() {
    if (isActiveAndEnabled()) return true;
    world().log.Write("AudioSource on " + name() + " is disabled: nothing played");
    return false;
}

// Voices started on a replaced backend are gone; forget them before starting new ones.
AudioSystem& AudioSource::ReadyToPlay() {
    AudioSystem& sys = system();
    if (generation_ != sys.generation()) {
        Forget();
        generation_ = sys.generation();
    }
    // Brings the master volume up to date before the voice starts, not at the end of the frame.
    sys.ApplyListener();
    return sys;
}

// The system that still holds this source's voices, or null when there is none.
AudioSystem* AudioSource::LiveSystem() const {
    auto* sys = world().findSystem<AudioSystem>();
    return sys && generation_ == sys->generation() ? sys : nullptr;
}

void AudioSource::Play() {
    if (!Playable()) return;
    AudioSystem& sys = ReadyToPlay();
    // Runs even when the clip is empty, so Play on a source without a clip silences the old voice
    // and leaves voice_ at 0.
    if (voice_) sys.backend().Stop(voice_);
    voice_ = clip ? sys.backend().Play(clip, Heard(), loop) : 0;
}

void AudioSource::PlayOneShot(const AudioClip& shot, float volumeScale) {
    if (!shot || !Playable()) return;
    AudioSystem& sys = ReadyToPlay();
    AudioBackend& b = sys.backend();
    // Finished one-shots are dropped only here, which keeps the list from growing with every shot.
    std::erase_if(shots_, [&](const auto& s) { return !b.IsPlaying(s.first); });
    if (int v = b.Play(shot, Heard(volumeScale), false)) shots_.emplace_back(v, volumeScale);
}

void AudioSource::Stop() {
    if (auto* sys = LiveSystem()) {
        if (voice_) sys->backend().Stop(voice_);
        for (const auto& s : shots_)
            sys->backend().Stop(s.first);
    }
    Forget();
}

bool AudioSource::isPlaying() const {
    auto* sys = LiveSystem();
    if (!sys) return false;
    const AudioBackend& b = sys->backend();
    if (voice_ && b.IsPlaying(voice_)) return true;
    return std::any_of(shots_.begin(), shots_.end(), [&](const auto& s) { return b.IsPlaying(s.first); });
}

void AudioSource::setVolume(float v) {
    volume = std::clamp(v, 0.0f, 1.0f);
    auto* sys = LiveSystem();
    if (!sys) return;
    if (voice_) sys->backend().SetVolume(voice_, Heard());
    for (const auto& s : shots_)
        sys->backend().SetVolume(s.first, Heard(s.second));
}

void AudioSource::setMute(bool m) {
    mute = m;
    // Resends the unchanged volume so that Heard applies the new mute state; muted voices keep
    // running silently.
    setVolume(volume);
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

}  // namespace aq
