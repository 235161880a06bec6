// Trees, rocks, bushes and grass around the playing field, kept off the characters' start points,
// the rows' check points and the ponds. Scenery has no colliders, so nothing in play changes, and
// it is laid out by its own fixed generator: the level never takes numbers from the world's seeded
// random that play depends on.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "content/GamePlayPieces.h"
#include "content/LevelObjects.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Terrain.h"

namespace aq {
namespace {

using level::Layout;
using level::Look;

struct Pond {
    Vec2 centre;
    Vec2 half;
};

bool NearPond(const std::vector<Pond>& ponds, Vec2 at, float margin) {
    for (const Pond& p : ponds) {
        const float dx = (at.x - p.centre.x) / (p.half.x + margin),
                    dz = (at.y - p.centre.y) / (p.half.y + margin);
        if (dx * dx + dz * dz < 1) return true;
    }
    return false;
}

// The water surfaces on the ground, as ellipses.
std::vector<Pond> Ponds(World& w) {
    std::vector<Pond> ponds;
    for (const char* tag : {"Water", "Swim"})
        for (GameObject* o : w.FindGameObjectsWithTag(tag)) {
            const Vec3 p = o->transform().position();
            Vec3 s = o->transform().lossyScale();
            if (const auto* box = o->GetComponent<BoxCollider>()) s *= box->size;
            ponds.push_back(
                {{p.x, p.z}, {std::max(1.0f, std::abs(s.x) * 0.5f), std::max(1.0f, std::abs(s.z) * 0.5f)}});
        }
    return ponds;
}

struct Clearing {
    Vec2 at;
    float radius;
};

std::vector<Clearing> Clearings(const GamePlayBuild& b) {
    std::vector<Clearing> keep{{{0, 0}, 9}};
    auto add = [&keep](const Transform& t, float r) {
        keep.push_back({{t.position().x, t.position().z}, r});
    };
    add(b.player->transform(), 8);
    for (const Ref<GameObject>& row : b.questRows) {
        if (!row) continue;
        add(row->transform(), 8);
        for (Transform* c : row->transform().children())
            add(*c, 4);
    }
    for (Transform* c : b.wildAnimals->transform().children())
        add(*c, 3);
    return keep;
}

bool Free(const std::vector<Clearing>& keep, const std::vector<Pond>& ponds, Vec2 at) {
    for (const Clearing& c : keep) {
        const Vec2 d = at - c.at;
        if (d.x * d.x + d.y * d.y < c.radius * c.radius) return false;
    }
    return !NearPond(ponds, at, 2.5f);
}

float GroundAt(const Terrain& t, Vec2 at) {
    return t.SampleHeight({at.x, 0, at.y}) + t.transform().position().y;
}

void Tree(World& w, GameObject& parent, Vec3 at, float height, bool pine, float yaw, Layout& rnd) {
    GameObject& tree = w.CreateObject(pine ? "Pine_tree" : "Maple", &parent.transform());
    tree.transform().setPosition(at);
    tree.transform().setEulerAngles({0, yaw, 0});
    const float trunk = height * (pine ? 0.35f : 0.45f);
    auto& bark = Look(tree, MeshKind::Cylinder, {0.42f, 0.29f, 0.18f, 1});
    bark.size = {0.16f * height * 0.5f + 0.12f, trunk, 0.16f * height * 0.5f + 0.12f};
    bark.center = {0, trunk * 0.5f, 0};
    GameObject& crown = w.CreateObject("Crown", &tree.transform());
    const float g = rnd.Range(0.85f, 1.1f);
    if (pine) {
        auto& leaves = Look(crown, MeshKind::Cone, {0.13f * g, 0.36f * g, 0.16f * g, 1});
        leaves.size = {height * 0.42f, height * 0.72f, height * 0.42f};
        leaves.center = {0, trunk * 0.8f + height * 0.36f, 0};
    } else {
        auto& leaves = Look(crown, MeshKind::Sphere, {0.2f * g, 0.47f * g, 0.16f * g, 1});
        leaves.pattern = TexturePattern::Noise;
        leaves.secondColor = {0.15f * g, 0.37f * g, 0.12f * g, 1};
        leaves.size = {height * 0.55f, height * 0.5f, height * 0.55f};
        leaves.center = {0, trunk + height * 0.18f, 0};
    }
}

}  // namespace

void BuildScenery(GamePlayBuild& b) {
    World& w = b.world;
    const Terrain& ground = *b.terrain->GetComponent<Terrain>();
    const std::vector<Pond> ponds = Ponds(w);
    GameObject& root = w.CreateObject("Scenery");
    b.scenery = &root;
    const std::vector<Clearing> keep = Clearings(b);
    Layout rnd(0x2f6b3a1du);

    // Picks a free spot in a ring around the middle; gives up after a few tries.
    auto spot = [&](float rMin, float rMax, Vec2& out) {
        for (int attempt = 0; attempt < 12; ++attempt) {
            const float a = rnd.Range(0, 2 * math::kPi);
            const float r = std::sqrt(rnd.Range(rMin * rMin, rMax * rMax));
            const Vec2 p(std::cos(a) * r, std::sin(a) * r);
            if (Free(keep, ponds, p)) return out = p, true;
        }
        return false;
    };

    Vec2 p;
    for (int i = 0; i < 38; ++i)
        if (spot(i < 14 ? 14.0f : 50.0f, i < 14 ? 58.0f : 96.0f, p)) {
            const bool pine = rnd.Next() < 0.45f;
            Tree(w, root, {p.x, GroundAt(ground, p) - 0.1f, p.y}, rnd.Range(4.5f, 8.5f), pine,
                 rnd.Range(0, 360), rnd);
        }
    for (int i = 0; i < 20; ++i)
        if (spot(10, 92, p)) {
            GameObject& rock = w.CreateObject("Rock", &root.transform());
            const float s = rnd.Range(0.6f, 2.2f);
            rock.transform().setPosition({p.x, GroundAt(ground, p), p.y});
            rock.transform().setEulerAngles({rnd.Range(-8, 8), rnd.Range(0, 360), rnd.Range(-8, 8)});
            const float k = rnd.Range(0.9f, 1.1f);
            auto& v = Look(rock, MeshKind::Sphere, {0.5f * k, 0.5f * k, 0.48f * k, 1});
            v.pattern = TexturePattern::Noise;
            v.secondColor = {0.38f * k, 0.38f * k, 0.37f * k, 1};
            v.size = {s * 1.3f, s * 0.75f, s};
            v.center = {0, s * 0.2f, 0};
        }
    for (int i = 0; i < 16; ++i)
        if (spot(8, 80, p)) {
            GameObject& bush = w.CreateObject("bush", &root.transform());
            const float s = rnd.Range(0.9f, 1.8f);
            bush.transform().setPosition({p.x, GroundAt(ground, p), p.y});
            auto& v = Look(bush, MeshKind::Sphere, {0.22f, 0.5f, 0.2f, 1});
            v.pattern = TexturePattern::Spots;
            v.secondColor = {0.17f, 0.4f, 0.15f, 1};
            v.size = {s * 1.4f, s, s * 1.4f};
            v.center = {0, s * 0.3f, 0};
        }
    // Grass patches: a lighter disc with a few tufts on it.
    for (int i = 0; i < 12; ++i)
        if (spot(6, 70, p)) {
            GameObject& patch = w.CreateObject("Grass", &root.transform());
            const float s = rnd.Range(2.0f, 3.5f);
            patch.transform().setPosition({p.x, GroundAt(ground, p), p.y});
            auto& disc = Look(patch, MeshKind::Cylinder, {0.45f, 0.68f, 0.27f, 1});
            disc.pattern = TexturePattern::Noise;
            disc.secondColor = {0.38f, 0.6f, 0.22f, 1};
            disc.size = {s, 0.04f, s};
            disc.center = {0, 0.02f, 0};
            for (int t = 0; t < 3; ++t) {
                GameObject& tuft = w.CreateObject("Tuft", &patch.transform());
                tuft.transform().setLocalPosition(
                    {rnd.Range(-0.3f, 0.3f) * s, 0, rnd.Range(-0.3f, 0.3f) * s});
                auto& blade = Look(tuft, MeshKind::Cone, {0.4f, 0.66f, 0.22f, 1});
                const float h = rnd.Range(0.4f, 0.8f);
                blade.size = {0.3f, h, 0.3f};
                blade.center = {0, h * 0.5f, 0};
            }
        }
}

}  // namespace aq
