#pragma once

#include "platform/engine/Behaviour.h"

namespace aq {

// Slides the texture of its object's look, so water seems to flow.
class Scroll_Uv : public Behaviour {
    AQ_CLASS(Scroll_Uv, Behaviour)
  public:
    float scrollSpeed_X = 0.5f;  // texture repeats per second
    float scrollSpeed_Y = 0.5f;

    void Update() override;
};

}  // namespace aq
