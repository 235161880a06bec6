#pragma once

#include <vector>

#include "platform/engine/Math.h"

namespace aq {

class BotEyes;
class BotHands;
class GameObject;

// Walks the played character to a point on the ground with the stick, around what stands in the
// way: it looks a few metres ahead along a fan of headings for the trunks, rocks, fences and
// buildings it can see and takes the heading nearest the goal that is clear; when it still makes
// no headway it backs off, then sidesteps and jumps for a moment.
class Navigator {
  public:
    Navigator(BotEyes& eyes, BotHands& hands) : eyes_(eyes), hands_(hands) {}

    // Forgets what it knew of the last scene.
    void Reset();
    // One frame's walk toward `goal` from the player's position; true once within `arrive` metres
    // (the stick is let go then). It eases off near the goal unless `flatOut` (a chase).
    bool WalkTo(const GameObject& player, const Vec3& goal, float arrive, bool flatOut = false);
    void Stop();
    // Seconds without headway toward the current goal (0 while moving on).
    double stalledFor() const;

  private:
    struct Box {
        Vec3 centre;  // world
        Vec2 half;    // ground half sizes, with the character's width added
        float yaw;    // degrees
    };
    void Gather();
    bool Blocked(const Vec2& at) const;
    bool Clear(const Vec2& from, const Vec2& dir, float reach) const;

    BotEyes& eyes_;
    BotHands& hands_;
    std::vector<Box> boxes_;
    int scene_ = -1;
    // Headway.
    double lastWalk_ = -1e9;
    Vec2 checkAt_{0}, progressFrom_{0};
    double progressAt_ = 0, movedAt_ = 0;
    double backUntil_ = 0, sideUntil_ = 0;
    float sideSign_ = 1;
    Vec2 sideDir_{0};
};

}  // namespace aq
