#pragma once

#include "platform/engine/Behaviour.h"

namespace aq {

struct Prefab;

// Sets alight whatever burnable thing enters it.
class burnObjects : public Behaviour {
    AQ_CLASS(burnObjects, Behaviour)
  public:
    const Prefab* firePrefab = nullptr;

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace aq
