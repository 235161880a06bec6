#pragma once

#include "platform/engine/Behaviour.h"

namespace aq {

// On a button that leads to an advert: while enabled, a click takes any banner away first.
class Ad : public Behaviour {
    AQ_CLASS(Ad, Behaviour)
  public:
    int argu = 0;  // the placement the button stands for

    void Awake() override;
    // What a click does; bound to the button on the same object.
    void HideBanner();
};

}  // namespace aq
