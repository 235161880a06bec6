#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/Math.h"

namespace aq {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = -1;
    Vec2 position{0, 0};       // screen pixels, origin at the top left, y down
    Vec2 deltaPosition{0, 0};  // movement since the previous frame
    TouchPhase phase = TouchPhase::Canceled;
};

enum class CursorLockMode { None, Locked, Confined };

// One feeding call as it was made, so a session's input can be kept and fed again.
struct InputFeed {
    enum class Kind {
        Key,
        Button,
        Axis,
        TouchBegin,
        TouchMove,
        TouchEnd,
        TouchCancel,
        MousePosition,
        MouseDelta,
        MouseButton,
        ReleaseAll,
        ScreenSize
    };
    Kind kind = Kind::Key;
    std::string name;  // key, button or axis
    int id = 0;        // finger, mouse button, or 1 for pressed
    float x = 0, y = 0;
};

// The virtual input facility: keys, buttons, axes, touches and the pointer, as the game reads them.
//
// Anything may feed it at any time (the window, the console, tests) through the Set/Begin/Move/End
// operations; nothing fed is visible until BeginFrame, which the frame loop calls once at the start
// of every frame and which turns the feed since the previous frame into this frame's state. Queries
// are stable for the whole frame.
//
// Edges: a key reads Down on the first frame it is held and Up on the first frame it is not. Every
// change fed between two frames is kept and shown one per frame, so a key pressed and released
// between two frames reads Down (and held) for one frame and Up the next; it is never Down and Up
// in the same frame. Touches work the same way: a touch that began and ended between two frames
// reports Began on one frame and Ended on the next; moves fed between frames are merged into one
// Moved.
//
// Names: key names ignore letter case ("Space" and "space" are one key); button and axis names are
// exact. A key, button or axis nobody fed or bound reads as released / 0.
//
// Coordinates are screen pixels with the origin at the top left and y growing downwards, clamped
// to the screen size. The pointer axes "Mouse X" and "Mouse Y" are the pointer's movement in the
// frame times mouseSensitivity, with "Mouse Y" positive upwards.
class Input {
  public:
    Input();

    // Call once at the start of every frame, before anything reads input.
    void BeginFrame(float unscaledDt = 1.0f / 60.0f);

    // ---- Queries: this frame's state.
    bool GetKey(std::string_view name) const;
    bool GetKeyDown(std::string_view name) const;
    bool GetKeyUp(std::string_view name) const;
    bool anyKey() const;
    bool anyKeyDown() const;

    bool GetButton(std::string_view name) const;
    bool GetButtonDown(std::string_view name) const;
    bool GetButtonUp(std::string_view name) const;

    // Keys move GetAxis smoothly toward their raw value (axisSensitivity, axisGravity per second);
    // a fed value (SetAxis, a touch stick) and the pointer axes apply at once.
    float GetAxis(std::string_view name) const;
    float GetAxisRaw(std::string_view name) const;

    int touchCount() const { return static_cast<int>(touches_.size()); }
    // In the order the touches began. Out of range gives a Canceled touch with fingerId -1.
    const Touch& GetTouch(int index) const;
    const std::vector<Touch>& touches() const { return touches_; }

    Vec2 mousePosition() const { return mousePosition_; }
    // The pointer's movement this frame in screen pixels (y down), before any sensitivity.
    Vec2 mouseDelta() const { return pointerDelta_; }
    // Buttons 0 (primary), 1 (secondary), 2 (middle); any other reads false.
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;

    // While set, a touch also acts as mouse button 0 and moves the pointer to the first touch.
    bool simulateMouseWithTouches = true;
    // Set by the game, read by the window.
    CursorLockMode cursorLockState = CursorLockMode::None;
    bool cursorVisible = true;
    // Set by the game, read by the window: false while no play is going on or a screen holds it;
    // the touch pads and key hints go away with the game's own controls.
    bool playControls = true;
    // Set by the window, read by the game: false while the window has lost the player's focus.
    bool focused = true;
    // Set by the window, read by the game: the on-screen pads are the controls (a touch screen,
    // or a first touch), rather than the keyboard and mouse.
    bool touchScreen = false;

    float axisSensitivity = 3.0f;
    float axisGravity = 3.0f;
    // A key axis turned to the other side starts from 0 instead of sliding through it.
    bool axisSnap = true;
    float mouseSensitivity = 0.1f;

    void SetScreenSize(int width, int height);
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }

    // ---- Feeding: takes effect at the next BeginFrame.
    void SetKey(std::string_view name, bool down);
    void SetButton(std::string_view name, bool down);
    void SetAxis(std::string_view name, float value);
    void BeginTouch(int fingerId, float x, float y);
    void MoveTouch(int fingerId, float x, float y);
    void EndTouch(int fingerId);
    void CancelTouch(int fingerId);
    void SetMousePosition(float x, float y);
    // Pointer movement without a position (a locked cursor).
    void AddMouseDelta(float dx, float dy);
    void SetMouseButton(int button, bool down);
    // Releases every key and button, cancels every touch and zeroes fed axes (e.g. focus lost).
    void ReleaseAll();
    // Makes the call `feed` describes.
    void Feed(const InputFeed& feed);
    // Told of every feeding call from outside (not of those a call makes itself).
    std::function<void(const InputFeed&)> onFeed;

    // ---- Bindings: which keys drive an axis or a button, besides what is fed to it directly.
    void BindAxisKeys(const std::string& axis, std::vector<std::string> positive,
                      std::vector<std::string> negative);
    void BindButtonKeys(const std::string& button, std::vector<std::string> keys);
    void ClearBindings();
    // The desktop defaults: arrows (and W/S) for the movement axes, Space for "Jump", Left Ctrl
    // and Left Alt for "Fire1" and "Fire2". "A" is left alone: it is the combo attack key.
    void BindDefaults();

  private:
    // A pressed/released input whose changes are shown one per frame.
    struct Digital {
        bool held = false, down = false, up = false;
        std::vector<bool> pending;
        void Feed(bool value);
        void Step();
    };
    struct Button {
        Digital fed;
        std::vector<std::string> keys;
        bool held = false, down = false, up = false;
    };
    enum class Pointer { None, X, Y };
    struct Axis {
        std::vector<std::string> positive, negative;
        Pointer pointer = Pointer::None;
        float staged = 0, fed = 0;
        float raw = 0, value = 0;
        bool fedDriven = false;
    };
    struct TouchEvent {
        enum class Kind { Begin, Move, End, Cancel } kind;
        int fingerId;
        Vec2 position;
    };

    struct StringHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    struct FoldedHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const;
    };
    struct FoldedEqual {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const;
    };
    template <class T>
    using ByName = std::unordered_map<std::string, T, StringHash, std::equal_to<>>;

    void Notify(InputFeed::Kind kind, std::string_view name, int id, float x = 0, float y = 0);

    const Digital* FindKey(std::string_view name) const;
    bool KeyHeld(const std::string& name) const;
    Axis& AxisNamed(std::string_view name);
    Button& ButtonNamed(std::string_view name);
    Vec2 Clamp(float x, float y) const;
    void StepTouches();
    void StepPointer();
    void StepAxes(float dt);

    std::unordered_map<std::string, Digital, FoldedHash, FoldedEqual> keys_;
    ByName<Button> buttons_;
    ByName<Axis> axes_;

    std::vector<TouchEvent> touchQueue_;
    std::vector<Touch> touches_;
    std::vector<Vec2> touchStart_;   // each touch's position at the start of the frame
    std::vector<int> touchSettled_;  // fingers whose phase this frame is already decided

    std::array<Digital, 3> mouseFed_;
    std::array<bool, 3> mouseHeld_{}, mouseDown_{}, mouseUp_{};
    Vec2 mousePosition_{0, 0};
    Vec2 stagedMousePosition_{0, 0};
    bool mouseMoved_ = false;
    bool pointerKnown_ = false;
    Vec2 stagedPointerDelta_{0, 0};
    Vec2 pointerDelta_{0, 0};

    bool feeding_ = false;  // inside ReleaseAll: its own calls are not told
    int screenWidth_ = 1920;
    int screenHeight_ = 1080;
};

// The name the game's rules use for it.
using VirtualInput = Input;

}  // namespace aq
