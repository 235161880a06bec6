/*
 * Turns the bot's decisions into touch, stick, key and mouse input on the world's Input. Flags
 * remember what is held down, so callers may repeat Attack, Jump or Stop each frame and only a
 * change is sent. A tap spans frames: Tap puts the finger down and the next BeforeFrame lifts it.
 */
#include "bot/BotHands.h"

#include <cmath>

#include "bot/BotEyes.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"

namespace aq {
namespace {
constexpr int kFinger = 9;  // the finger that taps buttons
}

Input& BotHands::in() const {
    return world_.input();
}

void BotHands::BeforeFrame() {
    if (tapping_) {
        in().EndTouch(kFinger);
        tapping_ = false;
    }
}

bool BotHands::Tap(const Button& button) {
    return Tap(BotEyes::Centre(button));
}

// Refused during a drag too. Until BeforeFrame or Release clears the flag, further taps return
// false.
bool BotHands::Tap(const Vec2& at) {
    if (tapping_ || dragging_) return false;
    in().BeginTouch(kFinger, at.x, at.y);
    tapping_ = true;
    return true;
}

void BotHands::Walk(const Vec2& dir, float heading, float push) {
    const float len = glm::length(dir);
    if (len < 1e-4f || push <= 0) {
        Stop();
        return;
    }
    // The stick is read in the view's frame: turn the world direction back by the view's heading.
    const float h = heading * math::kDeg2Rad;
    // Normalised so that push alone sets the deflection; dir.y holds world z. With heading 90 and
    // dir (1, 0), sx is 0 and sz is 1: straight forward.
    const float dx = dir.x / len, dz = dir.y / len;
    const float sx = dx * std::cos(h) - dz * std::sin(h);
    const float sz = dx * std::sin(h) + dz * std::cos(h);
    in().SetAxis("Horizontal", sx * push);
    in().SetAxis("Vertical", sz * push);
    walking_ = true;
}

void BotHands::Stop() {
    if (!walking_) return;
    in().SetAxis("Horizontal", 0);
    in().SetAxis("Vertical", 0);
    walking_ = false;
}

void BotHands::Attack(bool hold) {
    if (hold == attacking_) return;
    in().SetKey("A", hold);
    attacking_ = hold;
}

void BotHands::Jump(bool hold) {
    if (hold == jumping_) return;
    in().SetKey("Space", hold);
    jumping_ = hold;
}

// The pointer is placed before the press, so the drag begins at this point.
void BotHands::DragStart(const Vec2& at) {
    in().SetMousePosition(at.x, at.y);
    in().SetMouseButton(0, true);
    dragging_ = true;
}

void BotHands::DragTo(const Vec2& at) {
    if (dragging_) in().SetMousePosition(at.x, at.y);
}

void BotHands::DragEnd() {
    if (!dragging_) return;
    in().SetMouseButton(0, false);
    dragging_ = false;
}

// Clearing the flag keeps the next BeforeFrame from ending the same touch twice.
void BotHands::Release() {
    Stop();
    Attack(false);
    Jump(false);
    DragEnd();
    if (tapping_) in().EndTouch(kFinger);
    tapping_ = false;
}

}  // namespace aq
