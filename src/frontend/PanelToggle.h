#pragma once

#include "platform/engine/Behaviour.h"

namespace aq {

// Lets a button show or hide a panel that no screen operation opens (the rate and bonus panels,
// a back button): the panel carries it and the button calls it.
class PanelToggle : public Behaviour {
    AQ_CLASS(PanelToggle, Behaviour)
  public:
    void Show();
    void Hide();
};

}  // namespace aq
