#include "quest/TargetGuide.h"

#include <algorithm>
#include <cmath>

#include "core/Widgets.h"
#include "kit/MinimapMarker.h"
#include "platform/engine/Camera.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GUI.h"
#include "quest/QuestManager.h"
#include "status/StatusC.h"

namespace aq {

AQ_REGISTER(TargetGuide) {
    r.field("edgeMargin", &TargetGuide::edgeMargin);
    r.field("arrowSize", &TargetGuide::arrowSize);
    r.field("arrowColor", &TargetGuide::arrowColor);
    r.field("huntedColor", &TargetGuide::huntedColor);
    r.field("huntedSize", &TargetGuide::huntedSize);
    r.field("otherColor", &TargetGuide::otherColor);
    r.field("otherSize", &TargetGuide::otherSize);
    r.property(
        "arrowShown", [](const TargetGuide& g) { return g.arrow.shown; }, nullptr);
    r.property(
        "arrowGlyph", [](const TargetGuide& g) { return g.arrow.glyph; }, nullptr);
}

namespace {

bool Under(const GameObject& o, const GameObject& root) {
    for (const Transform* t = &o.transform(); t; t = t->parent())
        if (&t->gameObject() == &root) return true;
    return false;
}

bool Alive(const GameObject& o) {
    const StatusC* s = o.GetComponent<StatusC>();
    return s && !s->dead && s->isActiveAndEnabled();
}

}  // namespace

bool TargetGuide::Hunted(const QuestManager& q, const GameObject& o) {
    const QuestReqs* row = q.currentRow();
    if (!row || !q.rowActive() || !o.CompareTag("Enemy") || !Alive(o)) return false;
    // The row's own animals (the hares to catch) and, in a hunting row, every kind its kills count.
    if (row->Quest && Under(o, *row->Quest)) return true;
    return row->EnemyKillInLevel > 0 && q.enemyDead < row->EnemyKillInLevel &&
           StatusC::PassesKillFilter(q.currentQuest, o.name);
}

std::vector<GameObject*> TargetGuide::Targets(const QuestManager& q) const {
    std::vector<GameObject*> out;
    Targets(q, out);
    return out;
}

void TargetGuide::Targets(const QuestManager& q, std::vector<GameObject*>& out) const {
    out.clear();
    const QuestReqs* row = q.currentRow();
    if (!row || !q.rowActive() || q.isCompleted || q.PlayHeld() || !Widgets::Shown(q.GameBtns)) return;
    World& w = world();
    if (row->Quest && q.checkPoints < row->CheckPointsInLevel) {
        w.FindGameObjectsWithTag("CheckPoint", tagged_);
        for (GameObject* p : tagged_)
            if (Under(*p, *row->Quest)) out.push_back(p);
    }
    w.FindGameObjectsWithTag("Enemy", tagged_);
    for (GameObject* e : tagged_)
        if (Hunted(q, *e)) out.push_back(e);
}

float TargetGuide::ArrowScale(Vec2 screen) {
    return std::max(0.6f, Canvas::ExpandScale(screen));
}

Rect TargetGuide::Box(Vec2 at, float size) {
    return {at.x - size * 0.6f, at.y - size * 0.6f, size * 1.2f, size * 1.2f + size * 0.4f};
}

Rect TargetGuide::FreeArea(Vec2 screen, int arrowSize) {
    // Reference units: the player's overlay and the minimap on the left, the score and the target
    // panel on top, the play buttons from x 1270 on the right, the meal buttons and the key hints below.
    constexpr float kLeft = 500, kTop = 200, kRight = 1260, kBottom = 830;
    const float s = Canvas::ExpandScale(screen), size = static_cast<float>(arrowSize) * ArrowScale(screen);
    const Rect box = Box({0, 0}, size);
    const float x0 = kLeft * s - box.x, x1 = screen.x - (1920 - kRight) * s - box.xMax();
    const float y0 = kTop * s - box.y, y1 = screen.y - (1080 - kBottom) * s - box.yMax();
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

TargetGuide::Arrow TargetGuide::ArrowFor(const Camera& cam, const Vec3& target, float margin,
                                         const Rect& area) {
    Arrow a;
    const Transform& t = cam.transform();
    const Vec3 d = target - t.position();
    const float right = glm::dot(d, t.right()), up = glm::dot(d, t.up()), ahead = glm::dot(d, t.forward());
    const float w = static_cast<float>(cam.pixelWidth), h = static_cast<float>(cam.pixelHeight);
    const Vec2 centre{w * 0.5f, h * 0.5f};
    Vec2 dir;
    if (ahead > cam.nearClipPlane) {
        const Vec3 s = cam.WorldToScreenPoint(target);
        if (s.x >= margin && s.x <= w - margin && s.y >= margin && s.y <= h - margin) return a;
        dir = Vec2(s.x, s.y) - centre;
    } else {
        // Behind the camera: the side it lies on, or straight down (turn round) when it is right behind.
        dir = Vec2(right, -up);
        if (glm::length(dir) < 1e-3f) dir = {0, 1};
        if (dir.y < 0 && std::abs(dir.x) < -dir.y) dir.y = -dir.y;  // never "ahead" for a point behind
    }
    if (glm::length(dir) < 1e-4f) return a;
    // Out from the centre along the direction until the frame.
    const Rect frame =
        area.width > 0 && area.height > 0 ? area : Rect{margin, margin, w - 2 * margin, h - 2 * margin};
    const auto reach = [](float from, float d, float lo, float hi) {
        if (d > 1e-6f) return std::max(0.0f, (hi - from) / d);
        if (d < -1e-6f) return std::max(0.0f, (lo - from) / d);
        return 1e9f;
    };
    const float along = std::min(reach(centre.x, dir.x, frame.x, frame.xMax()),
                                 reach(centre.y, dir.y, frame.y, frame.yMax()));
    a.shown = true;
    a.at = centre + dir * along;
    a.at = {std::clamp(a.at.x, frame.x, frame.xMax()), std::clamp(a.at.y, frame.y, frame.yMax())};
    a.glyph = Glyph(dir);
    a.distance = glm::length(Vec3(d.x, 0, d.z));
    return a;
}

std::string TargetGuide::Glyph(Vec2 d) {
    // Screen y grows downwards; sectors of 45 degrees from the right, turning clockwise.
    static const char* const kArrows[8] = {"\u2192", "\u2198", "\u2193", "\u2199",
                                           "\u2190", "\u2196", "\u2191", "\u2197"};
    float angle = std::atan2(d.y, d.x) * math::kRad2Deg;
    if (angle < 0) angle += 360;
    const int sector = static_cast<int>(std::floor((angle + 22.5f) / 45.0f)) % 8;
    return kArrows[sector];
}

MinimapMarker* TargetGuide::MarkerOf(const GameObject& enemy, CachedMarker& cached) {
    // The enemy list keeps its order from frame to frame, so the entry at the same place is
    // nearly always this enemy's. While no marker anywhere was enabled or disabled since, the
    // answer stands (none included) as long as a marker found is still shown under the enemy.
    if (cached.enemy == enemy.handle() && cached.changes == MinimapMarker::Changes()) {
        if (!cached.found) return nullptr;
        if (MinimapMarker* m = cached.marker.get();
            m && m->gameObject().activeInHierarchy() && Under(m->gameObject(), enemy))
            return m;
    }
    MinimapMarker* m = enemy.GetComponentInChildren<MinimapMarker>();
    cached.enemy = enemy.handle();
    cached.marker = m;
    cached.found = m != nullptr;
    cached.changes = MinimapMarker::Changes();
    return m;
}

void TargetGuide::LateUpdate() {
    arrow = {};
    QuestManager* q = QuestManager::ins.get();
    if (!q) return;
    // The hunted animals stand out on the minimap; the others keep a small, dim dot.
    world().FindGameObjectsWithTag("Enemy", tagged_);
    markers_.resize(tagged_.size());
    for (size_t i = 0; i < tagged_.size(); ++i) {
        MinimapMarker* m = MarkerOf(*tagged_[i], markers_[i]);
        if (!m) continue;
        GameObject* e = tagged_[i];
        const bool hunted = Hunted(*q, *e);
        m->color = hunted ? huntedColor : otherColor;
        m->size = hunted ? huntedSize : otherSize;
    }
    GameObject* player = q->playedCharacter();
    Camera* cam = Camera::main(world());
    if (!player || !cam) return;
    const Vec3 from = player->transform().position();
    GameObject* nearest = nullptr;
    float best = 0;
    Targets(*q, targets_);
    for (GameObject* t : targets_) {
        const float d = math::Distance(from, t->transform().position());
        if (!nearest || d < best) {
            nearest = t;
            best = d;
        }
    }
    if (!nearest) return;
    const Vec2 screen(static_cast<float>(cam->pixelWidth), static_cast<float>(cam->pixelHeight));
    arrow = ArrowFor(*cam, nearest->transform().position() + Vec3(0, 0.5f, 0), edgeMargin,
                     FreeArea(screen, arrowSize));
    arrow.distance = best;  // from the player, not the camera
}

void TargetGuide::OnGUI() {
    if (!arrow.shown) return;
    const Vec2 screen(static_cast<float>(input().screenWidth()), static_cast<float>(input().screenHeight()));
    const float s = static_cast<float>(arrowSize) * ArrowScale(screen);
    const Rect back = Box(arrow.at, s);
    GUI::DrawTexture(back, "", Color{0, 0, 0, 0.55f});
    GUIStyle style;
    style.fontSize = static_cast<int>(std::lround(s));
    style.textColor = arrowColor;
    style.alignment = TextAnchor::MiddleCenter;
    style.fontStyle = FontStyle::Bold;
    GUI::Label(Rect{back.x, back.y, back.width, s * 1.2f}, arrow.glyph, style);
    style.fontSize = static_cast<int>(std::lround(s * 0.34f));
    style.fontStyle = FontStyle::Normal;
    style.textColor = Color{1, 1, 1, 1};
    GUI::Label(Rect{back.x, back.y + s * 1.1f, back.width, s * 0.47f},
               std::to_string(static_cast<int>(std::lround(arrow.distance))) + " m", style);
}

}  // namespace aq
