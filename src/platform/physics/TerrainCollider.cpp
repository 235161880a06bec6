/*
 * Registers the terrain reference and resolves it.
 */
#include "platform/physics/TerrainCollider.h"

#include "platform/engine/GameObject.h"

namespace aq {

AQ_REGISTER(TerrainCollider) {
    r.field("terrainData", &TerrainCollider::terrainData);
}

// An explicit reference wins; the result is null when neither source has one.
Terrain* TerrainCollider::terrain() const {
    if (Terrain* t = terrainData.get()) return t;
    return GetComponent<Terrain>();
}

}  // namespace aq
