// What the level looks like: the sun, sky and fog, hills around the playing field, the water
// surfaces, trees, rocks, bushes and grass, the glow of the check points, and a body for every
// character the scene left without one. The playing field keeps its flat ground and scenery has
// no colliders, so nothing in play changes. Anything that already has a look keeps it.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "content/GamePlayLook.h"
#include "content/GamePlayScene.h"
#include "core/SaveKeys.h"
#include "core/SavedSettings.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Light.h"
#include "platform/engine/RenderSettings.h"
#include "platform/engine/Visual.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Terrain.h"
#include "platform/physics/TerrainCollider.h"
#include "quest/QuestManager.h"
#include "status/StatusC.h"

namespace aq {

AQ_REGISTER(GamePlayLook) {
    r.field("subject", &GamePlayLook::subject);
    r.field("offset", &GamePlayLook::offset);
    r.field("lookAt", &GamePlayLook::lookAt);
    r.method("Frame", &GamePlayLook::Frame);
}

void GamePlayLook::LateUpdate() {
    Frame();
}

void GamePlayLook::Frame() {
    GameObject* who = subject.get();
    if (!who)
        if (QuestManager* q = QuestManager::ins.get()) who = q->playedCharacter();
    if (!who) return;
    const Transform& t = who->transform();
    transform().setPosition(t.position() + t.rotation() * offset);
    transform().LookAt(t.position() + t.rotation() * lookAt);
}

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

// A pond: an ellipse on the ground, hollowed out under its water.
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

// A fixed layout: the same small generator every build, so the level never takes numbers from
// the world's seeded random that play depends on.
struct Layout {
    uint32_t state = 0x2f6b3a1du;
    float Next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }
    float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }
};

Visual& Look(GameObject& o, MeshKind mesh, Color color) {
    auto& v = o.AddComponent<Visual>();
    v.mesh = mesh;
    v.color = color;
    return v;
}

bool HasLook(const GameObject& o) {
    return o.GetComponentInChildren<Visual>(true) != nullptr;
}

// ---- sky, sun, fog -----------------------------------------------------------------------------

void Environment(World& w) {
    if (!RenderSettings::Find(w)) {
        auto& s = w.CreateObject("Environment").AddComponent<RenderSettings>();
        s.skyColor = {0.56f, 0.77f, 0.95f, 1};
        s.ambientLight = {0.46f, 0.48f, 0.52f, 1};
        s.fogColor = {0.7f, 0.82f, 0.9f, 1};
        s.fogDensity = 0.0095f;
    }
    if (!Light::Main(w)) {
        GameObject& sun = w.CreateObject("Sun");
        sun.transform().setEulerAngles({48, -35, 0});
        auto& l = sun.AddComponent<Light>();
        l.color = {1.0f, 0.95f, 0.84f, 1};
        l.intensity = 1.05f;
    }
}

// ---- ground and water --------------------------------------------------------------------------

std::vector<Pond> Ponds(World& w) {
    std::vector<Pond> ponds;
    for (const char* tag : {"Water", "Swim"})
        for (GameObject* o : w.FindGameObjectsWithTag(tag)) {
            const Vec3 p = o->transform().position();
            Vec3 s = o->transform().lossyScale();
            if (const auto* box = o->GetComponent<BoxCollider>()) s *= box->size;
            ponds.push_back(
                {{p.x, p.z}, {std::max(1.0f, std::abs(s.x) * 0.5f), std::max(1.0f, std::abs(s.z) * 0.5f)}});
            Visual* v = o->GetComponent<Visual>();
            if (!v) {
                v = &Look(*o, MeshKind::Water, {0.16f, 0.45f, 0.62f, 0.78f});
                // The water mesh is ten units a side.
                v->size = {s.x / 10 / std::max(1e-3f, std::abs(o->transform().lossyScale().x)), 1,
                           s.z / 10 / std::max(1e-3f, std::abs(o->transform().lossyScale().z))};
                v->waveHeight = 0.04f;
            }
            // Lifted off the ground it lies on, waves included, so the grass never shows through.
            if (v->mesh == MeshKind::Water && v->center.y <= 0) v->center.y = v->waveHeight + 0.04f;
        }
    return ponds;
}

// The ground's terrain gets hills outside the playing field; where play happens it stays flat at
// the height it had, so everything placed on it still stands where it stood.
void Ground(World& w, const std::vector<Pond>& ponds) {
    Terrain* terrain = w.FindObjectOfType<Terrain>();
    GameObject* ground = terrain ? &terrain->gameObject() : w.Find("Terrain");
    if (!ground) {
        ground = &w.CreateObject("Terrain");
        ground->transform().setPosition({-100, 0, -100});
    }
    if (!terrain) terrain = &ground->AddComponent<Terrain>();
    if (terrain->resolution < 64) terrain->SetHeights(101, 2, [](float, float) { return 0.0f; });

    const Vec3 start = ground->transform().position();
    const int n = terrain->resolution;
    terrain->heights.resize(static_cast<size_t>(n) * n, 0.0f);
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) {
            const float wx = start.x + x * terrain->cellSize, wz = start.z + z * terrain->cellSize;
            // Never under the ponds: the ground there is what their water lies on.
            if (NearPond(ponds, {wx, wz}, 1)) continue;
            terrain->heights[static_cast<size_t>(z) * n + x] += HillHeight(wx, wz);
        }
    terrain->RefreshHeights();
    // The hills are solid: the flat field keeps its own floor, the slopes need the height field.
    ground->GetOrAddComponent<TerrainCollider>();

    Visual* v = ground->GetComponent<Visual>();
    if (!v) {
        v = &Look(*ground, MeshKind::Terrain, {0.35f, 0.56f, 0.22f, 1});
        v->pattern = TexturePattern::Noise;
        v->secondColor = {0.27f, 0.45f, 0.17f, 1};
        v->patternScale = 48;
    }
    v->MarkGeometryDirty();
}

// ---- scenery -----------------------------------------------------------------------------------

struct Clearing {
    Vec2 at;
    float radius;
};

std::vector<Clearing> Clearings(GamePlayBuild& b) {
    std::vector<Clearing> keep{{{0, 0}, 9}};
    auto add = [&keep](const Transform& t, float r) {
        keep.push_back({{t.position().x, t.position().z}, r});
    };
    add(b.player.transform(), 8);
    for (const Ref<GameObject>& row : b.questRows) {
        if (!row) continue;
        add(row->transform(), 8);
        for (Transform* c : row->transform().children())
            add(*c, 4);
    }
    for (Transform* c : b.wildAnimals.transform().children())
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

float GroundAt(World& w, Vec2 at) {
    const Terrain* t = Terrain::activeTerrain(w);
    if (!t) t = w.FindObjectOfType<Terrain>();
    return t ? t->SampleHeight({at.x, 0, at.y}) + t->transform().position().y : 0.0f;
}

void Tree(World& w, GameObject& parent, Vec3 at, float height, bool pine, float yaw, Layout& rnd) {
    GameObject& tree = w.CreateObject(pine ? "Pine" : "Tree", &parent.transform());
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

void Scenery(GamePlayBuild& b, const std::vector<Pond>& ponds) {
    World& w = b.world;
    if (w.Find("Scenery")) return;
    GameObject& root = w.CreateObject("Scenery");
    const std::vector<Clearing> keep = Clearings(b);
    Layout rnd;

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
            Tree(w, root, {p.x, GroundAt(w, p) - 0.1f, p.y}, rnd.Range(4.5f, 8.5f), pine, rnd.Range(0, 360),
                 rnd);
        }
    for (int i = 0; i < 20; ++i)
        if (spot(10, 92, p)) {
            GameObject& rock = w.CreateObject("Rock", &root.transform());
            const float s = rnd.Range(0.6f, 2.2f);
            rock.transform().setPosition({p.x, GroundAt(w, p), p.y});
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
            GameObject& bush = w.CreateObject("Bush", &root.transform());
            const float s = rnd.Range(0.9f, 1.8f);
            bush.transform().setPosition({p.x, GroundAt(w, p), p.y});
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
            patch.transform().setPosition({p.x, GroundAt(w, p), p.y});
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

// ---- creatures ---------------------------------------------------------------------------------

struct Fur {
    Color color;
    TexturePattern pattern;
    Color second;
};

// The four body textures of the customisation screen, by the saved choice.
const std::array<Fur, 4> kFurs = {{
    {{0.93f, 0.55f, 0.18f, 1}, TexturePattern::Stripes, {0.18f, 0.1f, 0.06f, 1}},
    {{0.9f, 0.75f, 0.38f, 1}, TexturePattern::Spots, {0.3f, 0.2f, 0.1f, 1}},
    {{0.6f, 0.6f, 0.62f, 1}, TexturePattern::Patches, {0.85f, 0.85f, 0.85f, 1}},
    {{0.16f, 0.15f, 0.16f, 1}, TexturePattern::Noise, {0.28f, 0.26f, 0.3f, 1}},
}};

struct Wild {
    std::string_view prefix;
    ModelKind model;
    float length;
    Color color;
    TexturePattern pattern;
    Color second;
};

const Wild kWild[] = {
    {"Boar",
     ModelKind::Quadruped,
     1.1f,
     {0.36f, 0.25f, 0.18f, 1},
     TexturePattern::Noise,
     {0.22f, 0.15f, 0.1f, 1}},
    {"Deer",
     ModelKind::Quadruped,
     1.4f,
     {0.68f, 0.46f, 0.26f, 1},
     TexturePattern::Spots,
     {0.92f, 0.86f, 0.74f, 1}},
    {"Zebra",
     ModelKind::Quadruped,
     1.7f,
     {0.93f, 0.93f, 0.9f, 1},
     TexturePattern::Stripes,
     {0.08f, 0.08f, 0.08f, 1}},
    {"Squirrel", ModelKind::Quadruped, 0.45f, {0.62f, 0.32f, 0.14f, 1}, TexturePattern::None, {}},
    {"Hare", ModelKind::Quadruped, 0.5f, {0.75f, 0.7f, 0.6f, 1}, TexturePattern::None, {}},
    {"Duck", ModelKind::Bird, 0.6f, {0.4f, 0.3f, 0.2f, 1}, TexturePattern::None, {}},
    {"Gorilla", ModelKind::Biped, 1.6f, {0.15f, 0.14f, 0.14f, 1}, TexturePattern::None, {}},
};

// An animal's body on its "Model" child when it has one (the part the game dresses), else on
// the object itself.
Visual& Body(GameObject& who, float length, ModelKind model) {
    GameObject* on = &who;
    if (Transform* m = who.transform().Find("Model")) on = &m->gameObject();
    auto& v = on->AddComponent<Visual>();
    v.mesh = MeshKind::Model;
    v.model = model;
    v.size = Vec3(length);
    return v;
}

void Dress(Visual& v, const Fur& f) {
    v.color = f.color;
    v.pattern = f.pattern;
    v.secondColor = f.second;
    v.patternScale = 3;
}

void Characters(GamePlayBuild& b) {
    World& w = b.world;
    const int texture = SavedSettings::Get(w, keys::setTexture);
    const Fur& fur = kFurs[static_cast<size_t>(std::clamp(texture, 0, static_cast<int>(kFurs.size()) - 1))];
    if (!HasLook(b.player)) Dress(Body(b.player, 1.5f, ModelKind::Quadruped), fur);
    if (!HasLook(b.cub)) {
        Visual& v = Body(b.cub, 0.8f, ModelKind::Quadruped);
        Dress(v, fur);
        v.proportions.headSize = 0.42f;
        v.proportions.legLength = 0.38f;
    }
    // Everyone else who fights: wild animals, allies, the pet, the kid.
    for (StatusC* s : w.FindObjectsOfType<StatusC>(true)) {
        GameObject& o = s->gameObject();
        if (&o == &b.player || &o == &b.cub || HasLook(o)) continue;
        const Wild* kind = nullptr;
        for (const Wild& k : kWild)
            if (o.name.rfind(k.prefix, 0) == 0 || s->characterName.rfind(k.prefix, 0) == 0) kind = &k;
        if (kind) {
            Visual& v = Body(o, kind->length, kind->model);
            v.color = kind->color;
            v.pattern = kind->pattern;
            v.secondColor = kind->second;
        } else {
            // An ally or a kid of the player's own kind.
            const bool small = o.CompareTag("Friend") || o.name.find("Kid") != std::string::npos;
            Dress(Body(o, small ? 0.7f : 1.3f, ModelKind::Quadruped), fur);
        }
    }
    // Check points glow where they wait; those of the row being played also send up a faint
    // beam seen from afar.
    const GameObject* row = b.questIndex >= 0 && b.questIndex < static_cast<int>(b.questRows.size())
                                ? b.questRows[static_cast<size_t>(b.questIndex)].get()
                                : nullptr;
    for (GameObject* o : w.AllObjects()) {
        if (!o->CompareTag("CheckPoint") || HasLook(*o)) continue;
        auto& mark = Look(*o, MeshKind::Cylinder, {1.0f, 0.86f, 0.3f, 1});
        mark.size = {1.4f, 0.06f, 1.4f};
        mark.center = {0, 0.04f, 0};
        mark.unlit = true;
        const Transform* parent = o->transform().parent();
        if (!row || !parent || &parent->gameObject() != row) continue;
        GameObject& beam = w.CreateObject("Glow", &o->transform());
        auto& glow = Look(beam, MeshKind::Cylinder, {1.0f, 0.9f, 0.45f, 0.3f});
        glow.size = {0.5f, 5, 0.5f};
        glow.center = {0, 2.5f, 0};
        glow.unlit = true;
    }
}

void AddLook(GamePlayBuild& b) {
    Environment(b.world);
    b.otherCamera.GetOrAddComponent<GamePlayLook>();
    const std::vector<Pond> ponds = Ponds(b.world);
    Ground(b.world, ponds);
    Scenery(b, ponds);
    Characters(b);
}

// After the kit and combat have placed the ground collider and the characters' bodies.
const bool registered = (RegisterGamePlayExtra(60, AddLook), true);

}  // namespace
}  // namespace aq
