#pragma once

#include <vector>

#include "platform/engine/Math.h"
#include "render/AnimationPose.h"
#include "render/CreatureModel.h"

namespace aq {

// Which clip plays and how far, and the one it blends out of.
struct ClipInput {
    CreaturePose clip = CreaturePose::Idle;
    float clipTime = 0;   // seconds since the clip began
    float gaitPhase = 0;  // radians, advancing while walking, running or swimming
    float time = 0;       // seconds, for breathing and swaying
    CreaturePose from = CreaturePose::Idle;
    float fromTime = 0;
    float blend = 1;  // 0: all `from`, 1: all `clip`
};

// The clips of every creature (idle, walk, run, jump, attack, hurt, eat, drink, swim, sit, death),
// written once per kind of body against the roles of its bones. A pose keeps the body on the
// ground: its lowest point rests at y = 0 (a swimmer's body at the surface, its legs below; a
// butterfly hovers).
class CreatureAnimation {
  public:
    // One matrix per bone, from the rest model space to the posed one. Returns how strongly to
    // flash the body (hurt), 0..1. `headTop`, when given, receives the posed hat point's frame.
    static float Pose(const CreatureModel& model, const ClipInput& in, std::vector<Mat4>& skin,
                      Mat4* headTop = nullptr);
    // A vertex of the model under the pose `skin`.
    static Vec3 Skinned(const SkinVertex& v, const std::vector<Mat4>& skin);
};

}  // namespace aq
