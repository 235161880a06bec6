#include "kit/FloatingNumber.h"

#include "platform/engine/World.h"
#if __has_include("platform/ui/GUI.h") && __has_include("platform/engine/Camera.h")
#define AQ_KIT_HAS_GUI 1
#include "platform/engine/Camera.h"
#include "platform/ui/GUI.h"
#endif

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

void FloatingNumber::SetText(std::string t) { text = std::move(t); }

void FloatingNumber::Start() {
    transform().setPosition(transform().position() + Vec3(0, height, 0));
    world().Destroy(&gameObject(), duration);
}

void FloatingNumber::Update() {
    age += time().deltaTime;
    transform().setPosition(transform().position() + Vec3(0, riseSpeed * time().deltaTime, 0));
}

void FloatingNumber::OnGUI() {
#ifdef AQ_KIT_HAS_GUI
    Camera* cam = Camera::main(world());
    if (!cam) return;
    Vec3 p = cam->WorldToScreenPoint(transform().position());
    if (p.z <= 0) return;
    Color c = color;
    c.a *= 1.0f - math::Clamp01(age / (duration > 0 ? duration : 1));
    GUI::Label(Rect{p.x - 100, p.y - fontSize * 0.5f, 200, static_cast<float>(fontSize)}, text, fontSize, c);
#endif
}

}  // namespace aq
