// The city world, a second look of the same level: streets, buildings, parked vehicles, benches,
// signs, street lights, bins and letter boxes instead of the jungle's trees. The quest rows, the
// characters and the spawners are the same. Like the jungle's scenery it has no colliders, so play
// is the same in both worlds, and it is laid out by its own fixed generator. Objects carry the
// names (and "Building"/"Vehicle" tags) that impact sounds pick their clips by.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "content/GamePlayPieces.h"
#include "content/LevelObjects.h"
#include "platform/engine/MeshBatch.h"
#include "platform/engine/Shore.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Terrain.h"

namespace aq {
namespace {

using level::Layout;
using level::Look;

struct Clearing {
    Vec2 at;
    float radius;
};

// The characters' start, every row's start and check points, and the roaming prey stay open.
std::vector<Clearing> Clearings(const GamePlayBuild& b) {
    std::vector<Clearing> keep{{{0, 0}, 9}};
    auto add = [&keep](const Transform& t, float r) {
        keep.push_back({{t.position().x, t.position().z}, r});
    };
    if (b.player) add(b.player->transform(), 8);
    for (const Ref<GameObject>& row : b.questRows) {
        if (!row) continue;
        add(row->transform(), 8);
        for (Transform* c : row->transform().children())
            add(*c, 4);
    }
    if (b.wildAnimals)
        for (Transform* c : b.wildAnimals->transform().children())
            add(*c, 3);
    return keep;
}

float GroundAt(const Terrain* t, Vec2 at) {
    return t ? t->SampleHeight({at.x, 0, at.y}) + t->transform().position().y : 0;
}

// Everything that is only looked at (windows, roofs, wheels, lamps, the lines on the streets)
// is a shape in one of a few batches, one per square of the map; the objects that are bumped
// into and heard keep a look of their own, which their colliders and the paved streets are
// measured from.
class Batches {
  public:
    explicit Batches(GameObject& root) {
        for (auto& b : batches_)
            b = &root.AddComponent<MeshBatch>();
    }
    MeshBatch& At(Vec3 p) {
        const auto cell = [](float v) { return std::clamp(static_cast<int>((v + 105.0f) / 70.0f), 0, 2); };
        return *batches_[static_cast<size_t>(cell(p.z) * 3 + cell(p.x))];
    }
    // A box placed in `o`'s own space.
    BatchShape& Box(const GameObject& o, Vec3 local, Vec3 size, Color color, MeshKind mesh = MeshKind::Box,
                    Quat turn = Quat(1, 0, 0, 0)) {
        const Transform& t = o.transform();
        const Vec3 at = t.TransformPoint(local);
        return At(at).Add(mesh, at, size, color, t.rotation() * turn);
    }

  private:
    std::array<MeshBatch*, 9> batches_{};
};

Visual& Body(World& w, GameObject& root, const std::string& name, Vec3 at, float yaw, MeshKind mesh,
             Color color, Vec3 size) {
    GameObject& o = w.CreateObject(name, &root.transform());
    o.transform().setPosition(at);
    o.transform().setEulerAngles({0, yaw, 0});
    Visual& v = Look(o, mesh, color);
    v.size = size;
    v.center = {0, size.y / 2, 0};
    return v;
}

// How far `d` along a street is from the nearest crossing (every `block` metres from 0).
// The water on the ground, by the shores of its looks, that the streets stop at.
std::vector<Shore> Pools(World& w) {
    std::vector<Shore> out;
    for (GameObject* o : w.FindGameObjectsWithTag("Water"))
        if (const Visual* look = o->GetComponent<Visual>(); look && look->mesh == MeshKind::Water)
            out.push_back(Shore::Of(*look));
    return out;
}

bool OverWater(const std::vector<Shore>& pools, Vec2 at, float margin = 0) {
    for (const Shore& p : pools)
        if (p.Outside(at) < margin) return true;
    return false;
}

// What nothing is built on: the clearings, and the water with a strip of its bank.
struct KeepOpen {
    std::vector<Clearing> clearings;
    std::vector<Shore> water;
};

bool Free(const KeepOpen& keep, Vec2 at, float radius) {
    for (const Clearing& c : keep.clearings) {
        const Vec2 d = at - c.at;
        const float r = c.radius + radius;
        if (d.x * d.x + d.y * d.y < r * r) return false;
    }
    return !OverWater(keep.water, at, radius + 1.5f);
}

// The stretches of [from, to] along a strip (along z at x = line, or along x at z = line, half
// `width` wide) that stay off the water.
std::vector<Vec2> DryStretches(const std::vector<Shore>& pools, bool alongZ, float line, float width,
                               float from, float to) {
    constexpr float kStep = 0.1f;
    const auto wet = [&](float d) {
        for (float u = -1; u <= 1.001f; u += 0.25f) {
            const float off = line + u * width;
            if (OverWater(pools, alongZ ? Vec2(off, d) : Vec2(d, off))) return true;
        }
        return false;
    };
    std::vector<Vec2> out;
    float start = from;
    bool dry = !wet(from);
    for (float d = from + kStep; d < to + kStep; d += kStep) {
        const float at = std::min(d, to);
        const bool nowDry = !wet(at);
        if (dry && !nowDry) out.push_back({start, at - kStep});
        if (!dry && nowDry) start = at;
        dry = nowDry;
    }
    if (dry) out.push_back({start, to});
    out.erase(std::remove_if(out.begin(), out.end(), [](Vec2 s) { return s.y - s.x < 0.05f; }), out.end());
    return out;
}

float FromCrossing(float d, float block) {
    return std::abs(std::fmod(std::abs(d) + block / 2, block) - block / 2);
}

Color Shade(Color c, float k) {
    return {c.r * k, c.g * k, c.b * k, 1};
}

void Building(World& w, GameObject& root, Batches& detail, Vec3 at, float yaw, Vec2 footprint, Layout& rnd,
              int n) {
    const float wide = footprint.x, deep = footprint.y;
    const int floors = 3 + static_cast<int>(rnd.Range(0, 5.99f));
    const float storey = 3.2f, high = storey * static_cast<float>(floors) + 1.0f;
    const Color walls[] = {{0.82f, 0.74f, 0.6f, 1}, {0.62f, 0.66f, 0.72f, 1}, {0.74f, 0.46f, 0.38f, 1},
                           {0.88f, 0.86f, 0.8f, 1}, {0.55f, 0.6f, 0.52f, 1},  {0.9f, 0.78f, 0.55f, 1}};
    const Color wall = Shade(walls[n % 6], rnd.Range(0.9f, 1.05f));
    Visual& v =
        Body(w, root, "Building_" + std::to_string(n), at, yaw, MeshKind::Box, wall, {wide, high, deep});
    v.gameObject().setTag("Building");
    GameObject& b = v.gameObject();
    const Color glass = Shade({0.32f, 0.45f, 0.58f, 1}, rnd.Range(0.85f, 1.15f));
    const Color trim = Shade(wall, 0.72f);
    // Bands of windows on every face, split into panes by the wall's piers.
    for (int f = 0; f < floors; ++f) {
        const float y = 1.0f + storey * (static_cast<float>(f) + 0.55f);
        const Vec3 band{wide + 0.08f, storey * 0.5f, deep + 0.08f};
        detail.Box(b, {0, y, 0}, {band.x, band.y, deep * 0.9f}, glass);
        detail.Box(b, {0, y, 0}, {wide * 0.9f, band.y, band.z}, glass);
    }
    const int piersX = std::max(2, static_cast<int>(wide / 2.6f)),
              piersZ = std::max(2, static_cast<int>(deep / 2.6f));
    for (int i = 1; i < piersX; ++i) {  // the corners are the wall itself
        const float x = -wide / 2 + wide * static_cast<float>(i) / static_cast<float>(piersX);
        detail.Box(b, {x, 1 + high / 2, 0}, {0.45f, high - 1, deep + 0.16f}, wall);
    }
    for (int i = 1; i < piersZ; ++i) {
        const float z = -deep / 2 + deep * static_cast<float>(i) / static_cast<float>(piersZ);
        detail.Box(b, {0, 1 + high / 2, z}, {wide + 0.16f, high - 1, 0.45f}, wall);
    }
    // A plinth, a parapet round the flat roof, and something standing on it.
    detail.Box(b, {0, 0.5f, 0}, {wide + 0.2f, 1.0f, deep + 0.2f}, trim);
    detail.Box(b, {0, high + 0.25f, 0}, {wide + 0.3f, 0.5f, deep + 0.3f}, trim);
    detail.Box(b, {0, high + 0.05f, 0}, {wide - 0.4f, 0.3f, deep - 0.4f}, {0.35f, 0.35f, 0.37f, 1});
    if (rnd.Next() < 0.5f)
        detail.Box(b, {rnd.Range(-wide, wide) * 0.25f, high + 1.0f, rnd.Range(-deep, deep) * 0.25f},
                   {2.2f, 1.6f, 1.6f}, {0.6f, 0.62f, 0.64f, 1});
    else
        detail.Box(b, {wide * 0.2f, high + 1.4f, -deep * 0.15f}, {1.8f, 2.2f, 1.8f}, {0.5f, 0.36f, 0.24f, 1},
                   MeshKind::Cylinder);
    // The way in on the street side, under an awning.
    const Color awnings[] = {
        {0.8f, 0.2f, 0.18f, 1}, {0.18f, 0.45f, 0.3f, 1}, {0.2f, 0.35f, 0.7f, 1}, {0.9f, 0.7f, 0.2f, 1}};
    detail.Box(b, {0, 1.3f, deep / 2 + 0.06f}, {1.8f, 2.4f, 0.12f}, {0.35f, 0.22f, 0.12f, 1});
    detail.Box(b, {0, 2.9f, deep / 2 + 0.7f}, {std::min(wide * 0.6f, 5.0f), 0.15f, 1.4f}, awnings[n % 4],
               MeshKind::Box, math::Euler({-12, 0, 0}));
}

void Vehicle(World& w, GameObject& root, Batches& detail, Vec3 at, float yaw, Layout& rnd, int n) {
    const bool bus = n % 5 == 4;
    const Color paints[] = {{0.8f, 0.15f, 0.12f, 1},
                            {0.15f, 0.35f, 0.8f, 1},
                            {0.95f, 0.8f, 0.2f, 1},
                            {0.9f, 0.9f, 0.9f, 1},
                            {0.2f, 0.2f, 0.22f, 1}};
    const Color paint = bus ? Color{0.95f, 0.65f, 0.1f, 1} : paints[static_cast<int>(rnd.Range(0, 4.99f))];
    const float len = bus ? 9.0f : 4.2f, high = bus ? 2.4f : 0.8f;
    Visual& body = Body(w, root, std::string(bus ? "Vehicle_Bus_" : "Vehicle_Car_") + std::to_string(n), at,
                        yaw, MeshKind::Box, paint, {1.9f, high, len});
    body.center = {0, 0.45f + high / 2, 0};
    GameObject& car = body.gameObject();
    car.setTag("Vehicle");
    const Color glass{0.2f, 0.27f, 0.35f, 1};
    if (bus) {
        detail.Box(car, {0, 0.45f + high * 0.68f, 0}, {1.94f, high * 0.32f, len * 0.92f}, glass);
        detail.Box(car, {0, 0.45f + high * 0.62f, len / 2}, {1.7f, high * 0.4f, 0.06f}, glass);
    } else {
        detail.Box(car, {0, 1.55f, -0.2f}, {1.7f, 0.7f, 2.2f}, paint);
        detail.Box(car, {0, 1.55f, -0.2f}, {1.74f, 0.5f, 1.9f}, glass);
        detail.Box(car, {0, 1.55f, -0.2f}, {1.5f, 0.5f, 2.24f}, glass);
    }
    for (float sx : {-0.7f, 0.7f}) {
        detail.Box(car, {sx, 0.8f, len / 2 + 0.02f}, {0.35f, 0.18f, 0.05f}, {1, 0.95f, 0.8f, 1});
        detail.Box(car, {sx, 0.8f, -len / 2 - 0.02f}, {0.35f, 0.15f, 0.05f}, {0.8f, 0.1f, 0.1f, 1});
    }
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f})
            detail.Box(car, {sx * 0.9f, 0.4f, sz * len * 0.32f}, {0.8f, 0.15f, 0.8f},
                       {0.08f, 0.08f, 0.08f, 1}, MeshKind::Cylinder, math::Euler({0, 0, 90}));
}

void StreetLight(World& w, GameObject& root, Batches& detail, Vec3 at, float yaw) {
    Visual& v =
        Body(w, root, "StreetLight", at, yaw, MeshKind::Cylinder, {0.25f, 0.27f, 0.3f, 1}, {0.18f, 5, 0.18f});
    v.size.y = 2.5f;  // the cylinder is two units tall
    v.center.y = 2.5f;
    GameObject& pole = v.gameObject();
    detail.Box(pole, {0, 5, 0.6f}, {0.1f, 0.1f, 1.3f}, {0.25f, 0.27f, 0.3f, 1});
    detail.Box(pole, {0, 4.85f, 1.2f}, {0.5f, 0.2f, 0.7f}, {0.3f, 0.3f, 0.32f, 1});
    detail.Box(pole, {0, 4.72f, 1.2f}, {0.4f, 0.08f, 0.55f}, {1, 0.93f, 0.65f, 1});
}

void Bench(World& w, GameObject& root, Batches& detail, Vec3 at, float yaw) {
    const Color wood{0.55f, 0.36f, 0.2f, 1}, iron{0.2f, 0.2f, 0.22f, 1};
    Visual& seat = Body(w, root, "Bench", at, yaw, MeshKind::Box, wood, {2, 0.12f, 0.6f});
    seat.center = {0, 0.5f, 0};
    GameObject& bench = seat.gameObject();
    detail.Box(bench, {0, 0.9f, -0.28f}, {2, 0.5f, 0.08f}, wood);
    for (float sx : {-0.85f, 0.85f})
        detail.Box(bench, {sx, 0.25f, 0}, {0.08f, 0.5f, 0.5f}, iron);
}

void Sign(World& w, GameObject& root, Batches& detail, Vec3 at, float yaw, int n) {
    Visual& pole = Body(w, root, "Sign_" + std::to_string(n), at, yaw, MeshKind::Cylinder,
                        {0.6f, 0.6f, 0.62f, 1}, {0.1f, 1.3f, 0.1f});
    pole.center = {0, 1.3f, 0};
    const Color faces[] = {{0.85f, 0.15f, 0.12f, 1}, {0.15f, 0.45f, 0.85f, 1}, {0.2f, 0.6f, 0.25f, 1}};
    detail.Box(pole.gameObject(), {0, 2.7f, 0}, {0.9f, 0.9f, 0.06f}, faces[n % 3]);
    detail.Box(pole.gameObject(), {0, 2.7f, 0.035f}, {0.6f, 0.15f, 0.02f}, {0.95f, 0.95f, 0.95f, 1});
}

void Small(World& w, GameObject& root, const char* name, Vec3 at, float yaw, Color color, Vec3 size) {
    Body(w, root, name, at, yaw, MeshKind::Box, color, size);
}

// A small tree of a park, all in the batch.
void ParkTree(MeshBatch& b, Vec3 at, Layout& rnd) {
    const float h = rnd.Range(3.5f, 6.0f);
    b.Add(MeshKind::Cylinder, at + Vec3(0, h * 0.25f, 0), {0.3f, h * 0.25f, 0.3f}, {0.42f, 0.3f, 0.2f, 1});
    const float g = rnd.Range(0.85f, 1.1f);
    BatchShape& crown = b.Add(MeshKind::Sphere, at + Vec3(0, h * 0.65f, 0), Vec3(h * 0.55f),
                              {0.24f * g, 0.48f * g, 0.18f * g, 1}, math::Euler({0, rnd.Range(0, 360), 0}));
    crown.lumpy = 0.15f;
    crown.mottle = 0.12f;
    crown.sway = 0.05f;
}

}  // namespace

void BuildCityLook(GamePlayBuild& b) {
    World& w = b.world;
    const Terrain* ground = b.terrain ? b.terrain->GetComponent<Terrain>() : nullptr;
    GameObject& root = w.CreateObject("City");
    const KeepOpen keep{Clearings(b), Pools(w)};
    Layout rnd(0x51c17e5u);
    Batches detail(root);
    auto on = [ground](float x, float z) { return Vec3(x, GroundAt(ground, {x, z}), z); };

    // Avenues every 32 m each way, on a grid that every block of houses lines up with.
    constexpr float kBlock = 32, kRoad = 8, kWalk = 2.5f, kReach = 75;
    GameObject& streets = w.CreateObject("Streets", &root.transform());
    const Color asphalt{0.25f, 0.25f, 0.27f, 1}, kerb{0.62f, 0.61f, 0.58f, 1}, paint{0.93f, 0.92f, 0.86f, 1};
    // Streets stop at the water's edge.
    const std::vector<Shore>& pools = keep.water;
    for (int i = -2; i <= 2; ++i) {
        const float at = static_cast<float>(i) * kBlock;
        for (bool alongZ : {true, false}) {
            const auto across = [&](float line, float d) { return alongZ ? on(line, d) : on(d, line); };
            for (const Vec2 s : DryStretches(pools, alongZ, at, kRoad / 2, -kReach, kReach)) {
                GameObject& street = w.CreateObject("Street", &streets.transform());
                const Vec3 c = across(at, (s.x + s.y) / 2);
                street.transform().setPosition(c + Vec3(0, alongZ ? 0.03f : 0.04f, 0));
                Visual& road = Look(street, MeshKind::Box, asphalt);
                const float len = s.y - s.x;
                road.size = alongZ ? Vec3(kRoad, 0.05f, len) : Vec3(len, 0.05f, kRoad);
            }
            // Pavements on both sides from crossing to crossing, and a dashed line down the middle.
            for (float from = -kReach; from < kReach;) {
                const float next =
                    std::min(kReach, std::floor((from + kRoad / 2) / kBlock + 1) * kBlock - kRoad / 2);
                for (float side : {-1.0f, 1.0f}) {
                    const float off = side * (kRoad + kWalk) / 2;
                    for (const Vec2 s : DryStretches(pools, alongZ, at + off, kWalk / 2, from, next)) {
                        const float mid = (s.x + s.y) / 2, len = s.y - s.x;
                        const Vec3 p = across(at + off, mid);
                        detail.At(p).Add(MeshKind::Box, p + Vec3(0, 0.04f, 0),
                                         alongZ ? Vec3(kWalk, 0.08f, len) : Vec3(len, 0.08f, kWalk), kerb);
                    }
                }
                from = next + kRoad;
            }
            for (float d = -kReach + 2; d < kReach; d += 6) {
                if (FromCrossing(d, kBlock) < kRoad) continue;
                const Vec3 p = across(at, d);
                if (OverWater(pools, {p.x, p.z}, 1.3f)) continue;  // half a dash
                detail.At(p).Add(MeshKind::Box, p + Vec3(0, 0.065f, 0),
                                 alongZ ? Vec3(0.18f, 0.02f, 2.6f) : Vec3(2.6f, 0.02f, 0.18f), paint);
            }
        }
    }
    // Zebra crossings round the middle crossings.
    for (int i = -1; i <= 1; ++i)
        for (int j = -1; j <= 1; ++j)
            for (int side = 0; side < 4; ++side) {
                const Vec3 c = on(static_cast<float>(i) * kBlock, static_cast<float>(j) * kBlock);
                const bool alongX = side < 2;
                const float off = (side % 2 ? 1.0f : -1.0f) * (kRoad / 2 + 1.5f);
                for (int k = -3; k <= 3; ++k) {
                    const float s = static_cast<float>(k) * 1.1f;
                    const Vec3 p = c + (alongX ? Vec3(off, 0.07f, s) : Vec3(s, 0.07f, off));
                    if (OverWater(pools, {p.x, p.z}, 1.2f)) continue;  // half a stripe
                    detail.At(p).Add(MeshKind::Box, p,
                                     alongX ? Vec3(2.4f, 0.02f, 0.55f) : Vec3(0.55f, 0.02f, 2.4f), paint);
                }
            }

    // Houses along the edges of each block, facing their street; a block with a row's start or
    // the prey's meadow in it keeps what fits and is a park for the rest.
    int n = 0;
    for (int bx = -2; bx < 2; ++bx)
        for (int bz = -2; bz < 2; ++bz) {
            const Vec2 centre{(static_cast<float>(bx) + 0.5f) * kBlock,
                              (static_cast<float>(bz) + 0.5f) * kBlock};
            const float inner = kBlock / 2 - kRoad / 2 - kWalk;  // half the block inside its pavements
            for (int side = 0; side < 4; ++side) {
                const float wide = rnd.Range(8, 11), deep = rnd.Range(6.5f, 8.5f);
                // Facing out of the block, its front on the pavement.
                const float yaw = 90.0f * static_cast<float>(side);
                const Vec3 out = math::Euler({0, yaw, 0}) * Vec3(0, 0, 1);
                const Vec3 along = math::Euler({0, yaw, 0}) * Vec3(1, 0, 0);
                const float slide = rnd.Range(-1, 1) * (inner - wide / 2 - 0.5f);
                const Vec2 p =
                    centre + Vec2(out.x, out.z) * (inner - deep / 2 - 0.3f) + Vec2(along.x, along.z) * slide;
                if (!Free(keep, p, std::max(wide, deep) * 0.6f)) {
                    if (Free(keep, p, 2)) ParkTree(detail.At(on(p.x, p.y)), on(p.x, p.y), rnd);
                    continue;
                }
                // Its floor at the lowest ground under it, so no corner floats on a slope.
                Vec3 base = on(p.x, p.y);
                for (float cx : {-0.5f, 0.5f})
                    for (float cz : {-0.5f, 0.5f}) {
                        const Vec3 corner = Vec3(p.x, 0, p.y) + along * (cx * wide) + out * (cz * deep);
                        base.y = std::min(base.y, GroundAt(ground, {corner.x, corner.z}));
                    }
                Building(w, root, detail, base - Vec3(0, 0.05f, 0), yaw, {wide, deep}, rnd, n++);
            }
            // The middle of the block: a small green with a tree or two.
            for (int t = 0; t < 2; ++t) {
                const Vec2 p = centre + Vec2(rnd.Range(-3, 3), rnd.Range(-3, 3));
                if (Free(keep, p, 1.5f)) ParkTree(detail.At(on(p.x, p.y)), on(p.x, p.y), rnd);
            }
        }

    // Along the pavements: parked cars by the kerb, lamps, benches, signs, bins and letter boxes.
    auto kerbSpot = [&](float fromKerb, float radius, Vec3& at, float& yaw) {
        for (int attempt = 0; attempt < 16; ++attempt) {
            const int i = static_cast<int>(rnd.Range(-2, 2.99f));
            const bool alongZ = rnd.Next() < 0.5f;
            const float side = rnd.Next() < 0.5f ? -1.0f : 1.0f, d = rnd.Range(-kReach + 6, kReach - 6);
            const float line = static_cast<float>(i) * kBlock + side * fromKerb;
            if (FromCrossing(d, kBlock) < kRoad) continue;
            const Vec2 p = alongZ ? Vec2(line, d) : Vec2(d, line);
            if (!Free(keep, p, radius)) continue;
            at = on(p.x, p.y);
            yaw = alongZ ? (side > 0 ? 270.0f : 90.0f) : (side > 0 ? 180.0f : 0.0f);
            return true;
        }
        return false;
    };
    Vec3 at;
    float yaw = 0;
    for (int i = 0; i < 14; ++i)
        if (kerbSpot(kRoad / 2 - 1.3f, 3, at, yaw)) Vehicle(w, root, detail, at, yaw + 90, rnd, i);
    for (int i = 0; i < 24; ++i)
        if (kerbSpot(kRoad / 2 + 0.4f, 1, at, yaw)) StreetLight(w, root, detail, at, yaw + 180);
    for (int i = 0; i < 10; ++i)
        if (kerbSpot(kRoad / 2 + kWalk - 0.5f, 1.5f, at, yaw)) Bench(w, root, detail, at, yaw + 180);
    for (int i = 0; i < 10; ++i)
        if (kerbSpot(kRoad / 2 + 0.3f, 1, at, yaw)) Sign(w, root, detail, at, yaw, i);
    for (int i = 0; i < 8; ++i)
        if (kerbSpot(kRoad / 2 + 0.6f, 1, at, yaw))
            Small(w, root, "trash_bin", at, yaw, {0.2f, 0.45f, 0.25f, 1}, {0.6f, 1, 0.6f});
    for (int i = 0; i < 5; ++i)
        if (kerbSpot(kRoad / 2 + 0.6f, 1, at, yaw))
            Small(w, root, "LetterBox", at, yaw, {0.85f, 0.2f, 0.15f, 1}, {0.5f, 1.3f, 0.4f});
}

}  // namespace aq
