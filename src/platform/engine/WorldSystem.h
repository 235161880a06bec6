#pragma once

namespace aq {

class World;

// A subsystem that lives with a world and takes part in its frame (physics, interface,
// audio). Created on first use through World::system<T>().
class WorldSystem {
  public:
    virtual ~WorldSystem() = default;
    // Order among systems within each frame step; lower runs first.
    virtual int order() const { return 0; }
    // Inside each fixed step, after every FixedUpdate (the physics step and its contact calls).
    virtual void FixedStep(float /*dt*/) {}
    // Before the first Update of the frame, after the fixed steps.
    virtual void BeforeUpdate() {}
    // Before OnGUI, after LateUpdate (layout, pointer dispatch).
    virtual void BeforeGui() {}
    // After requested removals and any scene load, last thing in the frame.
    virtual void EndOfFrame() {}
};

}  // namespace aq
