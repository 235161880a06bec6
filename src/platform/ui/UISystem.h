#pragma once

#include <functional>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/WorldSystem.h"

namespace aq {

class Button;
class Canvas;
class GameObject;
class Graphic;
class World;

// The interface's share of the frame: turns presses and releases of the pointer and of every
// touch into button clicks, before the frame's Update. A click needs the release over the same
// button the press started on. It runs on unscaled input, so a paused game (time scale 0)
// still answers clicks.
//
// Hit testing walks the screen-space canvases from the topmost (highest sortingOrder, then the
// latest made) and, inside a canvas, the elements in reverse drawing order (later siblings and
// children above their parents). The first shown, enabled raycast target under the point
// decides: an interactable button on it or above it in the hierarchy is hit; a button that is
// not interactable lets the pointer through to what lies below; any other target (a panel's
// image) blocks. Inactive objects and disabled canvases are never hit. The element a press lands
// on gets the pointer hooks (down, drag, up) on its own behaviours until that press ends.
class UISystem : public WorldSystem {
  public:
    explicit UISystem(World& world);
    int order() const override { return -100; }
    void BeforeUpdate() override;

    // The button a press at this screen point would hit, or null.
    Button* HitTest(Vec2 screenPoint) const;
    // The element a press at this point lands on (the button's object, or the blocking element),
    // or null. Its behaviours get OnPointerDown, OnPointerDrag while the press moves, and
    // OnPointerUp, with screen positions.
    GameObject* PickElement(Vec2 screenPoint) const;
    // Whether some interface element stops the pointer at this point (game code that reads the
    // pointer for the world skips presses the interface took).
    bool IsPointerOverUI(Vec2 screenPoint) const;

    // Screen-space canvases in drawing order (bottom first), shown and enabled only.
    std::vector<Canvas*> CanvasesInDrawOrder() const;
    // Visits every shown element of a canvas in drawing order (parents before children).
    void ForEachInDrawOrder(Canvas& canvas, const std::function<void(GameObject&)>& visit) const;

    Vec2 screenSize() const;

    // Told of every press that a button answers, before its bindings run (the game's click sound).
    std::function<void(Button&)> onClick;

    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);

  private:
    struct Press {
        int pointer;
        Ref<Button> button;
        Ref<GameObject> element;
        Vec2 last;
    };
    enum class Hit { None, Button, Blocked };
    struct Picked {
        GameObject* element = nullptr;
        Button* button = nullptr;
    };
    Hit Probe(GameObject& node, Vec2 p, Vec2 screen, Picked& out) const;
    Picked Pick(Vec2 p) const;
    void PressAt(int pointer, Vec2 p);
    void DragTo(int pointer, Vec2 p);
    void ReleaseAt(int pointer, Vec2 p, bool cancel);

    World& world_;
    std::vector<Ref<Canvas>> canvases_;
    std::vector<Press> presses_;
    bool mouseFromTouch_ = false;
};

}  // namespace aq
