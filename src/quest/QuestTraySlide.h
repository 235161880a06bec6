#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace aq {

class Animator;
class UIRect;

// Moves the quest tray between its open and closed places as its animator's state says: the
// tray's two slide clips.
class QuestTraySlide : public Behaviour {
    AQ_CLASS(QuestTraySlide, Behaviour)
  public:
    Ref<Animator> anim;
    Ref<UIRect> tray;
    Vec2 openAt{0, 0};
    Vec2 closedAt{0, 0};
    float seconds = 1.5f;  // as long as the slide clips

    void Update() override;
};

}  // namespace aq
