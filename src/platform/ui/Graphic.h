#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Reflection.h"

namespace aq {

class UIRect;

// Something drawn in an interface tree. A disabled graphic is not drawn and not hit.
class Graphic : public Behaviour {
    AQ_CLASS(Graphic, Behaviour)
  public:
    Color color{1, 1, 1, 1};
    // Whether the pointer stops at this graphic (blocking what lies below it).
    bool raycastTarget = true;

    UIRect* rect() const;
};

}  // namespace aq
