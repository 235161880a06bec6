// The ground of the level: a flat playing field inside hills, and the pond. The field keeps flat
// floor boxes under the characters, with a hole where the pond's bed dips; the bed and the hills
// outside the field are solid through the height field.
#include <algorithm>
#include <cmath>
#include <vector>

#include "content/GamePlayPieces.h"
#include "content/LevelObjects.h"
#include "frontend/Scroll_Uv.h"
#include "platform/engine/Shore.h"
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

// How far out from the middle, 1 on the ellipse.
float PondReach(const Pond& p, Vec2 at, float margin) {
    const float dx = (at.x - p.centre.x) / (p.half.x + margin),
                dz = (at.y - p.centre.y) / (p.half.y + margin);
    return std::sqrt(dx * dx + dz * dz);
}

// The pond's bed: level with the field round the rim, where the animals drink and the rows'
// places lie, and deep enough to swim in the west half. Gentle enough everywhere that a swimmer
// walks out up the bank.
constexpr float kPondDepth = 1.8f;
float PondBed(const Pond& deep, Vec2 at) {
    return -kPondDepth * Smooth(1.0f, 0.2f, PondReach(deep, at, 0));
}

void Hills(Terrain& terrain, const Pond& pond, const Pond& deep) {
    const Vec3 start = terrain.transform().position();
    const int n = terrain.resolution;
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) {
            const float wx = start.x + x * terrain.cellSize, wz = start.z + z * terrain.cellSize;
            float& h = terrain.heights[static_cast<size_t>(z) * n + x];
            if (PondReach(pond, {wx, wz}, 1) < 1)
                h += PondBed(deep, {wx, wz});
            else
                h += HillHeight(wx, wz);
        }
    terrain.RefreshHeights();
}

// The pond's shore, out from the middle of its look at evenly spaced angles, in half sizes: a
// round west end round the deep part, a lobe and a bay in the shallow east. Smooth, as waves and
// time would leave it.
std::vector<float> PondShore(int samples) {
    constexpr struct {
        float cosine, sine;
    } kWaves[] = {{-0.1051f, 0.0011f}, {0.0020f, 0.0120f}, {0.0258f, 0.0380f},
                  {-0.0166f, 0.0401f}, {0.0079f, 0.0195f}, {-0.0038f, -0.0031f}};
    std::vector<float> r(static_cast<size_t>(samples));
    for (int i = 0; i < samples; ++i) {
        const float a = 2 * math::kPi * static_cast<float>(i) / static_cast<float>(samples);
        float k = 0.9510f;
        for (size_t n = 0; n < std::size(kWaves); ++n) {
            const float m = static_cast<float>(n + 1) * a;
            k += kWaves[n].cosine * std::cos(m) + kWaves[n].sine * std::sin(m);
        }
        r[static_cast<size_t>(i)] = k;
    }
    return r;
}

// Trigger volumes tagged "Water" over the pond, as boxes in narrow strips across it, each as
// long as the water is all along its strip, so together they fill it up to its shore.
void WaterVolumes(GameObject& water, const Shore& shore, float height) {
    constexpr float kStep = 0.05f, kStrip = 0.5f;
    // The longest stretch of water along z = `z`, or an empty one.
    const auto across = [&shore](float z) {
        Vec2 best{0, 0}, run{0, 0};
        bool wet = false;
        const float from = shore.centre.x - shore.half.x * 1.6f, to = shore.centre.x + shore.half.x * 1.6f;
        for (float x = from; x <= to; x += kStep) {
            const bool in = shore.Reach({x, z}) < 1;
            if (in && !wet) run.x = x;
            if (in) run.y = x;
            if (in && run.y - run.x > best.y - best.x) best = run;
            wet = in;
        }
        return best;
    };
    float lo = 1e9f, hi = -1e9f;
    for (float z = shore.centre.y - shore.half.y * 1.6f; z <= shore.centre.y + shore.half.y * 1.6f;
         z += kStep)
        if (const Vec2 run = across(z); run.y > run.x) lo = std::min(lo, z), hi = std::max(hi, z);
    if (hi <= lo) return;
    const int strips = static_cast<int>(std::ceil((hi - lo) / kStrip));
    const float deep = (hi - lo) / static_cast<float>(strips);
    const Vec3 origin = water.transform().position();
    for (int i = 0; i < strips; ++i) {
        const float z0 = lo + deep * static_cast<float>(i);
        Vec2 span{-1e9f, 1e9f};
        for (float k = 0; k <= 1.001f; k += 0.125f) {
            const Vec2 run = across(z0 + k * deep);
            span = {std::max(span.x, run.x), std::min(span.y, run.y)};
        }
        if (span.y - span.x < 0.5f) continue;
        auto& box = water.AddComponent<BoxCollider>();
        box.isTrigger = true;
        box.size = {span.y - span.x, height, deep};
        box.center = {(span.x + span.y) / 2 - origin.x, 0, z0 + deep / 2 - origin.z};
    }
}

// The floor of the field, 200 units a side, as boxes round the rectangle `hole` leaves open.
void FloorAround(GameObject& ground, Vec2 holeMin, Vec2 holeMax) {
    const Vec2 lo = {0, 0}, hi = {200, 200};
    const Vec3 origin = ground.transform().position();
    holeMin -= Vec2(origin.x, origin.z);
    holeMax -= Vec2(origin.x, origin.z);
    const auto box = [&ground](Vec2 a, Vec2 b) {
        auto& floor = ground.AddComponent<BoxCollider>();
        floor.size = {b.x - a.x, 1, b.y - a.y};
        floor.center = {(a.x + b.x) / 2, -0.5f, (a.y + b.y) / 2};
    };
    box(lo, {hi.x, holeMin.y});
    box({lo.x, holeMax.y}, hi);
    box({lo.x, holeMin.y}, {holeMin.x, holeMax.y});
    box({holeMax.x, holeMin.y}, {hi.x, holeMax.y});
}

// The map ends with the height field: past it there is nothing to stand on, so walls just outside
// its border keep every character on the map. Tagged as walls, the player's probes stop at them.
void Border(World& w, GameObject& ground, const Terrain& terrain) {
    const Vec3 corner = terrain.transform().position();
    const float size = terrain.size(), mid = size / 2, thick = 2, high = 80, y = 20;
    const Vec3 sides[][2] = {{{-thick / 2, y, mid}, {thick, high, size + 2 * thick}},
                             {{size + thick / 2, y, mid}, {thick, high, size + 2 * thick}},
                             {{mid, y, -thick / 2}, {size, high, thick}},
                             {{mid, y, size + thick / 2}, {size, high, thick}}};
    for (const auto& side : sides)
        level::Place(w, "MapEdge", "Wall", corner + side[0], &ground).AddComponent<BoxCollider>().size =
            side[1];
}

}  // namespace

void BuildGround(GamePlayBuild& b) {
    World& w = b.world;
    GameObject& ground = level::Place(w, "Terrain", "Untagged", {-100, 0, -100});
    auto& terrain = ground.AddComponent<Terrain>();
    terrain.SetHeights(101, 2, [](float, float) { return 0.0f; });
    const Vec3 pondAt{-30, 0, 30};
    const Vec3 pondSize{20, 2, 12};
    const Pond bed{{pondAt.x, pondAt.z}, {pondSize.x / 2, pondSize.z / 2}};
    const Pond deepBed{{pondAt.x - 3, pondAt.z}, {6, 4.5f}};
    // The field is flat, so boxes carry the characters; the terrain answers height queries and
    // carries them in the pond. Its corners sit on the height field's grid, so the bed meets the
    // boxes level.
    FloorAround(ground, bed.centre - bed.half, bed.centre + bed.half);

    GameObject& water = level::Place(w, "Water", "Water", pondAt);
    // Deep water: an animal swims once its feet are this far under the surface and floats there
    // (no gravity while it swims) until the bank lifts it out again. Its body is drawn sunk into
    // the water from there, head up, so it floats just under the surface.
    constexpr float kSwimDepth = 0.2f;
    GameObject& deep = level::Place(w, "DeepWater", "Swim", {deepBed.centre.x, 0, deepBed.centre.y});
    auto& swim = deep.AddComponent<BoxCollider>();
    swim.isTrigger = true;
    swim.size = {deepBed.half.x * 2, kPondDepth + 1, deepBed.half.y * 2};
    swim.center = {0, -kSwimDepth - swim.size.y / 2, 0};

    Visual& groundLook = level::Look(ground, MeshKind::Terrain, {0.36f, 0.58f, 0.25f, 1});
    groundLook.pattern = TexturePattern::Noise;
    groundLook.secondColor = {0.3f, 0.5f, 0.2f, 1};
    groundLook.patternScale = 40;
    // The water mesh is ten units a side.
    Visual& waterLook = level::Look(water, MeshKind::Water, {0.2f, 0.45f, 0.7f, 0.8f});
    waterLook.size = {pondSize.x / 10, 1, pondSize.z / 10};
    waterLook.shore = PondShore(48);
    for (float& r : waterLook.shore)
        r *= 5;  // in the mesh's units
    WaterVolumes(water, Shore::Of(waterLook), pondSize.y);
    // Lifted off the ground it lies on, waves included, so the grass never shows through.
    waterLook.center.y = waterLook.waveHeight + 0.04f;
    // Ripples drifting slowly across the pond.
    auto& flow = water.AddComponent<Scroll_Uv>();
    flow.scrollSpeed_X = 0.035f;
    flow.scrollSpeed_Y = 0.02f;

    Hills(terrain, bed, deepBed);
    ground.AddComponent<TerrainCollider>();
    Border(w, ground, terrain);
    b.terrain = &ground;
}

}  // namespace aq
