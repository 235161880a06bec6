// Trees, palms, firs, bushes, rocks, flowers and grass around the playing field, kept off the
// characters' start points, the rows' check points, the ponds and the trails worn between the
// rows' places. Only trunks and rocks are solid.
// It is laid out by its own fixed generator: the level never takes numbers from the world's
// seeded random that play depends on.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "content/GamePlayPieces.h"
#include "content/LevelObjects.h"
#include "kit/FollowCamera.h"
#include "platform/engine/MeshBatch.h"
#include "platform/engine/Shore.h"
#include "platform/engine/Visual.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Terrain.h"

namespace aq {
namespace {

using level::Layout;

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

// The water surfaces on the ground, as ellipses: round the water's looks (their shores keep
// inside them) and round the deep water's volumes.
std::vector<Pond> Ponds(World& w) {
    std::vector<Pond> ponds;
    const auto add = [&ponds](Vec2 at, Vec2 half) {
        ponds.push_back({at, glm::max(glm::abs(half), Vec2(1))});
    };
    for (GameObject* o : w.FindGameObjectsWithTag("Water"))
        if (const auto* look = o->GetComponent<Visual>(); look && look->mesh == MeshKind::Water) {
            const Shore shore = Shore::Of(*look);
            add(shore.centre, shore.half);
        }
    for (GameObject* o : w.FindGameObjectsWithTag("Swim"))
        if (const auto* box = o->GetComponent<BoxCollider>()) {
            const Vec3 p = o->transform().position(), s = o->transform().lossyScale() * box->size;
            add({p.x, p.z}, {s.x * 0.5f, s.z * 0.5f});
        }
    return ponds;
}

struct Clearing {
    Vec2 at;
    float radius;
};

// Around each row's start: `rowRadius` metres.
std::vector<Clearing> Clearings(const GamePlayBuild& b, float rowRadius) {
    std::vector<Clearing> keep{{{0, 0}, 9}};
    auto add = [&keep](const Transform& t, float r) {
        keep.push_back({{t.position().x, t.position().z}, r});
    };
    add(b.player->transform(), 8);
    for (const Ref<GameObject>& row : b.questRows) {
        if (!row) continue;
        add(row->transform(), rowRadius);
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

// Out of a pond's water (a rectangle about the ellipse), to its nearest side plus `margin`.
Vec2 AroundPond(const Pond& p, Vec2 at, float margin) {
    const Vec2 d = at - p.centre, reach = p.half + Vec2(margin);
    const Vec2 gap = reach - glm::abs(d);
    if (gap.x <= 0 || gap.y <= 0) return at;
    if (gap.x < gap.y) return {p.centre.x + (d.x < 0 ? -reach.x : reach.x), at.y};
    return {at.x, p.centre.y + (d.y < 0 ? -reach.y : reach.y)};
}

using Trail = std::vector<Vec2>;

float DistanceToTrails(const std::vector<Trail>& trails, Vec2 at) {
    float best = 1e9f;
    for (const Trail& t : trails)
        for (size_t i = 0; i + 1 < t.size(); ++i) {
            const Vec2 ab = t[i + 1] - t[i];
            const float len2 = glm::dot(ab, ab);
            const float k = len2 > 0 ? std::clamp(glm::dot(at - t[i], ab) / len2, 0.0f, 1.0f) : 0.0f;
            best = std::min(best, glm::length(at - (t[i] + ab * k)));
        }
    return best;
}

// Trails worn between the places play happens at. Every place joins the nearest one; further
// links are added only where the way round is much longer than the straight line, so the paths
// close into a loop with a few spokes instead of a star.
std::vector<Trail> Trails(const GamePlayBuild& b, const std::vector<Pond>& ponds, Layout& rnd) {
    std::vector<Vec2> places{{b.player->transform().position().x, b.player->transform().position().z}};
    for (const Ref<GameObject>& row : b.questRows) {
        if (!row) continue;
        const Vec2 at(row->transform().position().x, row->transform().position().z);
        if (std::none_of(places.begin(), places.end(), [at](Vec2 p) { return glm::length(p - at) < 1; }))
            places.push_back(at);
    }
    const size_t n = places.size();
    struct Pair {
        size_t a, b;
        float length;
    };
    std::vector<Pair> pairs;
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j)
            pairs.push_back({i, j, glm::length(places[i] - places[j])});
    std::sort(pairs.begin(), pairs.end(), [](const Pair& x, const Pair& y) { return x.length < y.length; });
    constexpr float kDetour = 2.5f;
    constexpr float kFar = 1e9f;
    std::vector<float> way(n * n, kFar);  // shortest way along the trails laid so far
    for (size_t i = 0; i < n; ++i)
        way[i * n + i] = 0;
    std::vector<Trail> trails;
    for (const Pair& p : pairs) {
        if (way[p.a * n + p.b] <= kDetour * p.length) continue;
        for (size_t i = 0; i < n; ++i)
            for (size_t j = 0; j < n; ++j) {
                const float via = std::min(way[i * n + p.a] + p.length + way[p.b * n + j],
                                           way[i * n + p.b] + p.length + way[p.a * n + j]);
                way[i * n + j] = std::min(way[i * n + j], via);
            }
        // Winding, and round the ponds.
        const Vec2 from = places[p.a], d = places[p.b] - from, side = Vec2(-d.y, d.x) / p.length;
        const int steps = std::max(2, static_cast<int>(p.length / 3));
        const float amp = std::min(3.0f, p.length * 0.07f) * (rnd.Next() < 0.5f ? -1.0f : 1.0f),
                    waves = rnd.Range(1, 2.5f), phase = rnd.Range(0, math::kPi);
        Trail line;
        for (int s = 0; s <= steps; ++s) {
            const float t = static_cast<float>(s) / static_cast<float>(steps);
            Vec2 q = from + d * t +
                     side * (amp * std::sin(math::kPi * t) * std::sin(waves * math::kPi * t + phase));
            // Its ends stay at their places, even one on a shore.
            if (s > 0 && s < steps)
                for (const Pond& pond : ponds)
                    q = AroundPond(pond, q, 1.5f);
            line.push_back(q);
        }
        trails.push_back(std::move(line));
    }
    return trails;
}

float GroundAt(const Terrain& t, Vec2 at) {
    return t.SampleHeight({at.x, 0, at.y}) + t.transform().position().y;
}

// The plants and stones are shapes in a few batches, one per square of the map, so the whole
// wood is a handful of draws and the squares behind the camera are skipped. A plain object
// stands where each tree, bush and rock is, named for what it is.
class Wood {
  public:
    Wood(World& w, GameObject& root) : w_(w), root_(root) {
        for (auto& b : batches_)
            b = &root.AddComponent<MeshBatch>();
    }
    MeshBatch& At(Vec2 p) {
        const auto cell = [](float v) { return std::clamp(static_cast<int>((v + 105.0f) / 70.0f), 0, 2); };
        return *batches_[static_cast<size_t>(cell(p.y) * 3 + cell(p.x))];
    }
    GameObject& Mark(const char* name, Vec3 at) {
        GameObject& o = w_.CreateObject(name, &root_.transform());
        o.transform().setPosition(at);
        return o;
    }

  private:
    World& w_;
    GameObject& root_;
    std::array<MeshBatch*, 9> batches_{};
};

Color Tint(Color c, float k) {
    return {c.r * k, c.g * k, c.b * k, 1};
}

Quat Tilt(Layout& rnd, float degrees) {
    return math::Euler({rnd.Range(-degrees, degrees), rnd.Range(0, 360), rnd.Range(-degrees, degrees)});
}

const Color kBark{0.42f, 0.29f, 0.18f, 1};
const Color kLeaves[] = {
    {0.2f, 0.46f, 0.15f, 1}, {0.28f, 0.52f, 0.14f, 1}, {0.15f, 0.38f, 0.13f, 1}, {0.36f, 0.54f, 0.16f, 1}};
const Color kPetals[] = {{0.92f, 0.2f, 0.25f, 1},  {0.98f, 0.82f, 0.2f, 1},  {0.95f, 0.95f, 0.92f, 1},
                         {0.62f, 0.35f, 0.85f, 1}, {0.98f, 0.55f, 0.15f, 1}, {0.95f, 0.45f, 0.7f, 1}};

// A broad tree: a leaning trunk, a branch or two, and a crown of lumpy clumps.
void LeafTree(MeshBatch& b, Vec3 at, float h, Layout& rnd) {
    const float trunk = h * 0.5f, r = 0.12f + h * 0.035f;
    const Quat lean = Tilt(rnd, 4);
    b.Add(MeshKind::Cylinder, at + Vec3(0, trunk * 0.5f, 0), {r * 2, trunk * 0.5f, r * 2}, kBark, lean);
    const Vec3 top = at + lean * Vec3(0, trunk, 0);
    const Color leaf = Tint(kLeaves[static_cast<int>(rnd.Range(0, 3.99f))], rnd.Range(0.85f, 1.1f));
    const int clumps = 3 + static_cast<int>(rnd.Range(0, 2.99f));
    for (int i = 0; i < clumps; ++i) {
        const float a = rnd.Range(0, 2 * math::kPi), spread = i == 0 ? 0.0f : h * rnd.Range(0.12f, 0.22f);
        const float s = h * (i == 0 ? 0.5f : rnd.Range(0.3f, 0.42f));
        const Vec3 c = top + Vec3(std::cos(a) * spread, h * (i == 0 ? 0.2f : rnd.Range(0.02f, 0.22f)),
                                  std::sin(a) * spread);
        if (i > 0 && i < 3) {
            // A branch from the trunk out to the clump.
            const Vec3 from = at + lean * Vec3(0, trunk * 0.75f, 0), d = c - from;
            const float len = glm::length(d);
            b.Add(MeshKind::Cylinder, from + d * 0.35f, {r, len * 0.35f, r}, kBark,
                  glm::rotation(Vec3(0, 1, 0), d / len));
        }
        BatchShape& clump = b.Add(MeshKind::Sphere, c, {s * 1.1f, s * 0.8f, s * 1.1f},
                                  Tint(leaf, rnd.Range(0.9f, 1.1f)), math::Euler({0, rnd.Range(0, 360), 0}));
        clump.lumpy = 0.16f;
        clump.mottle = 0.14f;
        clump.sway = 0.06f;
    }
}

// A palm: a curving trunk in rings and a tuft of drooping fronds with a few nuts under them.
void Palm(MeshBatch& b, Vec3 at, float h, Layout& rnd) {
    const float yaw = rnd.Range(0, 360), bend = rnd.Range(3, 7);
    const int rings = 5;
    Vec3 p = at;
    Quat q = math::Euler({0, yaw, 0});
    for (int i = 0; i < rings; ++i) {
        q = q * math::Euler({bend, 0, 0});
        const float len = h / rings, r = 0.2f - 0.02f * static_cast<float>(i);
        b.Add(MeshKind::Cylinder, p + q * Vec3(0, len * 0.5f, 0), {r * 2, len * 0.55f, r * 2},
              Tint({0.5f, 0.38f, 0.24f, 1}, i % 2 ? 0.9f : 1.0f), q);
        p += q * Vec3(0, len, 0);
    }
    const Color frond = Tint({0.3f, 0.55f, 0.16f, 1}, rnd.Range(0.85f, 1.1f));
    const int fronds = 7;
    for (int i = 0; i < fronds; ++i) {
        const float a = 360.0f * static_cast<float>(i) / fronds + rnd.Range(-15, 15);
        const Quat dir = math::Euler({rnd.Range(20, 40), a, 0});
        BatchShape& leaf =
            b.Add(MeshKind::Sphere, p + dir * Vec3(0, -0.1f, 1.3f), {0.7f, 0.1f, 2.9f}, frond, dir);
        leaf.mottle = 0.12f;
        leaf.sway = 0.12f;
    }
    for (int i = 0; i < 3; ++i)
        b.Add(MeshKind::Sphere,
              p + math::Euler({0, 120.0f * static_cast<float>(i), 0}) * Vec3(0, -0.3f, 0.25f), Vec3(0.3f),
              {0.36f, 0.25f, 0.12f, 1});
}

// A fir: stacked cones over a short trunk.
void Pine(MeshBatch& b, Vec3 at, float h, Layout& rnd) {
    const float r = 0.1f + h * 0.025f;
    b.Add(MeshKind::Cylinder, at + Vec3(0, h * 0.15f, 0), {r * 2, h * 0.15f, r * 2}, kBark);
    const Color needles = Tint({0.12f, 0.33f, 0.17f, 1}, rnd.Range(0.85f, 1.15f));
    for (int i = 0; i < 3; ++i) {
        const float k = 1.0f - 0.26f * static_cast<float>(i);
        BatchShape& cone = b.Add(MeshKind::Cone, at + Vec3(0, h * (0.42f + 0.2f * static_cast<float>(i)), 0),
                                 {h * 0.46f * k, h * 0.42f * k, h * 0.46f * k}, Tint(needles, 1 + 0.06f * i),
                                 math::Euler({0, rnd.Range(0, 360), 0}));
        cone.lumpy = 0.05f;
        cone.mottle = 0.1f;
        cone.sway = 0.03f * static_cast<float>(i + 1);
    }
}

void Bush(MeshBatch& b, Vec3 at, float s, Layout& rnd) {
    const Color leaf = Tint(kLeaves[static_cast<int>(rnd.Range(0, 3.99f))], rnd.Range(0.8f, 1.05f));
    const int clumps = 2 + static_cast<int>(rnd.Range(0, 2.99f));
    for (int i = 0; i < clumps; ++i) {
        const float a = rnd.Range(0, 2 * math::kPi), d = i == 0 ? 0 : s * 0.45f;
        const float k = i == 0 ? 1.0f : rnd.Range(0.6f, 0.85f);
        BatchShape& c = b.Add(MeshKind::Sphere, at + Vec3(std::cos(a) * d, s * 0.32f * k, std::sin(a) * d),
                              {s * 1.2f * k, s * 0.8f * k, s * 1.2f * k}, leaf);
        c.lumpy = 0.18f;
        c.mottle = 0.15f;
        c.sway = 0.03f;
    }
    if (rnd.Next() < 0.45f) {
        // In bloom.
        const Color petal = kPetals[static_cast<int>(rnd.Range(0, 5.99f))];
        for (int i = 0; i < 6; ++i) {
            const float a = rnd.Range(0, 2 * math::kPi), e = rnd.Range(0.2f, 0.9f);
            b.Add(MeshKind::Sphere,
                  at + Vec3(std::cos(a) * s * 0.55f * e, s * (0.35f + 0.35f * (1 - e)),
                            std::sin(a) * s * 0.55f * e),
                  Vec3(0.16f + s * 0.05f), petal);
        }
    }
}

void Rock(MeshBatch& b, Vec3 at, float s, Layout& rnd) {
    const float k = rnd.Range(0.8f, 1.1f);
    const Color stone = rnd.Next() < 0.3f ? Color{0.52f * k, 0.46f * k, 0.38f * k, 1}
                                          : Color{0.5f * k, 0.5f * k, 0.48f * k, 1};
    const int pieces = 1 + static_cast<int>(rnd.Range(0, 2.4f));
    for (int i = 0; i < pieces; ++i) {
        const float a = rnd.Range(0, 2 * math::kPi), d = i == 0 ? 0 : s * 0.7f,
                    m = i == 0 ? 1.0f : rnd.Range(0.35f, 0.6f);
        const bool angular = rnd.Next() < 0.4f;
        BatchShape& r = b.Add(angular ? MeshKind::Box : MeshKind::Sphere,
                              at + Vec3(std::cos(a) * d, s * 0.18f * m, std::sin(a) * d),
                              {s * 1.3f * m, s * (angular ? 0.55f : 0.75f) * m, s * m}, stone, Tilt(rnd, 12));
        r.lumpy = angular ? 0.08f : 0.2f;
        r.mottle = 0.12f;
    }
}

// A patch of flowers on thin stems, one or two colours to a patch.
void Flowers(MeshBatch& b, Vec3 at, Layout& rnd) {
    const Color a = kPetals[static_cast<int>(rnd.Range(0, 5.99f))],
                c = kPetals[static_cast<int>(rnd.Range(0, 5.99f))];
    const int n = 7 + static_cast<int>(rnd.Range(0, 5.99f));
    for (int i = 0; i < n; ++i) {
        const float ang = rnd.Range(0, 2 * math::kPi), d = std::sqrt(rnd.Next()) * 1.6f,
                    h = rnd.Range(0.25f, 0.5f);
        const Vec3 foot = at + Vec3(std::cos(ang) * d, 0, std::sin(ang) * d);
        BatchShape& stem =
            b.Add(MeshKind::Box, foot + Vec3(0, h * 0.5f, 0), {0.04f, h, 0.04f}, {0.25f, 0.5f, 0.18f, 1});
        stem.sway = 0.05f;
        BatchShape& head =
            b.Add(MeshKind::Sphere, foot + Vec3(0, h, 0), {0.28f, 0.12f, 0.28f}, i % 3 ? a : c);
        head.sway = 0.05f;
    }
}

// A tuft of grass blades.
void Tuft(MeshBatch& b, Vec3 at, Layout& rnd) {
    const Color blade = Tint({0.36f, 0.6f, 0.2f, 1}, rnd.Range(0.85f, 1.1f));
    for (int i = 0; i < 5; ++i) {
        const float h = rnd.Range(0.25f, 0.55f);
        BatchShape& g =
            b.Add(MeshKind::Cone, at + Vec3(rnd.Range(-0.3f, 0.3f), h * 0.5f, rnd.Range(-0.3f, 0.3f)),
                  {0.07f, h, 0.07f}, blade, Tilt(rnd, 15));
        g.sway = 0.08f;
    }
}

// Trunks and rocks stop the player like walls do.
void Solid(GameObject& o, Vec3 size, Vec3 centre) {
    o.setTag("Props");
    auto& box = o.AddComponent<BoxCollider>();
    box.size = size;
    box.center = centre;
}

}  // namespace

void BuildScenery(GamePlayBuild& b) {
    World& w = b.world;
    const Terrain& ground = *b.terrain->GetComponent<Terrain>();
    const std::vector<Pond> ponds = Ponds(w);
    GameObject& root = w.CreateObject("Scenery");
    b.scenery = &root;
    // Flowers and grass may grow near a row's start; trunks and rocks leave its hunting ground
    // open, so the chases there are not cut short by trees.
    const std::vector<Clearing> open = Clearings(b, 8), hunting = Clearings(b, 22);
    Layout winding(0x51a7e3c9u);
    const std::vector<Trail> trails = Trails(b, ponds, winding);
    if (Visual* land = b.terrain->GetComponent<Visual>()) {
        land->tracks = trails;
        land->MarkGeometryDirty();
    }
    Layout rnd(0x2f6b3a1du);
    Wood wood(w, root);

    // Picks a free spot in a ring around the middle; gives up after a few tries. Trunks, rocks
    // and bushes stand well back from the trails, flowers and grass may line them.
    auto spot = [&](float rMin, float rMax, Vec2& out, bool solid = false, float offTrail = 3.5f) {
        const std::vector<Clearing>& keep = solid ? hunting : open;
        for (int attempt = 0; attempt < 12; ++attempt) {
            const float a = rnd.Range(0, 2 * math::kPi);
            const float r = std::sqrt(rnd.Range(rMin * rMin, rMax * rMax));
            const Vec2 p(std::cos(a) * r, std::sin(a) * r);
            if (Free(keep, ponds, p) && DistanceToTrails(trails, p) > offTrail) return out = p, true;
        }
        return false;
    };
    auto on = [&](Vec2 p, float sink = 0) { return Vec3(p.x, GroundAt(ground, p) - sink, p.y); };

    Vec2 p;
    // More tries in the middle: the rows' hunting grounds and the trails leave little room there.
    constexpr int kInner = 30;
    for (int i = 0; i < 64 + kInner - 20; ++i)
        if (spot(i < kInner ? 14.0f : 45.0f, i < kInner ? 58.0f : 98.0f, p, true)) {
            // Broad trees shade the middle of the field; palms and firs take over further out.
            const float kind = rnd.Next() * (i < kInner ? 0.6f : 1.0f), h = rnd.Range(4.5f, 9.0f);
            const Vec3 at = on(p, 0.1f);
            // Named so impact sounds pick the grass clip for them.
            const char* name = kind < 0.4f ? "Maple" : kind < 0.7f ? "Palm_tree" : "Pine_tree";
            if (kind < 0.4f)
                LeafTree(wood.At(p), at, h, rnd);
            else if (kind < 0.7f)
                Palm(wood.At(p), at, h * 1.1f, rnd);
            else
                Pine(wood.At(p), at, h, rnd);
            const float r = 0.3f + h * 0.04f;
            Solid(wood.Mark(name, at), {r * 2, h * 0.5f, r * 2}, {0, h * 0.25f, 0});
        }
    for (int i = 0; i < 26; ++i)
        if (spot(10, 92, p, true)) {
            const float s = rnd.Range(0.5f, 2.0f);
            Rock(wood.At(p), on(p), s, rnd);
            Solid(wood.Mark("Rock", on(p)), {s * 1.2f, s * 0.6f, s * 0.9f}, {0, s * 0.25f, 0});
        }
    for (int i = 0; i < 30; ++i)
        if (spot(8, 85, p)) {
            const float s = rnd.Range(0.8f, 1.7f);
            Bush(wood.At(p), on(p), s, rnd);
            // The player brushes through a bush, and it rustles; the camera stops at it.
            GameObject& mark = wood.Mark("bush", on(p));
            mark.layer = FollowCamera::kSceneryLayer;
            auto& leaves = mark.AddComponent<BoxCollider>();
            leaves.isTrigger = true;
            leaves.size = {s * 1.6f, s * 0.8f, s * 1.6f};
            leaves.center = {0, s * 0.35f, 0};
        }
    for (int i = 0; i < 18; ++i)
        if (spot(6, 75, p, false, 2.6f)) Flowers(wood.At(p), on(p), rnd);
    for (int i = 0; i < 70; ++i)
        if (spot(5, 80, p, false, 1.8f)) Tuft(wood.At(p), on(p), rnd);
}

}  // namespace aq
