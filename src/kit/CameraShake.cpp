/*
 * Shake starts a countdown, and LateUpdate turns the time left into a fresh random offset each
 * frame. The offset is left for a FollowCamera on the same object to use, or applied to the
 * transform here when there is none.
 */
#include "kit/CameraShake.h"

#include "kit/FollowCamera.h"
#include "platform/engine/World.h"

namespace aq {

AQ_REGISTER(CameraShake) {
    r.field("shakeDuration", &CameraShake::shakeDuration);
    r.field("shakeAmount", &CameraShake::shakeAmount);
    r.field("remaining", &CameraShake::remaining);
    r.field("offset", &CameraShake::offset);
    r.method("Shake", &CameraShake::Shake);
}

void CameraShake::Shake() {
    // A call during a running shake restarts the countdown instead of adding to it.
    remaining = shakeDuration;
}

void CameraShake::LateUpdate() {
    bool followed = GetComponent<FollowCamera>() != nullptr;
    // Without a follow camera the shake moves the object itself: undo last frame's push first.
    if (!followed && applied_ != Vec3(0, 0, 0)) transform().setPosition(transform().position() - applied_);
    applied_ = Vec3(0, 0, 0);
    if (remaining <= 0) {
        offset = Vec3(0, 0, 0);
        return;
    }
    remaining -= time().deltaTime;
    // The strength fades linearly: with the default 0.3 seconds and 0.15 amount, 0.15 seconds left
    // gives 0.075. The fallback of 1 avoids dividing by a zero duration.
    float strength = shakeAmount * math::Clamp01(remaining / (shakeDuration > 0 ? shakeDuration : 1));
    Random& rng = random();
    offset = Vec3(rng.RangeFloat(-1, 1), rng.RangeFloat(-1, 1), rng.RangeFloat(-1, 1)) * strength;
    if (!followed) {
        transform().setPosition(transform().position() + offset);
        applied_ = offset;
    }
}

}  // namespace aq
