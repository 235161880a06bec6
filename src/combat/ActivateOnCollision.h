#pragma once

#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace aq {

class Collider;
class SphereCollider;
class Transform;

// A large trigger sphere around scenery: when the player comes near it shows some of its
// objects (always the first ones, never all of several), and hides them all when the player
// leaves. It can be switched off for one quest.
class ActivateOnCollision : public Behaviour {
    AQ_CLASS(ActivateOnCollision, Behaviour)
  public:
    std::vector<Ref<Transform>> Objects;
    float activeDistance = 45;
    bool stopCollision = false;
    int dontWorkInLevel = 0;
    int x = 0;  // how many objects the last entry showed

    void Start() override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

  private:
    SphereCollider* sphere() const;
};

}  // namespace aq
