#include "platform/audio/AudioListener.h"

#include <cmath>

namespace aq {

AQ_REGISTER(AudioListener) {
    r.property(
        "volume", [](const AudioListener&) { return AudioListener::volume(); },
        [](AudioListener&, float v) { AudioListener::setVolume(v); });
}

void AudioListener::setVolume(float v) {
    volume_ = std::isnan(v) ? 0.0f : (v < 0 ? 0.0f : (v > 1 ? 1.0f : v));
}

}  // namespace aq
