#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Reflection.h"
#include "platform/ui/Rect.h"

namespace aq {

class Canvas;

// Where an interface element sits inside its parent, in the units of the reference canvas
// (1920x1080 at a 1920x1080 screen). Coordinates run from the top-left corner with y downwards:
// anchor (0, 0) is the parent's top-left corner, (1, 1) its bottom-right corner.
//
// The anchors mark a box in the parent (a point when min equals max); `sizeDelta` is what the
// element adds to that box's size, and `anchoredPosition` moves the element's pivot away from
// the point of the anchor box that the pivot names. An element whose object has no UIRect
// takes its parent's rectangle.
class UIRect : public Component {
    AQ_CLASS(UIRect, Component)
  public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};
    Vec2 anchoredPosition{0, 0};

    // Rectangle in canvas units (the canvas spans the screen divided by its scale).
    Rect CanvasRect() const;
    // Rectangle in screen pixels for the world's current screen size, or for a given size.
    Rect ScreenRect() const;
    Rect ScreenRect(Vec2 screenSize) const;
    Rect CanvasRect(Vec2 screenSize) const;

    // The size the element ends up with, in canvas units.
    Vec2 size() const;

    // Pins the element to one anchor point of its parent with the pivot at the same point, so
    // `position` is the offset of that corner or edge (e.g. anchor (1, 0): from the top-right).
    void Place(Vec2 anchor, Vec2 position, Vec2 size);
    // Fills the parent, inset by `margin` canvas units on every side.
    void Stretch(float margin = 0);

    // The nearest canvas above (or on) this element; null outside any canvas.
    Canvas* canvas() const;
};

}  // namespace aq
