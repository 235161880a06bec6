#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Reflection.h"

namespace aq {

// A height field: `resolution` x `resolution` samples, `cellSize` apart, starting at the object's
// position and running along +X and +Z. Heights are relative to the object's y and stored row by
// row (index z * resolution + x). Between samples the surface is made of the same two triangles
// per cell that the collider uses, so SampleHeight matches what a ray hits.
class Terrain : public Behaviour {
    AQ_CLASS(Terrain, Behaviour)
  public:
    int resolution = 2;
    float cellSize = 1;
    std::vector<float> heights;  // resolution * resolution; missing samples read as 0

    // Fills every sample from f(x, z) in local units; changes take effect at the next step.
    template <class F>
    void SetHeights(int samples, float spacing, F f) {
        resolution = samples < 2 ? 2 : samples;
        cellSize = spacing;
        heights.assign(static_cast<size_t>(resolution) * resolution, 0.0f);
        for (int z = 0; z < resolution; ++z)
            for (int x = 0; x < resolution; ++x)
                heights[static_cast<size_t>(z) * resolution + x] = f(x * spacing, z * spacing);
        RefreshHeights();
    }
    // After editing `heights` directly: the collider rebuilds its field at the next step.
    void RefreshHeights() { ++heightsVersion_; }
    uint64_t heightsVersion() const { return heightsVersion_; }
    float HeightAt(int x, int z) const;  // a sample, clamped to the grid
    // The surface height under a world position, relative to the terrain's own y (add
    // transform().position().y for a world height); positions off the grid clamp to its edge.
    float SampleHeight(const Vec3& worldPosition) const;
    // The unit upward normal of the surface's triangle under a world position.
    Vec3 SampleNormal(const Vec3& worldPosition) const;
    float size() const { return (resolution - 1) * cellSize; }

    // The scene's terrain: the most recently enabled one still active, or null.
    static Terrain* activeTerrain(World& world);

    void OnEnable() override;
    void OnDisable() override;

  private:
    uint64_t heightsVersion_ = 0;
};

}  // namespace aq
