#pragma once

#include <string>

#include "platform/engine/Reflection.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UnitFloat.h"

namespace aq {

enum class FillMethod { Horizontal, Vertical, Radial360 };

// A coloured rectangle or a sprite, drawn partly according to `fillAmount`. `sprite` is a
// sprite id the renderer knows (empty: a plain colour). The fill is always applied, so 1 (the
// default) draws the whole image.
class Image : public Graphic {
    AQ_CLASS(Image, Graphic)
  public:
    std::string sprite;
    FillMethod fillMethod = FillMethod::Horizontal;
    // Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    // Radial360: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;
    UnitFloat fillAmount = 1.0f;
    bool preserveAspect = false;
};

}  // namespace aq
