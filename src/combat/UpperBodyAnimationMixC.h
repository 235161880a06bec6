#pragma once

#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace aq {

class GameObject;
class Transform;

// Restricts the listed clips to the upper body, so they play over the legs' movement clip.
class UpperBodyAnimationMixC : public Behaviour {
    AQ_CLASS(UpperBodyAnimationMixC, Behaviour)
  public:
    Ref<GameObject> mainModel;
    Ref<Transform> upperBody;
    std::vector<std::string> animationFile = std::vector<std::string>(1);

    void Start() override;
};

}  // namespace aq
