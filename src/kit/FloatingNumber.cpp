#include "kit/FloatingNumber.h"

#include "platform/engine/Camera.h"
#include "platform/engine/World.h"
#include "platform/ui/GUI.h"

namespace aq {

AQ_REGISTER(FloatingNumber) {
    r.field("text", &FloatingNumber::text);
    r.field("color", &FloatingNumber::color);
    r.field("duration", &FloatingNumber::duration);
    r.field("riseSpeed", &FloatingNumber::riseSpeed);
    r.field("height", &FloatingNumber::height);
    r.field("fontSize", &FloatingNumber::fontSize);
    r.field("age", &FloatingNumber::age);
    r.method("SetText", &FloatingNumber::SetText);
}

void FloatingNumber::SetText(std::string t) {
    text = std::move(t);
}

void FloatingNumber::Awake() {
    age = 0;  // a reused number rises and fades again from the start
}

void FloatingNumber::Start() {
    transform().setPosition(transform().position() + Vec3(0, height, 0));
    world().Destroy(&gameObject(), duration);
}

void FloatingNumber::Update() {
    float dt = time().deltaTime;
    age += dt;
    transform().setPosition(transform().position() + Vec3(0, riseSpeed * dt, 0));
}

void FloatingNumber::OnGUI() {
    Camera* cam = Camera::main(world());
    if (!cam || text.empty()) return;
    Vec3 p = cam->WorldToScreenPoint(transform().position());
    if (p.z <= 0) return;  // behind the camera
    Color c = color;
    c.a *= 1.0f - math::Clamp01(duration > 0 ? age / duration : 1.0f);  // fades out as it rises
    // Centred on the point over the one it belongs to, not starting there.
    GUIStyle style;
    style.fontSize = fontSize;
    style.textColor = c;
    style.alignment = TextAnchor::MiddleCenter;
    float size = static_cast<float>(fontSize);
    GUI::Label(Rect{p.x - 100, p.y - size * 0.5f, 200, size}, text, style);
}

}  // namespace aq
