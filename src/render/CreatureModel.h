#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Visual.h"

namespace aq {

// What a bone does, so one set of clips drives every kind of body.
enum class BoneRole : uint8_t {
    Root,
    Hips,
    Chest,
    Neck,
    Head,
    Jaw,
    Tail,
    Ear,
    Trunk,
    LegUpper,
    LegLower,
    Foot,
    ArmUpper,
    ArmLower,
    Hand,
    WingInner,
    WingOuter,
    Spine,
};

struct CreatureBone {
    int parent = -1;  // always before the bone itself
    Vec3 at{0};       // rest pivot in the model's space (bones carry no rest rotation)
    BoneRole role = BoneRole::Root;
    float side = 0;      // -1 left, +1 right, 0 middle
    bool front = false;  // fore legs
    int link = 0;        // place along its chain (tail, trunk, spine) from the root
};

// What the skin's colour comes from.
enum class SkinPaint : uint8_t { Coat, Detail, Ivory, Shade };  // Shade: the coat, darker (manes)

struct SkinVertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
    // A loft's ring blends two bones at most; skinning by two, not four, halves the bone reads.
    static constexpr int kBones = 2;
    uint8_t bones[kBones] = {0, 0};
    float weights[kBones] = {1, 0};  // they sum to one
    float paint = 0;                 // a SkinPaint
};

// Near: the whole body. Far: the same skeleton, parts and outline from fewer vertices, for
// creatures a few dozen pixels tall.
enum class ModelDetail : uint8_t { Near, Far };

// A creature's smooth low-poly body, skinned to its own skeleton. The body, limbs, tail, ears,
// horns and wings are closed shells lofted along the bones, so a bend at a joint blends the skin
// of both bones instead of breaking it. Faces +Z with its feet at y = 0 at rest.
class CreatureModel {
  public:
    static constexpr int kMaxBones = 32;

    ModelKind kind = ModelKind::Quadruped;
    ModelDetail detail = ModelDetail::Near;
    std::vector<CreatureBone> bones;
    std::vector<SkinVertex> vertices;
    std::vector<uint32_t> indices;
    // Vertices that bound the body's reach (ground contact is found from these).
    std::vector<uint32_t> probes;
    int headBone = 0;
    Vec3 headTop{0};  // the rest top of the head: where hats sit
    // How wide a hat may be there without covering the ears, and how far it leans forward
    // (degrees) to lie on the brow when the ears push it off the crown.
    float hatWidth = 0;
    float hatTilt = 0;
    // How deep the body's lowest point sinks below the surface while swimming: the back awash,
    // the head above the water.
    float swimDepth = 0;
    // How far from the root's pivot any vertex can get in any pose: clips only turn bones, so
    // no bone ends up further from the root than its chain of bones is long.
    float reach = 0;

    static CreatureModel Build(ModelKind kind, const ModelProportions& shape,
                               ModelDetail detail = ModelDetail::Near);
};

}  // namespace aq
