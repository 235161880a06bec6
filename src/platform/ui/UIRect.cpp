/*
 * Works out where an interface element lies by climbing its parents. CanvasRect asks for the
 * parent's rectangle, which may ask for its own parent's in turn, until a root canvas or an object
 * without a parent ends the climb. ScreenRect then multiplies the result by the root canvas's
 * scale. Nothing is cached here, so a changed anchor, size or parent shows in the next call, and
 * each call pays for the whole climb.
 */
#include "platform/ui/UIRect.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"

namespace aq {

AQ_REGISTER(UIRect) {
    r.field("anchorMin", &UIRect::anchorMin);
    r.field("anchorMax", &UIRect::anchorMax);
    r.field("pivot", &UIRect::pivot);
    r.field("sizeDelta", &UIRect::sizeDelta);
    r.field("anchoredPosition", &UIRect::anchoredPosition);
}

namespace {

Vec2 WorldScreen(const Component& c) {
    Input& in = c.world().input();
    return {static_cast<float>(in.screenWidth()), static_cast<float>(in.screenHeight())};
}

// The rectangle a child of `object` is laid out in, in canvas units.
Rect ParentRectOf(const GameObject& object, Vec2 screen);

// A root canvas spans the screen; a world-space one is as big as its own rect says, around its
// pivot (the point in the world where it hangs).
Rect RootRect(const Canvas& canvas, Vec2 screen) {
    const UIRect* u = canvas.GetComponent<UIRect>();
    if (canvas.renderMode == CanvasRenderMode::WorldSpace && u) {
        const Vec2 size = u->sizeDelta;
        // The pivot lands on the origin: a 200 by 100 canvas with pivot (0.5, 0.5) becomes x -100,
        // y -50, width 200, height 100.
        return {-u->pivot.x * size.x, -u->pivot.y * size.y, size.x, size.y};
    }
    const Vec2 s = canvas.CanvasSize(screen);
    return {0, 0, s.x, s.y};
}

// The root canvas test comes first because it ends the climb; an object with neither a root canvas
// nor a UIRect passes on its parent's rectangle.
Rect RectOf(const GameObject& object, Vec2 screen) {
    const Canvas* own = object.GetComponent<Canvas>();
    if (own && own->isRoot()) return RootRect(*own, screen);
    if (const UIRect* u = object.GetComponent<UIRect>()) return u->CanvasRect(screen);
    return ParentRectOf(object, screen);
}

Rect ParentRectOf(const GameObject& object, Vec2 screen) {
    if (Transform* p = object.transform().parent()) return RectOf(p->gameObject(), screen);
    // Outside any canvas: a default canvas over the screen.
    const float scale = Canvas::ReferenceScale(screen);
    return {0, 0, screen.x / scale, screen.y / scale};
}

}  // namespace

Canvas* UIRect::canvas() const {
    return gameObject().GetComponentInParent<Canvas>();
}

Rect UIRect::CanvasRect() const {
    return CanvasRect(WorldScreen(*this));
}

// Horizontally, in a parent 1000 wide at x 0, anchors 0 and 0.5 mark the box 0 to 500. A sizeDelta
// of -20 makes the width 480, pivot 0.5 with an offset of 10 puts the pivot at 260, and the left
// edge is 260 - 240 = 20.
Rect UIRect::CanvasRect(Vec2 screen) const {
    const Canvas* own = GetComponent<Canvas>();
    if (own && own->isRoot()) return RootRect(*own, screen);
    const Rect parent = ParentRectOf(gameObject(), screen);
    const float minX = parent.x + anchorMin.x * parent.width;
    const float maxX = parent.x + anchorMax.x * parent.width;
    const float minY = parent.y + anchorMin.y * parent.height;
    const float maxY = parent.y + anchorMax.y * parent.height;
    const float w = maxX - minX + sizeDelta.x;
    const float h = maxY - minY + sizeDelta.y;
    const float pivotX = minX + (maxX - minX) * pivot.x + anchoredPosition.x;
    const float pivotY = minY + (maxY - minY) * pivot.y + anchoredPosition.y;
    return {pivotX - pivot.x * w, pivotY - pivot.y * h, w, h};
}

Rect UIRect::ScreenRect() const {
    return ScreenRect(WorldScreen(*this));
}

Rect UIRect::ScreenRect(Vec2 screen) const {
    const Canvas* c = canvas();
    // Nested canvases are passed over, since the canvas units used by CanvasRect are those of the
    // root.
    while (c && !c->isRoot()) {
        Transform* p = c->transform().parent();
        c = p ? p->gameObject().GetComponentInParent<Canvas>() : nullptr;
    }
    // Outside any root canvas this is the same scale ParentRectOf divides by, so the two cancel
    // out and the fallback rectangle covers the screen.
    const float scale = c ? c->ScaleFor(screen) : Canvas::ReferenceScale(screen);
    const Rect r = CanvasRect(screen);
    return {r.x * scale, r.y * scale, r.width * scale, r.height * scale};
}

Vec2 UIRect::size() const {
    const Rect r = CanvasRect();
    return {r.width, r.height};
}

// With anchor (1, 1), position (20, 20) and size (100, 50) in an 800 by 600 parent, the pivot
// lands at (780, 580) and the rectangle starts at (680, 530).
void UIRect::Place(Vec2 anchor, Vec2 position, Vec2 size) {
    anchorMin = anchorMax = pivot = anchor;
    // The offset points inwards from the anchored edge, so (20, 20) at the bottom-right corner
    // sits 20 units inside it.
    anchoredPosition = {anchor.x > 0.5f ? -position.x : position.x,
                        anchor.y > 0.5f ? -position.y : position.y};
    if (anchor.x == 0.5f) anchoredPosition.x = position.x;
    if (anchor.y == 0.5f) anchoredPosition.y = position.y;
    sizeDelta = size;
}

void UIRect::Stretch(float margin) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    anchoredPosition = {0, 0};
    sizeDelta = {-2 * margin, -2 * margin};
}

}  // namespace aq
