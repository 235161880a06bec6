#include "platform/audio/AudioListener.h"

#include <cmath>

#include "platform/engine/SharedState.h"

namespace aq {

namespace {
// Shared with every copy of the class, and back to its first value in each new world.
[[maybe_unused]] const bool kSharedStateReset = SharedState::Register([] { AudioListener::setVolume(1.0f); });
}  // namespace

AQ_REGISTER(AudioListener) {
    r.property(
        "volume", [](const AudioListener&) { return AudioListener::volume(); },
        [](AudioListener&, float v) { AudioListener::setVolume(v); });
}

void AudioListener::setVolume(float v) {
    volume_ = std::isnan(v) ? 0.0f : (v < 0 ? 0.0f : (v > 1 ? 1.0f : v));
}

}  // namespace aq
