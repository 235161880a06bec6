#pragma once

#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Visual.h"

namespace aq {

enum class CreaturePose { Idle, Attack, Eat, Hurt, Dead, Sit };

struct ModelPart {
    MeshKind mesh = MeshKind::Box;
    Mat4 local{1.0f};     // in the model's space: feet at y = 0, facing +Z
    bool detail = false;  // painted with the detail colour instead of the body's
    bool ivory = false;   // horns, tusks, antlers: a bone colour of their own
};

struct RigInput {
    ModelKind kind = ModelKind::Quadruped;
    ModelProportions proportions;
    float gaitPhase = 0;   // radians, advancing while moving
    float moveAmount = 0;  // 0 standing .. 1 full stride
    CreaturePose pose = CreaturePose::Idle;
    float time = 0;  // seconds, drives the pose's own motion (lunges, bobbing)
};

// Low-poly creatures built from primitives, posed from the animation state. Pure geometry, so
// tests can check that legs really move and poses really differ.
class ModelRig {
  public:
    // What hangs under a child object of this name (hats) is drawn on top of the creature's head,
    // following it through every pose and step.
    static constexpr const char* kHeadPoint = "HeadPoint";

    // Fills `out` (cleared first). Returns how strongly to flash the model (hurt), 0..1.
    // `headTop`, when given, receives the top of the head in the model's space (y up out of it).
    static float Build(const RigInput& in, std::vector<ModelPart>& out, Mat4* headTop = nullptr);
};

}  // namespace aq
