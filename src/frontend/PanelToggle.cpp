/*
 * Show and Hide set the active state of the object that carries this component, whatever it was
 * before.
 */
#include "frontend/PanelToggle.h"

#include "platform/engine/World.h"

namespace aq {

AQ_REGISTER(PanelToggle) {
    r.method("Show", &PanelToggle::Show);
    r.method("Hide", &PanelToggle::Hide);
}

void PanelToggle::Show() {
    gameObject().SetActive(true);
}

void PanelToggle::Hide() {
    gameObject().SetActive(false);
}

}  // namespace aq
