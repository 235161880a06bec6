// The city world, a second look of the same level: streets, buildings, parked vehicles, benches,
// signs, street lights, bins and letter boxes instead of the jungle's trees. The quest rows, the
// characters and the spawners are the same. Like the jungle's scenery it has no colliders, so play
// is the same in both worlds, and it is laid out by its own fixed generator. Objects carry the
// names (and "Building"/"Vehicle" tags) that impact sounds pick their clips by.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "content/GamePlayPieces.h"
#include "content/LevelObjects.h"
#include "platform/engine/World.h"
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
    for (const char* tag : {"Water", "Swim"})
        for (GameObject* o : b.world.FindGameObjectsWithTag(tag)) {
            const Vec3 p = o->transform().position(), s = o->transform().lossyScale();
            keep.push_back({{p.x, p.z}, std::max(std::abs(s.x), std::abs(s.z)) * 0.5f + 3});
        }
    return keep;
}

bool Free(const std::vector<Clearing>& keep, Vec2 at, float radius) {
    for (const Clearing& c : keep) {
        const Vec2 d = at - c.at;
        const float r = c.radius + radius;
        if (d.x * d.x + d.y * d.y < r * r) return false;
    }
    return true;
}

float GroundAt(const Terrain* t, Vec2 at) {
    return t ? t->SampleHeight({at.x, 0, at.y}) + t->transform().position().y : 0;
}

Visual& Box(World& w, GameObject& parent, const std::string& name, Color color, Vec3 at, Vec3 size) {
    GameObject& o = w.CreateObject(name, &parent.transform());
    o.transform().setLocalPosition(at);
    Visual& v = Look(o, MeshKind::Box, color);
    v.size = size;
    return v;
}

void Building(World& w, GameObject& root, Vec3 at, float yaw, Layout& rnd, int n) {
    GameObject& b = w.CreateObject("Building_" + std::to_string(n), &root.transform());
    b.setTag("Building");
    b.transform().setPosition(at);
    b.transform().setEulerAngles({0, yaw, 0});
    const float wide = rnd.Range(7, 13), deep = rnd.Range(7, 12), high = rnd.Range(9, 28);
    const float k = rnd.Range(0.75f, 1.05f);
    const Color walls[] = {
        {0.78f, 0.72f, 0.62f, 1}, {0.62f, 0.66f, 0.72f, 1}, {0.75f, 0.5f, 0.42f, 1}, {0.85f, 0.84f, 0.8f, 1}};
    const Color wall = walls[n % 4];
    Visual& v = Look(b, MeshKind::Box, {wall.r * k, wall.g * k, wall.b * k, 1});
    // Rows of windows.
    v.pattern = TexturePattern::Stripes;
    v.secondColor = {0.25f, 0.35f, 0.45f, 1};
    v.patternScale = high / 3;
    v.size = {wide, high, deep};
    v.center = {0, high / 2, 0};
    Box(w, b, "BuildingRoof", {0.3f, 0.3f, 0.32f, 1}, {0, high + 0.2f, 0}, {wide + 0.4f, 0.4f, deep + 0.4f});
    Box(w, b, "BuildingDoor", {0.35f, 0.22f, 0.12f, 1}, {0, 1.2f, deep / 2 + 0.02f}, {1.6f, 2.4f, 0.1f});
}

void Vehicle(World& w, GameObject& root, Vec3 at, float yaw, Layout& rnd, int n) {
    const bool bus = n % 5 == 4;
    GameObject& car = w.CreateObject(std::string(bus ? "Vehicle_Bus_" : "Vehicle_Car_") + std::to_string(n),
                                     &root.transform());
    car.setTag("Vehicle");
    car.transform().setPosition(at);
    car.transform().setEulerAngles({0, yaw, 0});
    const Color paints[] = {{0.8f, 0.15f, 0.12f, 1},
                            {0.15f, 0.35f, 0.8f, 1},
                            {0.95f, 0.8f, 0.2f, 1},
                            {0.9f, 0.9f, 0.9f, 1},
                            {0.2f, 0.2f, 0.22f, 1}};
    const Color paint = bus ? Color{0.95f, 0.65f, 0.1f, 1} : paints[static_cast<int>(rnd.Range(0, 4.99f))];
    const float len = bus ? 9.0f : 4.2f, high = bus ? 2.4f : 0.8f;
    Visual& body = Look(car, MeshKind::Box, paint);
    body.size = {1.9f, high, len};
    body.center = {0, 0.45f + high / 2, 0};
    if (!bus) Box(w, car, "VehicleCabin", {0.3f, 0.4f, 0.5f, 1}, {0, 1.55f, -0.2f}, {1.7f, 0.7f, 2.2f});
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f}) {
            GameObject& wheel = w.CreateObject("VehicleWheel", &car.transform());
            wheel.transform().setLocalPosition({sx * 0.95f, 0.4f, sz * len * 0.32f});
            wheel.transform().setLocalEulerAngles({0, 0, 90});
            Visual& tyre = Look(wheel, MeshKind::Cylinder, {0.08f, 0.08f, 0.08f, 1});
            tyre.size = {0.8f, 0.3f, 0.8f};
        }
}

void StreetLight(World& w, GameObject& root, Vec3 at) {
    GameObject& pole = w.CreateObject("StreetLight", &root.transform());
    pole.transform().setPosition(at);
    Visual& v = Look(pole, MeshKind::Cylinder, {0.25f, 0.27f, 0.3f, 1});
    v.size = {0.18f, 5, 0.18f};
    v.center = {0, 2.5f, 0};
    GameObject& lamp = w.CreateObject("StreetLightLamp", &pole.transform());
    lamp.transform().setLocalPosition({0, 5.1f, 0});
    Visual& glow = Look(lamp, MeshKind::Sphere, {1, 0.93f, 0.7f, 1});
    glow.size = Vec3(0.6f);
    glow.unlit = true;
}

void Bench(World& w, GameObject& root, Vec3 at, float yaw) {
    GameObject& bench = w.CreateObject("Bench", &root.transform());
    bench.transform().setPosition(at);
    bench.transform().setEulerAngles({0, yaw, 0});
    Visual& seat = Look(bench, MeshKind::Box, {0.55f, 0.36f, 0.2f, 1});
    seat.size = {2, 0.12f, 0.6f};
    seat.center = {0, 0.5f, 0};
    Box(w, bench, "BenchBack", {0.55f, 0.36f, 0.2f, 1}, {0, 0.9f, -0.28f}, {2, 0.5f, 0.08f});
    for (float sx : {-0.85f, 0.85f})
        Box(w, bench, "BenchLeg", {0.2f, 0.2f, 0.22f, 1}, {sx, 0.25f, 0}, {0.08f, 0.5f, 0.5f});
}

void Sign(World& w, GameObject& root, Vec3 at, float yaw, int n) {
    GameObject& sign = w.CreateObject("Sign_" + std::to_string(n), &root.transform());
    sign.transform().setPosition(at);
    sign.transform().setEulerAngles({0, yaw, 0});
    Visual& pole = Look(sign, MeshKind::Cylinder, {0.6f, 0.6f, 0.62f, 1});
    pole.size = {0.1f, 2.6f, 0.1f};
    pole.center = {0, 1.3f, 0};
    const Color faces[] = {{0.85f, 0.15f, 0.12f, 1}, {0.15f, 0.45f, 0.85f, 1}, {0.2f, 0.6f, 0.25f, 1}};
    Box(w, sign, "SignPanel", faces[n % 3], {0, 2.7f, 0}, {0.9f, 0.9f, 0.06f});
}

void Small(World& w, GameObject& root, const char* name, Vec3 at, Color color, Vec3 size) {
    GameObject& o = w.CreateObject(name, &root.transform());
    o.transform().setPosition(at);
    Visual& v = Look(o, MeshKind::Box, color);
    v.size = size;
    v.center = {0, size.y / 2, 0};
}

}  // namespace

void BuildCityLook(GamePlayBuild& b) {
    World& w = b.world;
    const Terrain* ground = b.terrain ? b.terrain->GetComponent<Terrain>() : nullptr;
    GameObject& root = w.CreateObject("City");
    const std::vector<Clearing> keep = Clearings(b);
    Layout rnd(0x51c17e5u);

    // Two avenues crossing at the middle and a ring of streets, drawn just over the ground.
    GameObject& streets = w.CreateObject("Streets", &root.transform());
    const Color asphalt{0.22f, 0.22f, 0.24f, 1};
    for (int i = -2; i <= 2; ++i) {
        const float at = static_cast<float>(i) * 32;
        Visual& ns =
            Box(w, streets, "Street", asphalt, {at, GroundAt(ground, {at, 0}) + 0.03f, 0}, {8, 0.05f, 150});
        ns.pattern = TexturePattern::Stripes;
        ns.secondColor = {0.9f, 0.9f, 0.85f, 1};
        ns.patternScale = 0.6f;
        Box(w, streets, "Street", asphalt, {0, GroundAt(ground, {0, at}) + 0.04f, at}, {150, 0.05f, 8});
    }

    auto spot = [&](float rMin, float rMax, float radius, Vec2& out) {
        for (int attempt = 0; attempt < 16; ++attempt) {
            const float a = rnd.Range(0, 2 * math::kPi);
            const float r = std::sqrt(rnd.Range(rMin * rMin, rMax * rMax));
            const Vec2 p(std::cos(a) * r, std::sin(a) * r);
            if (Free(keep, p, radius)) return out = p, true;
        }
        return false;
    };
    // Buildings and vehicles line up with the streets: a right angle of yaw, chosen per object.
    auto squareYaw = [&rnd] { return static_cast<float>(static_cast<int>(rnd.Range(0, 3.99f))) * 90.0f; };

    Vec2 p;
    for (int i = 0; i < 30; ++i)
        if (spot(18, 95, 7, p))
            Building(w, root, {p.x, GroundAt(ground, p) - 0.05f, p.y}, squareYaw(), rnd, i);
    for (int i = 0; i < 14; ++i)
        if (spot(10, 80, 3, p)) Vehicle(w, root, {p.x, GroundAt(ground, p), p.y}, squareYaw(), rnd, i);
    for (int i = 0; i < 18; ++i)
        if (spot(6, 85, 1, p)) StreetLight(w, root, {p.x, GroundAt(ground, p), p.y});
    for (int i = 0; i < 10; ++i)
        if (spot(6, 70, 1.5f, p)) Bench(w, root, {p.x, GroundAt(ground, p), p.y}, squareYaw());
    for (int i = 0; i < 10; ++i)
        if (spot(6, 80, 1, p)) Sign(w, root, {p.x, GroundAt(ground, p), p.y}, squareYaw(), i);
    for (int i = 0; i < 8; ++i)
        if (spot(6, 70, 1, p))
            Small(w, root, "trash_bin", {p.x, GroundAt(ground, p), p.y}, {0.2f, 0.45f, 0.25f, 1},
                  {0.6f, 1, 0.6f});
    for (int i = 0; i < 5; ++i)
        if (spot(6, 70, 1, p))
            Small(w, root, "LetterBox", {p.x, GroundAt(ground, p), p.y}, {0.85f, 0.2f, 0.15f, 1},
                  {0.5f, 1.3f, 0.4f});
}

}  // namespace aq
