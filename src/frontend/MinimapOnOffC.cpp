/*
 * Flips minimapCam between active and inactive, on the M key or through the registered
 * OnOffCamera; without a minimapCam neither does anything.
 */
#include "frontend/MinimapOnOffC.h"

#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"

namespace aq {

AQ_REGISTER(MinimapOnOffC) {
    r.field("minimapCam", &MinimapOnOffC::minimapCam);
    r.method("OnOffCamera", &MinimapOnOffC::OnOffCamera);
}

void MinimapOnOffC::Update() {
    if (input().GetKeyDown("M") && minimapCam) OnOffCamera();
}

void MinimapOnOffC::OnOffCamera() {
    if (minimapCam) minimapCam->SetActive(!minimapCam->activeSelf());
}

}  // namespace aq
