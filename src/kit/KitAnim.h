#pragma once

#include <string>

namespace aq {

class GameObject;

// The two ways a kit character is animated: an animator state machine (parameters and states by
// name) or legacy clips on its model. Missing components or clips are skipped.
namespace kitanim {

// With the animator: sets the boolean `param` when given, else plays the state `clip`.
// With clips: cross-fades to `clip` when it is set.
void Play(GameObject* model, bool useAnimator, const std::string& clip, const char* param, bool value);

}  // namespace kitanim
}  // namespace aq
