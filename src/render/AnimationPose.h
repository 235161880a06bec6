#pragma once

#include <string_view>

namespace aq {

class Visual;

// The clips a creature plays. A state names its pose; Walk and Run come from moving.
enum class CreaturePose { Idle, Walk, Run, Jump, Attack, Hurt, Eat, Drink, Swim, Sit, Dead };

// What a creature is doing, as the drawing needs it.
struct PoseState {
    CreaturePose pose = CreaturePose::Idle;
    bool moving = false;
    float gaitScale = 1;  // running strides faster than walking
};

// Reads the animation state that the game's animators hold for a model: the animator's
// current state and its parameters ("horizontal"/"vertical" movement, "hurt", "isRunning",
// "Eat"/"Drink", "Happy") or the clip animation's strongest playing clip, by the names such states
// carry ("run", "attack1", "eat", "die", ...). A Visual's own `pose` and `moving` apply when
// no animation component sits on the model or above it, and an explicit `pose` always wins.
class AnimationPose {
  public:
    static PoseState Read(const Visual& visual);
    // The pose a state or clip name stands for (any case); `moving` for walking and running.
    static PoseState Classify(std::string_view name);
    // The clip to play: a standing pose while moving walks, or runs at a running gait.
    static CreaturePose Clip(const PoseState& state);
};

}  // namespace aq
