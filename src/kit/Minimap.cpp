/*
 * Holds the map camera above the target in LateUpdate and paints the map in OnGUI: a background
 * square, a dot for each shown marker of this world in range, then the target's own dot. MapPoint
 * does the projection from screenPosition and screenSize. OnGUI may overwrite both from the panel,
 * so it does that before it places any marker.
 */
#include "kit/Minimap.h"

#include <algorithm>
#include <cmath>

#include "kit/MinimapMarker.h"
#include "platform/engine/World.h"
#include "platform/ui/GUI.h"
#include "platform/ui/UIRect.h"

namespace aq {

AQ_REGISTER(Minimap) {
    r.field("target", &Minimap::target);
    r.field("minimapCamera", &Minimap::minimapCamera);
    r.field("panel", &Minimap::panel);
    r.field("height", &Minimap::height);
    r.field("range", &Minimap::range);
    r.field("screenPosition", &Minimap::screenPosition);
    r.field("screenSize", &Minimap::screenSize);
    r.field("rotateWithTarget", &Minimap::rotateWithTarget);
    r.field("drawMap", &Minimap::drawMap);
    r.field("background", &Minimap::background);
    r.method("SetTarget", &Minimap::SetTarget);
    r.method("OnOffCamera", &Minimap::OnOffCamera);
    r.method("SetCameraActive", &Minimap::SetCameraActive);
}

void Minimap::OnOffCamera() {
    if (minimapCamera) minimapCamera->SetActive(!minimapCamera->activeSelf());
}

void Minimap::SetCameraActive(bool on) {
    if (minimapCamera) minimapCamera->SetActive(on);
}

void Minimap::LateUpdate() {
    if (!target || !minimapCamera) return;
    float heading = rotateWithTarget ? target->eulerAngles().y : 0.0f;
    // A pitch of 90 degrees looks straight down, and the yaw turns the picture with the target.
    minimapCamera->transform().SetPositionAndRotation(target->position() + Vec3(0, height, 0),
                                                      math::Euler(Vec3(90, heading, 0)));
}

bool Minimap::MapPoint(const Vec3& world, Vec2& out) const {
    // The range test also protects the divisions by range below.
    if (!target || range <= 0) return false;
    Vec3 d = world - target->position();
    float heading = rotateWithTarget ? target->eulerAngles().y * math::kDeg2Rad : 0.0f;
    // Into the map's frame: the target's forward points up the screen, its right to the right.
    float c = std::cos(heading), s = std::sin(heading);
    // With the target facing +x (heading 90) and a point 10 units along +x, c is 0 and s is 1, so
    // right is 0 and ahead is 10.
    float right = d.x * c - d.z * s;
    float ahead = d.x * s + d.z * c;
    // The limit is a square, not a circle: with range 60, a point 50 right and 50 ahead is kept
    // although it is about 71 units away.
    if (std::abs(right) > range || std::abs(ahead) > range) return false;
    float half = screenSize * 0.5f;
    // Screen y grows downwards, so ahead is subtracted. With size 220 and range 60, a point 30
    // right and 60 ahead lands 165 across and 0 down from the map's corner.
    out = screenPosition + Vec2(half + right / range * half, half - ahead / range * half);
    return true;
}

void Minimap::OnGUI() {
    if (!drawMap || !target) return;
    if (minimapCamera && !minimapCamera->activeInHierarchy()) return;  // switched off
    if (panel && !panel->activeInHierarchy()) return;                  // its screen is hidden
    // On an interface panel the map takes the panel's square, so there is one frame, not two;
    // its ground is opaque, so the scene does not show through it.
    if (const UIRect* rect = panel ? panel->GetComponent<UIRect>() : nullptr) {
        const Rect r = rect->ScreenRect();
        // The shorter side keeps the map square: a panel of 300 by 200 gives a map of 200.
        screenSize = std::min(r.width, r.height);
        screenPosition = {r.x, r.y};
    }
    GUI::DrawTexture(Rect{screenPosition.x, screenPosition.y, screenSize, screenSize}, "", background);
    World& w = world();
    for (const Ref<MinimapMarker>& ref : MinimapMarker::Live()) {
        MinimapMarker* m = ref.get();
        if (!m || &m->world() != &w || !m->IsShown()) continue;
        Vec2 p;
        if (!MapPoint(m->transform().position(), p)) continue;
        float s = m->size;
        GUI::DrawTexture(Rect{p.x - s * 0.5f, p.y - s * 0.5f, s, s}, "", m->color);
    }
    // The tracked character itself, at the centre.
    float c = screenSize * 0.5f;
    GUI::DrawTexture(Rect{screenPosition.x + c - 5, screenPosition.y + c - 5, 10, 10}, "", Color{1, 1, 1, 1});
}

}  // namespace aq
