// The ground of the level: a flat playing field inside hills, and the pond. The field keeps a flat
// floor box under the characters; the hills outside it are solid through the height field.
#include <algorithm>
#include <cmath>
#include <vector>

#include "content/GamePlayPieces.h"
#include "content/LevelObjects.h"
#include "frontend/Scroll_Uv.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Terrain.h"
#include "platform/physics/TerrainCollider.h"

namespace aq {
namespace {

// Inside this radius around the middle of the map the ground stays flat; the hills rise outside.
constexpr float kFlatRadius = 62;
constexpr float kHillFoot = 96;

float Smooth(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// Height of the hills at a world position; never below 0.
float HillHeight(float x, float z) {
    const float r = std::sqrt(x * x + z * z);
    const float rise = Smooth(kFlatRadius, kHillFoot, r);
    if (rise <= 0) return 0;
    const float bumps =
        7 + 3 * std::sin(x * 0.07f + 1.3f) * std::cos(z * 0.06f) + 2 * std::sin((x + z) * 0.11f);
    return rise * bumps * (1 + 0.6f * Smooth(kHillFoot, 140, r));
}

// A pond: an ellipse on the ground; the hills never rise under it.
struct Pond {
    Vec2 centre;
    Vec2 half;
};

bool NearPond(const Pond& p, Vec2 at, float margin) {
    const float dx = (at.x - p.centre.x) / (p.half.x + margin),
                dz = (at.y - p.centre.y) / (p.half.y + margin);
    return dx * dx + dz * dz < 1;
}

void Hills(Terrain& terrain, const Pond& pond) {
    const Vec3 start = terrain.transform().position();
    const int n = terrain.resolution;
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) {
            const float wx = start.x + x * terrain.cellSize, wz = start.z + z * terrain.cellSize;
            if (NearPond(pond, {wx, wz}, 1)) continue;
            terrain.heights[static_cast<size_t>(z) * n + x] += HillHeight(wx, wz);
        }
    terrain.RefreshHeights();
}

}  // namespace

void BuildGround(GamePlayBuild& b) {
    World& w = b.world;
    GameObject& ground = level::Place(w, "Terrain", "Untagged", {-100, 0, -100});
    auto& terrain = ground.AddComponent<Terrain>();
    terrain.SetHeights(101, 2, [](float, float) { return 0.0f; });
    // The field is flat, so a box carries the characters; the terrain answers height queries.
    auto& floor = ground.AddComponent<BoxCollider>();
    floor.size = {200, 1, 200};
    floor.center = {100, -0.5f, 100};

    const Vec3 pondAt{-30, 0, 30};
    const Vec3 pondSize{20, 2, 12};
    GameObject& water = level::Place(w, "Water", "Water", pondAt);
    auto& pond = water.AddComponent<BoxCollider>();
    pond.isTrigger = true;
    pond.size = pondSize;

    Visual& groundLook = level::Look(ground, MeshKind::Terrain, {0.36f, 0.58f, 0.25f, 1});
    groundLook.pattern = TexturePattern::Noise;
    groundLook.secondColor = {0.3f, 0.5f, 0.2f, 1};
    groundLook.patternScale = 40;
    // The water mesh is ten units a side.
    Visual& waterLook = level::Look(water, MeshKind::Water, {0.2f, 0.45f, 0.7f, 0.8f});
    waterLook.size = {pondSize.x / 10, 1, pondSize.z / 10};
    // Lifted off the ground it lies on, waves included, so the grass never shows through.
    waterLook.center.y = waterLook.waveHeight + 0.04f;
    // Ripples drifting slowly across the pond.
    auto& flow = water.AddComponent<Scroll_Uv>();
    flow.scrollSpeed_X = 0.035f;
    flow.scrollSpeed_Y = 0.02f;

    Hills(terrain, {{pondAt.x, pondAt.z}, {pondSize.x / 2, pondSize.z / 2}});
    ground.AddComponent<TerrainCollider>();
    b.terrain = &ground;
}

}  // namespace aq
