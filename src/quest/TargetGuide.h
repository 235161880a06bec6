#pragma once

#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"

namespace aq {

class Camera;
class GameObject;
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
    // An animal whose kill counts for the row being played.
    static bool Hunted(const QuestManager& q, const GameObject& o);
    // Where the arrow to `target` goes on a camera's screen, or not shown when it is in view.
    static Arrow ArrowFor(const Camera& cam, const Vec3& target, float margin);
    // One of eight arrows for a screen direction (x right, y down).
    static std::string Glyph(Vec2 direction);
};

}  // namespace aq
