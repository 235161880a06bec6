#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace aq {

class GameObject;

// M shows and hides the minimap.
class MinimapOnOffC : public Behaviour {
    AQ_CLASS(MinimapOnOffC, Behaviour)
  public:
    Ref<GameObject> minimapCam;

    void Update() override;
    void OnOffCamera();
};

}  // namespace aq
