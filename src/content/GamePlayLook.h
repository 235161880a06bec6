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
class GamePlayLook : public Behaviour {
    AQ_CLASS(GamePlayLook, Behaviour)
  public:
    Ref<GameObject> subject;
    // Where the camera stands in the subject's own frame (in front of it, a little to the side).
    Vec3 offset{2.4f, 1.9f, 5.2f};
    float lookHeight = 0.8f;

    void LateUpdate() override;
    // Places the camera now.
    void Frame();
};

}  // namespace aq
