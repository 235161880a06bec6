#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"

namespace aq {

class Transform;

// Creates the player when the scene has none, or moves the one there to its named spawn point,
// and keeps one main camera.
class SpawnPlayerC : public Behaviour {
    AQ_CLASS(SpawnPlayerC, Behaviour)
  public:
    // Set by the kit's title screen when it loads a saved game: the player stays where it was.
    // Kept across scene loads; cleared when a world is created (SharedState).
    static inline bool onLoadGame = false;

    const Prefab* player = nullptr;
    Ref<Transform> mainCam;

    void Awake() override;

  private:
    void SavePosition(const Transform& t);
};

}  // namespace aq
