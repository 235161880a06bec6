#include "platform/physics/Terrain.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/World.h"
#include "platform/physics/PhysicsWorld.h"

namespace aq {

AQ_REGISTER(Terrain) {
    r.field("resolution", &Terrain::resolution);
    r.field("cellSize", &Terrain::cellSize);
    r.field("heights", &Terrain::heights, [](Terrain& t, std::vector<float> h) {
        t.heights = std::move(h);
        t.RefreshHeights();
    });
}

float Terrain::HeightAt(int x, int z) const {
    int n = std::max(resolution, 2);
    x = std::clamp(x, 0, n - 1);
    z = std::clamp(z, 0, n - 1);
    size_t i = static_cast<size_t>(z) * n + x;
    return i < heights.size() ? heights[i] : 0.0f;
}

float Terrain::SampleHeight(const Vec3& worldPosition) const {
    int n = std::max(resolution, 2);
    float s = cellSize > 0 ? cellSize : 1;
    Vec3 origin = transform().position();
    float fx = (worldPosition.x - origin.x) / s, fz = (worldPosition.z - origin.z) / s;
    // A position that is not a number reads the grid's first corner rather than nonsense.
    fx = std::isfinite(fx) ? std::clamp(fx, 0.0f, static_cast<float>(n - 1)) : 0.0f;
    fz = std::isfinite(fz) ? std::clamp(fz, 0.0f, static_cast<float>(n - 1)) : 0.0f;
    int ix = std::min(static_cast<int>(std::floor(fx)), n - 2);
    int iz = std::min(static_cast<int>(std::floor(fz)), n - 2);
    float u = fx - static_cast<float>(ix), v = fz - static_cast<float>(iz);
    float h00 = HeightAt(ix, iz), h10 = HeightAt(ix + 1, iz), h01 = HeightAt(ix, iz + 1),
          h11 = HeightAt(ix + 1, iz + 1);
    // Each cell is cut along the diagonal from (x+1, z) to (x, z+1), as the collider's field is.
    if (u + v <= 1) return h00 + u * (h10 - h00) + v * (h01 - h00);
    return h11 + (1 - u) * (h01 - h11) + (1 - v) * (h10 - h11);
}

Terrain* Terrain::activeTerrain(World& world) {
    auto* pw = world.findSystem<PhysicsWorld>();
    return pw ? pw->activeTerrain() : nullptr;
}

void Terrain::OnEnable() {
    world().system<PhysicsWorld>().AddTerrain(*this);
}

void Terrain::OnDisable() {
    if (auto* pw = world().findSystem<PhysicsWorld>()) pw->RemoveTerrain(*this);
}

}  // namespace aq
