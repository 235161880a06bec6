/*
 * Shake stores the object's pose, resets the intensity and the clock and starts the rattle; Update
 * then sets a randomly offset rotation each frame until the intensity or the time runs out. The
 * offsets are added to the stored rotation, not to the last frame's, so they do not build up.
 */
#include "frontend/ShakeObject.h"

#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace aq {

AQ_REGISTER(ShakeObject) {
    r.field("ShakeDuration", &ShakeObject::ShakeDuration);
    r.field("shake_decay", &ShakeObject::shake_decay);
    r.field("shake_intensity", &ShakeObject::shake_intensity);
    r.field("originPosition", &ShakeObject::originPosition);
    r.field("originRotation", &ShakeObject::originRotation);
    r.field("StartShake", &ShakeObject::StartShake);
    r.field("temp_shake_intensity", &ShakeObject::temp_shake_intensity);
    r.field("currentTime", &ShakeObject::currentTime);
    r.method("Shake", &ShakeObject::Shake);
}

void ShakeObject::Shake() {
    originPosition = transform().position();
    originRotation = transform().rotation();
    StartShake = true;
    temp_shake_intensity = shake_intensity;
    currentTime = 0;
}

void ShakeObject::Update() {
    // Whichever limit comes first ends the rattle. With the defaults the intensity lasts about 150
    // frames (0.3 / 0.002), which is 2.5 seconds at 60 frames a second, well before
    // ShakeDuration's 5.
    if (!StartShake || temp_shake_intensity <= 0 || currentTime >= ShakeDuration) return;
    const float t = temp_shake_intensity;
    Random& rnd = random();
    const float r1 = rnd.RangeFloat(-t, t), r2 = rnd.RangeFloat(-t, t), r3 = rnd.RangeFloat(-t, t),
                r4 = rnd.RangeFloat(-t, t);
    // Left unnormalised on purpose: the rattle is the raw sum.
    Quat q = originRotation;
    q.x += 0.1f * r1;
    q.y += 0.1f * r2;
    q.z += 0.1f * r3;
    q.w += 0.1f * r4;
    transform().setRotation(q);
    temp_shake_intensity -= shake_decay;
    currentTime += time().deltaTime;
}

}  // namespace aq
