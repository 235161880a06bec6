#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reflection.h"

namespace aq {

class GameObject;

// Keeps the level's idle and result camera on the character being played, so that the screens
// shown before and after play (objective, success, failure) have the animal in view. With no
// `subject` set it follows the quest controller's played character.
class IdleCamera : public Behaviour {
    AQ_CLASS(IdleCamera, Behaviour)
  public:
    Ref<GameObject> subject;
    // Where the camera stands and the point it looks at, both in the subject's own frame: in front
    // of the animal, looking past its side so that it shows beside a centred panel.
    Vec3 offset{0.6f, 1.6f, 5.0f};
    Vec3 lookAt{-4.4f, 1.3f, 0.0f};

    void LateUpdate() override;
    // Places the camera now.
    void Frame();
};

}  // namespace aq
