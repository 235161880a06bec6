#pragma once

#include "platform/engine/Behaviour.h"

namespace aq {

// A scene watched without the pointer: the cursor is locked to the window and hidden when it starts.
class CursorLock : public Behaviour {
    AQ_CLASS(CursorLock, Behaviour)
  public:
    void Start() override;
};

}  // namespace aq
