#pragma once

#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace aq {

class Collider;
class GameObject;

// A skill object that puts an abnormal status (0 poison, 1 silence, 2 stun, 3 webbed up) on the
// opposing characters it touches and, at its start, on those within `radius` (0: touch only).
// Its side is the shooter tag of the bullet damage on the same object ("Player" without one).
// Each character is afflicted once.
class AbnormalSkill : public Behaviour {
    AQ_CLASS(AbnormalSkill, Behaviour)
  public:
    int statusId = 0;
    float duration = 5;
    float radius = 0;
    int affected = 0;

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    // Afflicts the character that `part` belongs to; false when it is no target or done already.
    bool Afflict(GameObject& part);

  private:
    std::vector<Handle> done_;
};

}  // namespace aq
