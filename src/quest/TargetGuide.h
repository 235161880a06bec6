#pragma once

#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Rect.h"

namespace aq {

class Camera;
class GameObject;
class MinimapMarker;
class QuestManager;

// Leads the player to the row being played: the hunted animals get a mark of their own on the
// minimap, and while the nearest target (a check point, the mate, a hunted animal) is off screen
// an arrow at the screen's edge points to it with its distance.
class TargetGuide : public Behaviour {
    AQ_CLASS(TargetGuide, Behaviour)
  public:
    float edgeMargin = 70;  // screen pixels between the arrow and the screen's edge
    int arrowSize = 64;
    Color arrowColor{1.0f, 0.85f, 0.2f, 1};
    Color huntedColor{1.0f, 0.45f, 0.1f, 1};
    float huntedSize = 16;
    Color otherColor{0.75f, 0.2f, 0.2f, 0.8f};
    float otherSize = 8;

    // What the arrow shows this frame; `shown` is false while the target is on screen or there is none.
    struct Arrow {
        bool shown = false;
        Vec2 at{0, 0};  // screen pixels, the arrow's centre
        std::string glyph;
        float distance = 0;
    };
    Arrow arrow;

    void LateUpdate() override;
    void OnGUI() override;

    // The targets of the row being played (none while play is held or the row is done).
    std::vector<GameObject*> Targets(const QuestManager& q) const;
    // The same into a caller's list (cleared first), so the guide's frames allocate nothing.
    void Targets(const QuestManager& q, std::vector<GameObject*>& out) const;
    // An animal whose kill counts for the row being played.
    static bool Hunted(const QuestManager& q, const GameObject& o);
    // Where the arrow to `target` goes on a camera's screen, or not shown when it is in view
    // (inside the margin). The arrow's centre keeps to `area`; an empty one is the margin's frame.
    static Arrow ArrowFor(const Camera& cam, const Vec3& target, float margin, const Rect& area = {});
    // The part of a screen the level's controls leave free, laid out as the interface is (from
    // the 1920x1080 reference, kept to the corners), shrunk so that the box of an arrow of that
    // size centred anywhere in it stays in the free part.
    static Rect FreeArea(Vec2 screen, int arrowSize);
    // The arrow's drawn size on a screen: as the interface scales, never below 60 %.
    static float ArrowScale(Vec2 screen);
    // The box drawn behind an arrow of this size.
    static Rect Box(Vec2 at, float size);
    // One of eight arrows for a screen direction (x right, y down).
    static std::string Glyph(Vec2 direction);

  private:
    struct CachedMarker {
        Handle enemy;
        Ref<MinimapMarker> marker;
        bool found = false;
        uint64_t changes = 0;  // MinimapMarker::Changes() when it was looked up
    };
    // The enemy's minimap marker, from the cache while it is still the one a look-up finds.
    static MinimapMarker* MarkerOf(const GameObject& enemy, CachedMarker& cached);

    mutable std::vector<GameObject*> tagged_;  // reused by each tag look-up
    std::vector<CachedMarker> markers_;        // by place in the enemy list
    std::vector<GameObject*> targets_;         // reused by each frame
};

}  // namespace aq
