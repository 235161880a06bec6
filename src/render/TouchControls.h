#pragma once

#include <array>
#include <string>

#include "platform/engine/Math.h"
#include "platform/ui/Rect.h"

namespace aq {

class Input;
class Batch2D;
class TextCache;

// The phone layout's on-screen controls: a movement stick on the left and attack buttons on
// the right. They take a pointer (a finger or the mouse) that presses on them and feed the
// virtual input as the keyboard would: the stick drives "Horizontal"/"Vertical", the buttons
// hold the combo key "A", "Space" (jump) and the "Fire2" button.
class TouchControls {
  public:
    struct Pad {
        Vec2 centre{0, 0};
        float radius = 0;
        std::string label;
        std::string key;     // virtual key it holds, or empty
        std::string button;  // virtual button it holds, or empty
        int pointer = -1;    // the pointer holding it
    };

    bool visible = true;

    // Lays the controls out for a window of `width` x `height` pixels.
    void Resize(int width, int height);
    // A pointer went down at `at`: true when it landed on a control, which then owns it until
    // it is released.
    bool Press(int pointer, Vec2 at, Input& input);
    // True when the pointer belongs to a control.
    bool Move(int pointer, Vec2 at, Input& input);
    bool Release(int pointer, Input& input);
    // Lets go of everything (controls hidden, focus lost).
    void ReleaseAll(Input& input);

    void Draw(Batch2D& batch, TextCache& text) const;
    // The desktop's line of keys, in the stick's corner, drawn while the pads are hidden.
    void DrawKeyHints(Batch2D& batch, TextCache& text) const;
    // The screen rectangle the key hints are drawn within.
    Rect KeyHintsBox() const;
    static constexpr float kKeyHintsWidth = 1150;  // reference units
    static constexpr float kKeyHintsHeight = 52;
    static constexpr const char* kKeyHints =
        "WASD move   R run/walk   J attack   K skill   Space jump   Q/E turn   Right mouse look   Esc pause";

    Vec2 stick() const { return stick_; }
    Vec2 stickCentre() const { return stickCentre_; }
    float stickRadius() const { return stickRadius_; }
    const std::array<Pad, 3>& pads() const { return pads_; }

  private:
    void FeedStick(Input& input);

    Vec2 stickCentre_{0, 0};
    float stickRadius_ = 0;
    float scale_ = 1;
    float width_ = 1, height_ = 1;
    int stickPointer_ = -1;
    Vec2 stick_{0, 0};  // -1..1, y up
    std::array<Pad, 3> pads_;
};

}  // namespace aq
