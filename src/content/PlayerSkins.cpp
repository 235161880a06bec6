/*
 * Holds the catalogue of playable characters and turns one entry into scene objects. The catalogue
 * is built once and handed out by reference, and its skins and hats are addressed by position
 * throughout. Dress writes an animal's proportions into a Visual; BuildHats reads them back from
 * that same Visual to find the top of the head, so Dress has to run first. The hats are assembled
 * from simple meshes under one shared head point, and switching hats is a matter of which child
 * object is active.
 */
#include "content/PlayerSkins.h"

#include "content/AnimalLooks.h"

#include <cmath>

#include "platform/engine/World.h"

namespace aq {

namespace {

// The three values go in by position, so the order here has to follow the order SkinTexture takes
// them in.
SkinTexture Skin(Color a, TexturePattern pattern, Color b) {
    return SkinTexture{a, pattern, b};
}

// The resting place of a quadruped's head top; the renderer moves what hangs there with the head.
constexpr const char* kHeadPoint = "HeadPoint";
// The hats' parts are drawn for a crown this wide; the renderer fits that width to each head.
constexpr float kCrownWidth = 0.3f;

// The position is local to `parent`, so a part inherits the hat's scale and follows the head
// without further work.
GameObject& Part(World& w, GameObject& parent, const char* name, MeshKind mesh, Color color, Vec3 at,
                 Vec3 size) {
    GameObject& o = w.CreateObject(name, &parent.transform());
    o.transform().setLocalPosition(at);
    auto& v = o.AddComponent<Visual>();
    v.mesh = mesh;
    v.color = color;
    v.size = size;
    return o;
}

// Offsets are in the hat's own space, where y = 0 is the bottom of the crown or close to it. The
// switch has no default: a shape added to HatShape but not here gives a hat object without parts.
void HatParts(World& w, GameObject& hat, const HatItem& item) {
    const Color c = item.color;
    // Trim colours stay fixed whatever the item's colour is, so two hats of one shape differ only
    // in their main colour.
    const Color band{0.12f, 0.12f, 0.14f, 1};
    const Color gold{0.95f, 0.78f, 0.2f, 1};
    switch (item.shape) {
        case HatShape::None:
            // The hat object stays empty but still exists, which keeps hat indices in step with
            // the list.
            break;
        case HatShape::Sailor:
            Part(w, hat, "Crown", MeshKind::Cylinder, c, {0, 0.04f, 0}, {0.3f, 0.09f, 0.3f});
            Part(w, hat, "Band", MeshKind::Cylinder, {0.15f, 0.25f, 0.7f, 1}, {0, 0.01f, 0},
                 {0.32f, 0.03f, 0.32f});
            break;
        case HatShape::Cowboy:
            Part(w, hat, "Brim", MeshKind::Cylinder, c, {0, 0.01f, 0}, {0.48f, 0.025f, 0.42f});
            Part(w, hat, "Crown", MeshKind::Cylinder, c, {0, 0.1f, 0}, {0.28f, 0.18f, 0.26f});
            Part(w, hat, "Band", MeshKind::Cylinder, band, {0, 0.04f, 0}, {0.29f, 0.03f, 0.27f});
            break;
        case HatShape::Party:
            // The offset 0.17 is half the height 0.34, so a mesh centred on its origin stands from
            // 0 to 0.34, and the bobble at 0.35 sits on the tip.
            Part(w, hat, "Cone", MeshKind::Cone, c, {0, 0.17f, 0}, {0.22f, 0.34f, 0.22f});
            Part(w, hat, "Bobble", MeshKind::Sphere, {1, 1, 1, 1}, {0, 0.35f, 0}, {0.07f, 0.07f, 0.07f});
            break;
        case HatShape::Crown:
            Part(w, hat, "Ring", MeshKind::Cylinder, c, {0, 0.05f, 0}, {0.28f, 0.1f, 0.28f});
            for (int i = 0; i < 5; ++i) {
                // Five points at 360 / 5 = 72 degrees on a circle of radius 0.12. Point 0 is at x
                // = 0, z = 0.12 (the front), point 1 near x = 0.114, z = 0.037. Another number of
                // points needs another angle.
                const float a = static_cast<float>(i) * 72.0f * math::kDeg2Rad;
                Part(w, hat, "Point", MeshKind::Cone, c, {0.12f * std::sin(a), 0.14f, 0.12f * std::cos(a)},
                     {0.06f, 0.09f, 0.06f});
            }
            // z = 0.14 is half the ring's width of 0.28, which puts the jewel on its front
            // surface, below point 0.
            Part(w, hat, "Jewel", MeshKind::Sphere, {0.85f, 0.1f, 0.2f, 1}, {0, 0.05f, 0.14f},
                 {0.05f, 0.05f, 0.03f});
            break;
        case HatShape::TopHat:
            Part(w, hat, "Brim", MeshKind::Cylinder, c, {0, 0.01f, 0}, {0.38f, 0.025f, 0.38f});
            Part(w, hat, "Crown", MeshKind::Cylinder, c, {0, 0.18f, 0}, {0.26f, 0.34f, 0.26f});
            Part(w, hat, "Band", MeshKind::Cylinder, gold, {0, 0.05f, 0}, {0.27f, 0.05f, 0.27f});
            break;
        case HatShape::Beanie:
            Part(w, hat, "Dome", MeshKind::Sphere, c, {0, 0.02f, 0}, {0.3f, 0.22f, 0.3f});
            Part(w, hat, "Pompom", MeshKind::Sphere, {1, 1, 1, 1}, {0, 0.14f, 0}, {0.09f, 0.09f, 0.09f});
            break;
    }
}

}  // namespace

const std::vector<CharacterLook>& PlayerSkins::Characters() {
    // Positions are saved as indices, so new entries belong at the end of a list: one inserted
    // earlier would change what existing saves select. Names are ownership keys, hence
    // "WolfBeanie" beside "Beanie"; a shared name would share ownership. Entry 0 of each list
    // costs 0.
    static const std::vector<CharacterLook> characters = {
        {"Tiger",
         1.2f,
         0,
         0,
         {
             {"Tiger", Skin({0.93f, 0.55f, 0.18f, 1}, TexturePattern::Stripes, {0.2f, 0.12f, 0.08f, 1}), 0},
             {"Leopard", Skin({0.85f, 0.72f, 0.4f, 1}, TexturePattern::Rosettes, {0.3f, 0.2f, 0.1f, 1}), 500},
             {"SnowTiger", Skin({0.9f, 0.9f, 0.88f, 1}, TexturePattern::Stripes, {0.1f, 0.1f, 0.1f, 1}),
              1000},
             {"Panther", Skin({0.2f, 0.2f, 0.22f, 1}, TexturePattern::Noise, {0.35f, 0.35f, 0.4f, 1}), 1500},
             {"Cheetah", Skin({0.95f, 0.8f, 0.45f, 1}, TexturePattern::Spots, {0.12f, 0.1f, 0.08f, 1}), 2000},
             {"GoldenCat", Skin({0.98f, 0.82f, 0.25f, 1}, TexturePattern::Patches, {0.8f, 0.45f, 0.1f, 1}),
              3000},
             {"RoyalTiger", Skin({0.55f, 0.3f, 0.75f, 1}, TexturePattern::Stripes, {0.95f, 0.85f, 0.3f, 1}),
              5000},
         },
         {
             {"NoHat", HatShape::None, {1, 1, 1, 1}, 0},
             {"SailorsHat", HatShape::Sailor, {0.96f, 0.96f, 0.96f, 1}, 200},
             {"CowboyHat", HatShape::Cowboy, {0.55f, 0.35f, 0.18f, 1}, 400},
             {"PartyHat", HatShape::Party, {0.95f, 0.35f, 0.65f, 1}, 600},
             {"Crown", HatShape::Crown, {0.95f, 0.78f, 0.2f, 1}, 1000},
             {"TopHat", HatShape::TopHat, {0.1f, 0.1f, 0.12f, 1}, 800},
             {"Beanie", HatShape::Beanie, {0.85f, 0.2f, 0.2f, 1}, 300},
         }},
        {"Wolf",
         1.1f,
         0.55f,
         0.4f,
         {
             {"GreyWolf", Skin({0.55f, 0.55f, 0.58f, 1}, TexturePattern::Noise, {0.3f, 0.3f, 0.33f, 1}), 0},
             {"ArcticWolf", Skin({0.93f, 0.93f, 0.95f, 1}, TexturePattern::Noise, {0.75f, 0.78f, 0.82f, 1}),
              800},
             {"TimberWolf", Skin({0.5f, 0.38f, 0.25f, 1}, TexturePattern::Patches, {0.2f, 0.15f, 0.1f, 1}),
              1500},
         },
         {
             {"WolfNoHat", HatShape::None, {1, 1, 1, 1}, 0},
             {"WolfBeanie", HatShape::Beanie, {0.2f, 0.45f, 0.85f, 1}, 300},
             {"WolfCowboyHat", HatShape::Cowboy, {0.3f, 0.2f, 0.12f, 1}, 500},
         }},
        {"Bear",
         1.3f,
         0.4f,
         0.6f,
         {
             {"BrownBear", Skin({0.45f, 0.28f, 0.15f, 1}, TexturePattern::Noise, {0.3f, 0.18f, 0.1f, 1}), 0},
             {"PolarBear", Skin({0.96f, 0.95f, 0.9f, 1}, TexturePattern::Noise, {0.85f, 0.84f, 0.78f, 1}),
              800},
             {"PandaBear", Skin({0.95f, 0.95f, 0.95f, 1}, TexturePattern::Patches, {0.08f, 0.08f, 0.08f, 1}),
              2000},
         },
         {
             {"BearNoHat", HatShape::None, {1, 1, 1, 1}, 0},
             {"BearPartyHat", HatShape::Party, {0.3f, 0.8f, 0.4f, 1}, 300},
             {"BearCrown", HatShape::Crown, {0.95f, 0.78f, 0.2f, 1}, 1000},
         }},
    };
    return characters;
}

// With three characters, 0 to 2 select an entry, while -1 or 3 gives the first one. The fallback
// relies on the list never being empty.
const CharacterLook& PlayerSkins::Character(int index) {
    const auto& all = Characters();
    return index >= 0 && index < static_cast<int>(all.size()) ? all[static_cast<size_t>(index)] : all[0];
}

// Keeps the order of `skins`, so a texture index means the same in both lists.
std::vector<SkinTexture> PlayerSkins::Textures(const CharacterLook& c) {
    std::vector<SkinTexture> out;
    for (const SkinItem& s : c.skins)
        out.push_back(s.look);
    return out;
}

// Copied once on the first call; the catalogue is const, so the copy cannot fall behind it.
const std::vector<SkinTexture>& PlayerSkins::All() {
    static const std::vector<SkinTexture> skins = Textures(Characters()[0]);
    return skins;
}

void PlayerSkins::Dress(Visual& model, const CharacterLook& c) {
    model.mesh = MeshKind::Model;
    model.model = ModelKind::Quadruped;
    model.patternScale = 3;
    // Replaces the whole set of proportions, so the overrides have to come after it. The wolf ends
    // with legs of 0.55 and a width of 0.4, while the tiger's zeros leave both as BigCat made
    // them.
    model.proportions = AnimalLooks::BigCat(c.bodyLength);
    if (c.legLength > 0) model.proportions.legLength = c.legLength;
    if (c.bodyWidth > 0) model.proportions.bodyWidth = c.bodyWidth;
    if (!c.skins.empty()) c.skins[0].look.ApplyTo(model);
}

std::vector<GameObject*> PlayerSkins::BuildHats(World& w, GameObject& model, const CharacterLook& c) {
    const Visual* body = model.GetComponent<Visual>();
    // A model without a Visual gets default proportions instead of a null access.
    const ModelProportions q = body ? body->proportions : ModelProportions{};
    GameObject& head = w.CreateObject(kHeadPoint, &model.transform());
    // Stacks legs, body, neck and 0.4 of the head size for the height, and goes half a body length
    // forward: a length of 1.2 gives z = 0.6.
    head.transform().setLocalPosition(
        Vec3(0, q.legLength + q.bodyHeight + q.neckLength + q.headSize * 0.4f, q.bodyLength * 0.5f));
    std::vector<GameObject*> hats;
    for (size_t i = 0; i < c.hats.size(); ++i) {
        GameObject& hat = w.CreateObject(c.hats[i].name, &head.transform());
        // 1 / 0.3 is about 3.33, so a part 0.3 wide becomes one unit wide under the head point.
        hat.transform().setLocalScale(Vec3(1 / kCrownWidth));
        HatParts(w, hat, c.hats[i]);
        // Exactly one hat starts active; whoever changes hats must hide the old one as well as
        // show the new one.
        hat.SetActive(i == 0);
        hats.push_back(&hat);
    }
    return hats;
}

}  // namespace aq
