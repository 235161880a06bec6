#pragma once

#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace aq {

class Collider;
class GameObject;

// A character running into the scenery: the impact sound its name picks (a tree rustles, a car
// clangs) and a shake of the thing when it can shake. Brushing through a bush rustles it too.
// Leaning on the same thing makes no sound again for `quiet` seconds.
class BumpSounds : public Behaviour {
    AQ_CLASS(BumpSounds, Behaviour)
  public:
    float quiet = 0.8f;

    void OnCollisionEnter(Collision& c) override;
    void OnTriggerEnter(Collider& other) override;

  private:
    void Bumped(GameObject& thing);
    struct Recent {
        Ref<GameObject> thing;
        double at;
    };
    std::vector<Recent> recent_;
};

}  // namespace aq
