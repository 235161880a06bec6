#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Reflection.h"

namespace aq {

// The shape a Visual draws. Primitives are centred on the object and one unit across before
// `size`; Plane and Water lie in the XZ plane (10 x 10 units before `size`), Quad stands in the
// XY plane facing -Z (a flat sprite for 2D screens), Terrain follows a height field.
enum class MeshKind { Box, Sphere, Capsule, Cylinder, Cone, Plane, Terrain, Water, Model, Quad };

// Low-poly creatures built from primitives. Quadruped faces +Z with its feet at y = 0.
enum class ModelKind { Quadruped, Biped, Bird, Snake, Butterfly };

// Procedural body textures mixing `color` with `secondColor`.
enum class TexturePattern { None, Stripes, Spots, Patches, Noise, Rosettes, Scales };

// Relative sizes of a creature's parts; 1 everywhere gives a dog-sized animal about 1 unit long.
struct ModelProportions {
    float bodyLength = 1.0f;
    float bodyWidth = 0.45f;
    float bodyHeight = 0.45f;
    float legLength = 0.45f;
    float legThickness = 0.14f;
    float neckLength = 0.25f;
    float headSize = 0.36f;
    float snoutLength = 0.18f;
    float tailLength = 0.4f;
    float earSize = 0.12f;
    float earStretch = 1.4f;  // ear height over width: round bear ears to long hare ears
    float tailThickness = 0;  // 0: thin, from the legs; thick for lizards and crocodiles
    float legSplay = 0;       // degrees the legs stand out sideways (lizards)
    float hornLength = 0;     // a horn on the snout
    float trunkLength = 0;    // a trunk hanging from the snout
    float tuskLength = 0;
    float antlerSize = 0;
    float maneSize = 0;   // a ruff of fur round the neck
    float tailBrush = 0;  // half width of a thin tail's bushy middle (a wolf's brush); 0: thin
    // Degrees the neck leans forward from upright (0: 35, a cat's); a leaning neck is deep, as a
    // horse's is, and carries its mane as a crest along the top instead of a ruff.
    float neckLean = 0;
    float faceDip = 0;   // degrees the face points down at rest (a horse's long face)
    float tailTuft = 0;  // half width of a dark tassel on a thin tail's tip (lions); 0: none
    static void Reflect(Fields<ModelProportions>& r);
};

// What an object looks like. Render-only: nothing in the game reads it back, so content can
// attach one anywhere without a renderer being present (headless runs ignore it).
class Visual : public Behaviour {
    AQ_CLASS(Visual, Behaviour)
  public:
    MeshKind mesh = MeshKind::Box;
    ModelKind model = ModelKind::Quadruped;
    Color color{0.8f, 0.8f, 0.8f, 1.0f};
    TexturePattern pattern = TexturePattern::None;
    Color secondColor{0.25f, 0.2f, 0.15f, 1.0f};
    // Pattern repeats across the surface; larger means finer.
    float patternScale = 4.0f;
    // Mesh size in the object's local space, on top of the transform's scale.
    Vec3 size{1, 1, 1};
    Vec3 center{0, 0, 0};
    // Eyes, nose, hooves and beaks of models.
    Color detailColor{0.1f, 0.08f, 0.07f, 1.0f};
    ModelProportions proportions;
    // Drawn at full colour, ignoring light (glows, effects, interface-like quads).
    bool unlit = false;
    bool castShadows = true;  // a creature's soft blob on the ground under it

    // Animation state when the object has no animator: legs swing while `moving`; `pose` is
    // one of "", "attack", "eat", "hurt", "dead", "sit".
    bool moving = false;
    std::string pose;
    // Gait cycles per second while moving.
    float gaitSpeed = 2.0f;

    // Terrain without a terrain component: heights from this callback over `terrainExtent`
    // (x and z, starting at the object's origin), sampled `terrainResolution` cells a side.
    std::function<float(float x, float z)> heightAt;
    Vec2 terrainExtent{100, 100};
    int terrainResolution = 64;
    // Terrain: dirt tracks worn into the grass, each a line through ground points (x, z), all
    // `trackWidth` wide. Call MarkGeometryDirty after changing them.
    std::vector<std::vector<Vec2>> tracks;
    float trackWidth = 2.6f;

    // Water: wave height in units (0 = still).
    float waveHeight = 0.05f;
    // Water: its shore, as distances from the middle of the mesh (five units reach the middle of
    // its sides) at evenly spaced angles from +x towards +z; empty: the whole square. See Shore.
    // Call MarkGeometryDirty after changing it.
    std::vector<float> shore;
    // Shifts the surface's texture (its pattern, or the water's ripples), in texture repeats.
    Vec2 textureOffset{0, 0};

    // Bumped when the mesh or terrain inputs change so cached geometry is rebuilt.
    void MarkGeometryDirty() { ++geometryVersion_; }
    uint64_t geometryVersion() const { return geometryVersion_; }

  private:
    uint64_t geometryVersion_ = 0;
};

}  // namespace aq
