#pragma once

#include "platform/engine/Math.h"

namespace aq {

class Button;
class Input;
class World;

// The bot's hands on the virtual input, as a player's fingers: a tap on a button where it is
// shown, the stick pushed toward a direction on the ground (relative to the view), the attack key
// held, a jump, and a drag with the pointer. Nothing else reaches the game.
class BotHands {
  public:
    explicit BotHands(World& world) : world_(world) {}

    // Call before every frame: lifts the finger of last frame's tap.
    void BeforeFrame();
    // A tap at the middle of the button; false while a finger is still down.
    bool Tap(const Button& button);
    bool Tap(const Vec2& screen);
    bool tapping() const { return tapping_; }

    // The stick pushed toward a world direction on the ground (x, z), given the view's heading;
    // a zero direction lets go of it.
    void Walk(const Vec2& worldDir, float viewHeading, float push = 1);
    void Stop();
    void Attack(bool hold);
    void Jump(bool hold);

    // The pointer pressed at a point, moved, and let go.
    void DragStart(const Vec2& screen);
    void DragTo(const Vec2& screen);
    void DragEnd();
    bool dragging() const { return dragging_; }

    // Lets go of everything.
    void Release();

  private:
    Input& in() const;

    World& world_;
    bool tapping_ = false;
    bool walking_ = false, attacking_ = false, jumping_ = false, dragging_ = false;
};

}  // namespace aq
