#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace aq {

// A dot on the minimap for its object; a hidden marker is not drawn.
class MinimapMarker : public Behaviour {
    AQ_CLASS(MinimapMarker, Behaviour)
  public:
    Color color{1, 0, 0, 1};
    float size = 10;  // reference pixels
    bool hidden = false;

    void Hide() { hidden = true; }
    void Show() { hidden = false; }
    bool IsShown() const { return !hidden && isActiveAndEnabled(); }

    void OnEnable() override;
    void OnDisable() override;

    // The markers live now (enabled on active objects), of every world; the map filters by world.
    static const std::vector<Ref<MinimapMarker>>& Live();
    // Counts every enabling and disabling of a marker anywhere: what was found under an object
    // stays true while it has not moved.
    static uint64_t Changes();
};

}  // namespace aq
