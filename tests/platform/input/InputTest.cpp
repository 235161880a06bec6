/*
 * Feeds raw changes (keys, buttons, axes, pointer, touches) into a new Input and reads the queries
 * after BeginFrame. Fed changes stay invisible until a frame begins, and press and release edges
 * last for one frame. Changes that pile up between two frames are spread over the following ones,
 * so a quick tap still shows both its press and its release. Keys also drive buttons and axes,
 * while touches drive mouse button 0, the pointer position and the mouse axes, so the order of
 * feeds and frames matters in these tests.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/input/Input.h"

namespace aq {
namespace {

// What a query set reads on one frame: held, pressed this frame, released this frame.
struct Edges {
    // The helpers and constants below fill these by position, so the order held, down, up must not
    // change.
    bool held, down, up;
    // All three values are compared at once, so a stray edge fails a test even when the held state
    // is right.
    bool operator==(const Edges&) const = default;
};

// GoogleTest finds this overload through the argument's namespace and uses it to print a readable
// mismatch.
std::ostream& operator<<(std::ostream& os, const Edges& e) {
    return os << "{held " << e.held << ", down " << e.down << ", up " << e.up << "}";
}

Edges Key(const Input& in, const char* name) {
    return {in.GetKey(name), in.GetKeyDown(name), in.GetKeyUp(name)};
}
Edges ButtonOf(const Input& in, const char* name) {
    return {in.GetButton(name), in.GetButtonDown(name), in.GetButtonUp(name)};
}
Edges Mouse(const Input& in, int b) {
    return {in.GetMouseButton(b), in.GetMouseButtonDown(b), in.GetMouseButtonUp(b)};
}

// On the frame of a press, held and down are both true; on the frame of a release, held is already
// false.
constexpr Edges kDown{true, true, false};
constexpr Edges kHeld{true, false, false};
constexpr Edges kUp{false, false, true};
constexpr Edges kIdle{false, false, false};

TEST(InputKeys, PressHoldRelease) {
    Input in;
    in.SetKey("A", true);
    EXPECT_EQ(Key(in, "A"), kIdle) << "nothing shows before the frame begins";
    in.BeginFrame();
    EXPECT_EQ(Key(in, "A"), kDown);
    in.BeginFrame();
    EXPECT_EQ(Key(in, "A"), kHeld);
    in.SetKey("A", true);  // a repeat of the same state is no new press
    in.BeginFrame();
    EXPECT_EQ(Key(in, "A"), kHeld);
    in.SetKey("A", false);
    in.BeginFrame();
    EXPECT_EQ(Key(in, "A"), kUp);
    in.BeginFrame();
    EXPECT_EQ(Key(in, "A"), kIdle);
    EXPECT_EQ(Key(in, "Never"), kIdle);
}

TEST(InputKeys, EveryChangeBetweenFramesIsShownOnePerFrame) {
    struct Case {
        const char* name;
        std::vector<bool> feed;     // fed before the first frame
        std::vector<Edges> frames;  // what the following frames read
    };
    // Each real change takes one frame: "double tap" feeds four and needs four frames before the
    // idle one. "press twice" counts as one change, since the second true repeats the state
    // already queued.
    const Case cases[] = {
        {"tap", {true, false}, {kDown, kUp, kIdle}},
        {"double tap", {true, false, true, false}, {kDown, kUp, kDown, kUp, kIdle}},
        {"press", {true}, {kDown, kHeld}},
        {"press twice", {true, true}, {kDown, kHeld}},
        {"release without press", {false}, {kIdle}},
    };
    for (const Case& c : cases) {
        // A new Input for each row keeps one case's state out of the next.
        Input in;
        for (bool v : c.feed)
            in.SetKey("Space", v);
        for (size_t f = 0; f < c.frames.size(); ++f) {
            in.BeginFrame();
            EXPECT_EQ(Key(in, "Space"), c.frames[f]) << c.name << ", frame " << f;
        }
    }
}

TEST(InputKeys, ReleaseAndPressAgainBetweenFramesWhileHeld) {
    Input in;
    in.SetKey("E", true);
    // Two frames take E past its press edge, so it is plainly held when the next changes arrive.
    in.BeginFrame();
    in.BeginFrame();
    in.SetKey("E", false);
    in.SetKey("E", true);
    in.BeginFrame();
    // The key ends as it began, held, yet both changes are shown. Comparing only the latest state
    // with the last frame's would miss them.
    EXPECT_EQ(Key(in, "E"), kUp);
    in.BeginFrame();
    EXPECT_EQ(Key(in, "E"), kDown);
}

TEST(InputKeys, NamesIgnoreLetterCase) {
    Input in;
    in.SetKey("escape", true);
    in.BeginFrame();
    EXPECT_TRUE(in.GetKeyDown("Escape"));
    EXPECT_TRUE(in.GetKey("ESCAPE"));
    EXPECT_TRUE(in.anyKeyDown());
}

TEST(InputKeys, AFloodOfChangesNeverLagsMoreThanAFewFrames) {
    Input in;
    // The last i is 999, which is odd, so the final state fed is released. One change per frame
    // would take 1000 frames to show, hence the limit checked below.
    for (int i = 0; i < 1000; ++i)
        in.SetKey("R", i % 2 == 0);
    int frames = 0;
    do {
        // The count includes the first frame without an edge, which ends the loop; the cap of 100
        // keeps a long backlog from running on.
        in.BeginFrame();
    } while (++frames < 100 && (in.GetKeyDown("R") || in.GetKeyUp("R")));
    EXPECT_LE(frames, 10);
    EXPECT_FALSE(in.GetKey("R")) << "the last state fed wins";
}

TEST(InputButtons, FedDirectlyOrByABoundKey) {
    Input in;
    in.SetButton("Fire2", true);
    in.BeginFrame();
    EXPECT_EQ(ButtonOf(in, "Fire2"), kDown);
    in.SetButton("Fire2", false);
    in.BeginFrame();
    EXPECT_EQ(ButtonOf(in, "Fire2"), kUp);

    // The key goes down and up before the frame, and the button bound to it shows the same two
    // edges over two frames.
    in.SetKey("Space", true);
    in.SetKey("Space", false);
    in.BeginFrame();
    EXPECT_EQ(ButtonOf(in, "Jump"), kDown) << "Space is bound to Jump";
    in.BeginFrame();
    EXPECT_EQ(ButtonOf(in, "Jump"), kUp);

    // Held by two sources: releasing one is no release.
    in.SetKey("Space", true);
    in.SetButton("Jump", true);
    in.BeginFrame();
    // Jump stays held through the direct feed, so the key's release gives neither an up edge nor a
    // second down edge.
    in.SetKey("Space", false);
    in.BeginFrame();
    EXPECT_EQ(ButtonOf(in, "Jump"), kHeld);

    in.BindButtonKeys("Fire1", {"F"});
    in.SetKey("F", true);
    in.BeginFrame();
    EXPECT_TRUE(in.GetButtonDown("Fire1"));
}

TEST(InputAxes, KeysMoveTheAxisSmoothlyAndRawAtOnce) {
    Input in;
    in.SetKey("W", true);
    // The raw axis jumps to 1, while the smoothed one moves 3 units per second: 0.1 s gives 0.3.
    // The ten frames below would add 3.0 more, so the value has to stop at exactly 1.
    in.BeginFrame(0.1f);
    EXPECT_EQ(in.GetAxisRaw("Vertical"), 1.0f);
    EXPECT_NEAR(in.GetAxis("Vertical"), 0.3f, 1e-5);
    for (int i = 0; i < 10; ++i)
        in.BeginFrame(0.1f);
    EXPECT_EQ(in.GetAxis("Vertical"), 1.0f);
    // Turning to the other side starts from 0.
    in.SetKey("W", false);
    in.SetKey("Down", true);
    // Without the restart from 0, this step would only bring the value from 1.0 to 0.7; -0.3 is
    // one full step from 0 towards the other side.
    in.BeginFrame(0.1f);
    EXPECT_EQ(in.GetAxisRaw("Vertical"), -1.0f);
    EXPECT_NEAR(in.GetAxis("Vertical"), -0.3f, 1e-5);
    in.SetKey("Down", false);
    // Leftover frames must not carry the value past 0 once it has come to rest.
    for (int i = 0; i < 10; ++i)
        in.BeginFrame(0.1f);
    EXPECT_EQ(in.GetAxis("Vertical"), 0.0f);
}

TEST(InputAxes, DefaultBindingsLeaveTheAttackKeyAlone) {
    Input in;
    in.SetKey("A", true);
    in.SetKey("D", true);
    in.BeginFrame();
    EXPECT_EQ(in.GetAxisRaw("Horizontal"), 0.0f);
    // A and D stay held from here on, so the later readings show the arrow keys' effect with both
    // letters down.
    in.SetKey("Left", true);
    in.BeginFrame();
    EXPECT_EQ(in.GetAxisRaw("Horizontal"), -1.0f);
    in.SetKey("Right", true);
    in.BeginFrame();
    EXPECT_EQ(in.GetAxisRaw("Horizontal"), 0.0f) << "both sides cancel";
    in.SetKey("Space", true);
    in.BeginFrame();
    EXPECT_EQ(in.GetAxisRaw("Jump"), 1.0f);
}

TEST(InputAxes, AFedValueAppliesAtTheNextFrameAndStays) {
    Input in;
    // A fed value skips the smoothing that keys get: one frame later both queries read 0.5 in
    // full, and it holds until another value is fed.
    in.SetAxis("Vertical", 0.5f);
    EXPECT_EQ(in.GetAxis("Vertical"), 0.0f);
    in.BeginFrame();
    EXPECT_EQ(in.GetAxis("Vertical"), 0.5f);
    EXPECT_EQ(in.GetAxisRaw("Vertical"), 0.5f);
    in.BeginFrame();
    EXPECT_EQ(in.GetAxis("Vertical"), 0.5f);
    // This axis needs no setup in the test, and its value is not limited to the range -1 to 1.
    in.SetAxis("Custom", -2.0f);
    in.BeginFrame();
    EXPECT_EQ(in.GetAxis("Custom"), -2.0f);
    in.SetAxis("Vertical", 0.0f);
    in.BeginFrame();
    EXPECT_EQ(in.GetAxis("Vertical"), 0.0f);
    EXPECT_EQ(in.GetAxis("Unknown"), 0.0f);
}

TEST(InputPointer, MouseAxesFollowThePointersMovementUpIsPositive) {
    Input in;
    in.SetMousePosition(100, 100);
    in.BeginFrame();
    EXPECT_EQ(in.GetAxis("Mouse X"), 0.0f) << "the first position is no movement";
    // The pointer goes 30 right and 20 up, with y growing downwards on the screen. At 0.1 per
    // pixel that gives 3.0 and, with the sign of y turned, 2.0.
    in.SetMousePosition(130, 80);
    in.BeginFrame();
    EXPECT_NEAR(in.GetAxis("Mouse X"), 3.0f, 1e-5);
    EXPECT_NEAR(in.GetAxis("Mouse Y"), 2.0f, 1e-5);
    EXPECT_EQ(in.mousePosition(), Vec2(130, 80));
    in.BeginFrame();
    EXPECT_EQ(in.GetAxis("Mouse X"), 0.0f);
    // A delta feeds the axis alone, -10 giving -1.0; the stored position does not move.
    in.AddMouseDelta(-10, 0);
    in.BeginFrame();
    EXPECT_NEAR(in.GetAxis("Mouse X"), -1.0f, 1e-5);
    EXPECT_EQ(in.mousePosition(), Vec2(130, 80));
}

TEST(InputPointer, MouseButtonsHaveEdges) {
    Input in;
    in.SetMouseButton(1, true);
    in.SetMouseButton(1, false);
    in.BeginFrame();
    EXPECT_EQ(Mouse(in, 1), kDown);
    in.BeginFrame();
    EXPECT_EQ(Mouse(in, 1), kUp);
    // Button 7 is outside the supported range: feeding it has no visible effect, and reading it or
    // a negative number gives idle.
    in.SetMouseButton(7, true);
    in.BeginFrame();
    EXPECT_EQ(Mouse(in, 7), kIdle);
    EXPECT_EQ(Mouse(in, -1), kIdle);
}

TEST(InputPointer, PositionsStayOnTheScreen) {
    Input in;
    in.SetScreenSize(1280, 720);
    in.SetMousePosition(5000, -20);
    // Both axes are limited to the screen: x -1 becomes 0 and y 9999 becomes 720.
    in.BeginTouch(0, -1, 9999);
    in.BeginFrame();
    EXPECT_EQ(in.screenWidth(), 1280);
    EXPECT_EQ(in.GetTouch(0).position, Vec2(0, 720));
    in.EndTouch(0);
    // One frame reports the touch as ended and the next drops it, so the finger no longer drives
    // the pointer when the mouse is fed again.
    in.BeginFrame();
    in.BeginFrame();
    in.SetMousePosition(5000, -20);
    in.BeginFrame();
    EXPECT_EQ(in.mousePosition(), Vec2(1280, 0));
}

// ---- Touches -------------------------------------------------------------------------------

TEST(InputTouches, PhasesOverFrames) {
    Input in;
    in.BeginTouch(7, 100, 200);
    in.BeginFrame();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).fingerId, 7);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(in.GetTouch(0).position, Vec2(100, 200));

    in.BeginFrame();
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(in.GetTouch(0).deltaPosition, Vec2(0, 0));

    in.MoveTouch(7, 110, 190);
    in.MoveTouch(7, 130, 180);  // moves between two frames merge
    in.BeginFrame();
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(in.GetTouch(0).position, Vec2(130, 180));
    EXPECT_EQ(in.GetTouch(0).deltaPosition, Vec2(30, -20));

    // The last move and the lift share a frame: the phase is Ended, but the position and the delta
    // from 130 to 140 still include the move.
    in.MoveTouch(7, 140, 180);
    in.EndTouch(7);
    in.BeginFrame();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(in.GetTouch(0).position, Vec2(140, 180));
    EXPECT_EQ(in.GetTouch(0).deltaPosition, Vec2(10, 0));

    in.BeginFrame();
    EXPECT_EQ(in.touchCount(), 0);
    EXPECT_EQ(in.GetTouch(0).fingerId, -1) << "out of range gives an empty touch";
}

TEST(InputTouches, ATapBetweenFramesReportsBeganThenEnded) {
    Input in;
    in.BeginTouch(1, 960, 540);
    in.EndTouch(1);
    in.BeginFrame();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
    // Mouse button 0 follows the touch through the same frames, so code that reads the mouse sees
    // the tap too.
    EXPECT_EQ(Mouse(in, 0), kDown);
    EXPECT_EQ(in.mousePosition(), Vec2(960, 540));
    in.BeginFrame();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Mouse(in, 0), kUp);
    in.BeginFrame();
    EXPECT_EQ(in.touchCount(), 0);
    EXPECT_EQ(Mouse(in, 0), kIdle);
}

TEST(InputTouches, SeveralFingersKeepTheirOrderAndTheirOwnPhases) {
    Input in;
    in.BeginTouch(3, 10, 10);
    in.BeginTouch(5, 500, 500);
    in.BeginFrame();
    ASSERT_EQ(in.touchCount(), 2);
    EXPECT_EQ(in.GetTouch(0).fingerId, 3);
    EXPECT_EQ(in.GetTouch(1).fingerId, 5);

    in.EndTouch(3);
    in.MoveTouch(5, 520, 500);
    in.CancelTouch(9);  // unknown fingers are ignored
    in.BeginFrame();
    // Finger 3 keeps slot 0 on the frame that reports its end, so finger 5 moves down from slot 1
    // only on the next frame.
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(in.GetTouch(1).phase, TouchPhase::Moved);
    EXPECT_TRUE(in.GetMouseButton(0)) << "a finger is still down";

    in.CancelTouch(5);
    in.BeginFrame();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).fingerId, 5);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(Mouse(in, 0), kUp);
}

TEST(InputTouches, AFingerBegunAgainWithoutAnEndEndsTheOldTouchFirst) {
    Input in;
    in.BeginTouch(0, 10, 10);
    in.BeginFrame();
    // The new touch waits a frame, so the id is listed once at a time and the old touch ends at
    // its own position.
    in.BeginTouch(0, 800, 400);
    in.BeginFrame();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(in.GetTouch(0).position, Vec2(10, 10));
    in.BeginFrame();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(in.GetTouch(0).position, Vec2(800, 400));
}

TEST(InputTouches, TouchToPointerCanBeSwitchedOff) {
    Input in;
    // With the flag off, touches are still listed but leave the mouse button and the pointer
    // alone.
    in.simulateMouseWithTouches = false;
    in.SetMousePosition(5, 5);
    in.BeginTouch(0, 700, 300);
    in.BeginFrame();
    EXPECT_EQ(in.touchCount(), 1);
    EXPECT_EQ(Mouse(in, 0), kIdle);
    EXPECT_EQ(in.mousePosition(), Vec2(5, 5));
}

TEST(InputTouches, ADraggedFingerMovesThePointerAxes) {
    Input in;
    in.BeginTouch(0, 100, 100);
    in.BeginFrame();
    EXPECT_EQ(in.GetAxis("Mouse X"), 0.0f) << "where a touch lands is no movement";
    in.MoveTouch(0, 150, 100);
    in.BeginFrame();
    EXPECT_NEAR(in.GetAxis("Mouse X"), 5.0f, 1e-5);
    EXPECT_EQ(in.mousePosition(), Vec2(150, 100));
}

TEST(Input, ReleaseAllLetsGoOfEverything) {
    Input in;
    in.SetKey("W", true);
    in.SetButton("Fire1", true);
    in.SetMouseButton(0, true);
    in.SetAxis("Horizontal", 1);
    in.BeginTouch(2, 50, 50);
    // This frame makes everything held first; otherwise there would be no release edges to see.
    in.BeginFrame();
    // The releases show up on the next frame like fed ones, and the touch is cancelled rather than
    // ended.
    in.ReleaseAll();
    in.BeginFrame();
    EXPECT_EQ(Key(in, "W"), kUp);
    EXPECT_EQ(ButtonOf(in, "Fire1"), kUp);
    EXPECT_EQ(Mouse(in, 0), kUp);
    EXPECT_EQ(in.GetAxis("Horizontal"), 0.0f);
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Canceled);
    in.BeginFrame();
    EXPECT_EQ(in.touchCount(), 0);
    EXPECT_FALSE(in.anyKey());
}

}  // namespace
}  // namespace aq
