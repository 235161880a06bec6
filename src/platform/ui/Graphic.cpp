/*
 * Registers the colour and pointer flag that drawable elements share, and fetches the graphic's
 * UIRect component.
 */
#include "platform/ui/Graphic.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/UIRect.h"

namespace aq {

AQ_REGISTER(Graphic) {
    r.field("color", &Graphic::color);
    r.field("raycastTarget", &Graphic::raycastTarget);
}

UIRect* Graphic::rect() const {
    return GetComponent<UIRect>();
}

}  // namespace aq
