#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace aq {

class GameObject;

// A part of a larger attack object that deals its master's damage for its master's side.
class BulletChildGetDamageC : public Behaviour {
    AQ_CLASS(BulletChildGetDamageC, Behaviour)
  public:
    Ref<GameObject> master;

    void Start() override;
};

}  // namespace aq
