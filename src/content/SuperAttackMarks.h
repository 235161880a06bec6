#pragma once

namespace aq {

class GameObject;

// The two marks the super attack shows on an enemy with a patrol AI: the target marker over its
// head while it can be picked, and the glow at its feet once it is picked. Both start hidden.
class SuperAttackMarks {
  public:
    static void Add(GameObject& enemy, float height);
};

}  // namespace aq
