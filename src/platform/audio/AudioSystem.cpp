/*
 * Owns the backend, falling back to the silent one, and passes it the listener's volume before
 * advancing its clock each frame.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/engine/World.h"

namespace aq {

AudioSystem::AudioSystem(World& world) : world_(world), backend_(std::make_unique<SilentAudioBackend>()) {}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    backend_ = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
    ++generation_;
    // Lies outside the listener's 0..1 range, so ApplyListener is sure to send the volume to the
    // new backend.
    appliedVolume_ = -1;
    ApplyListener();
}

void AudioSystem::ApplyListener() {
    const float v = AudioListener::volume();
    if (v == appliedVolume_) return;
    appliedVolume_ = v;
    backend_->SetMasterVolume(v);
}

void AudioSystem::EndOfFrame() {
    ApplyListener();
    backend_->Update(world_.time.unscaledDeltaTime);
}

}  // namespace aq
