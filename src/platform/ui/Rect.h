#pragma once

#include "platform/engine/Math.h"
#include "platform/engine/Reflection.h"

namespace aq {

// An axis-aligned rectangle in screen or canvas units, origin top-left, y growing downwards.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Left and top edges are inside, right and bottom edges are not, so neighbours never share a point.
    bool Contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    bool operator==(const Rect&) const = default;

    static void Reflect(Fields<Rect>& r) {
        r.field("x", &Rect::x);
        r.field("y", &Rect::y);
        r.field("width", &Rect::width);
        r.field("height", &Rect::height);
    }
};

}  // namespace aq
