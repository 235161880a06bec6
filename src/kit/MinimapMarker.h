#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"

namespace aq {

// A dot on the minimap for its object; hidden markers are not drawn.
class MinimapMarker : public Behaviour {
    AQ_CLASS(MinimapMarker, Behaviour)
public:
    Color color{1, 0, 0, 1};
    float size = 10;  // pixels
    bool hidden = false;

    void Hide() { hidden = true; }
    void Show() { hidden = false; }
    bool IsShown() const { return !hidden && isActiveAndEnabled(); }
};

}  // namespace aq
