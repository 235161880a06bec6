/*
 * Works out how many screen pixels one canvas unit covers and, from that, the canvas's size in its
 * own units. The canvas registers with the UISystem while enabled. Sizes of zero or below fall
 * back to a scale of 1, so CanvasSize does not divide by zero for them.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/UISystem.h"

namespace aq {

AQ_REGISTER(Canvas) {
    r.field("renderMode", &Canvas::renderMode);
    r.field("scaleMode", &Canvas::scaleMode);
    r.field("referenceResolution", &Canvas::referenceResolution);
    r.field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    r.field("screenMatchMode", &Canvas::screenMatchMode);
    r.field("scaleFactor", &Canvas::scaleFactor);
    r.field("sortingOrder", &Canvas::sortingOrder);
    r.field("worldScale", &Canvas::worldScale);
}

float Canvas::ScaleFor(Vec2 screen) const {
    // A reference side of zero or below cannot give a ratio, so it is handled like
    // ConstantPixelSize; a scaleFactor that is not positive counts as 1.
    if (scaleMode == CanvasScaleMode::ConstantPixelSize || referenceResolution.x <= 0 ||
        referenceResolution.y <= 0)
        return scaleFactor > 0 ? scaleFactor : 1.0f;
    if (screenMatchMode == CanvasScreenMatch::Expand) return ExpandScale(screen, referenceResolution);
    return ReferenceScale(screen, referenceResolution, matchWidthOrHeight);
}

float Canvas::ExpandScale(Vec2 screen, Vec2 reference) {
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1.0f;
    // On a 1920x540 screen with a 1920x1080 reference the ratios are 1 and 0.5, giving 0.5; the
    // canvas is then 3840x1080 units.
    return std::min(screen.x / reference.x, screen.y / reference.y);
}

float Canvas::ReferenceScale(Vec2 screen, Vec2 reference, float match) {
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1.0f;
    const float m = math::Clamp01(match);
    const float logW = std::log2(screen.x / reference.x);
    const float logH = std::log2(screen.y / reference.y);
    // Blending logarithms makes doubling and halving cancel out: ratios 2 and 0.5 at match 0.5
    // give logs 1 and -1, so the scale is 1, where a plain average would give 1.25.
    return std::exp2(logW + (logH - logW) * m);
}

Vec2 Canvas::CanvasSize(Vec2 screen) const {
    const float s = ScaleFor(screen);
    return {screen.x / s, screen.y / s};
}

bool Canvas::isRoot() const {
    // Starts at the parent, as the canvas would otherwise find itself.
    for (Transform* p = transform().parent(); p; p = p->parent())
        if (p->gameObject().GetComponent<Canvas>()) return false;
    return true;
}

void Canvas::OnEnable() {
    world().system<UISystem>().Register(*this);
}

void Canvas::OnDisable() {
    // The UISystem may not exist at this point, and then there is nothing to unregister from.
    if (auto* ui = world().findSystem<UISystem>()) ui->Unregister(*this);
}

}  // namespace aq
