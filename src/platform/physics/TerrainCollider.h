#pragma once

#include "platform/engine/Ref.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Terrain.h"

namespace aq {

// The solid surface of a Terrain (the one on its own object when `terrainData` is empty).
// Its height field is rebuilt at the next step after the terrain's samples change.
class TerrainCollider : public Collider {
    AQ_CLASS(TerrainCollider, Collider)
  public:
    Ref<Terrain> terrainData;

    Terrain* terrain() const;
};

}  // namespace aq
