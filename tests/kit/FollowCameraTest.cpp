/*
 * Checks where the follow camera ends up and which input may turn it, by stepping a world with a
 * character, a camera and, where needed, walls or interface elements. A shared fixture starts the
 * camera level and 5 units behind the character, so expected positions follow from simple geometry
 * around a pivot above the character's feet. Input is fed in before a step and its effect read
 * from the heading, pitch or camera position after it. The last test adds a shake on top of the
 * same camera and expects it to return to rest.
 */
#include <gtest/gtest.h>

#include <functional>

#include "KitWorld.h"
#include "kit/CameraShake.h"
#include "kit/FollowCamera.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIFactory.h"

namespace aq::kittest {
namespace {

// A hero at the origin and a camera already bound to it. The camera object has to be declared
// before the reference to its component, since members are initialised in that order.
struct Follow : KitWorld {
    GameObject& hero = Character("Hero", "Player", {0, 0, 0});
    GameObject& cam = w.CreateObject("Camera");
    FollowCamera& follow = cam.AddComponent<FollowCamera>();

    Follow() {
        cam.setTag("MainCamera");
        follow.target = &hero.transform();
        follow.bodyTarget = &hero.transform();
        // Level pitch keeps the line from pivot to camera horizontal, so obstacles placed along z
        // translate directly into distances.
        follow.y = 0;
        follow.distance = 5;
    }
    // The point the camera circles, worked out from the hero's current position so that it stays
    // right after the hero moves.
    Vec3 Pivot() const { return hero.transform().position() + Vec3(0, follow.targetHeight, 0); }
};

TEST(FollowCamera, StaysBehindTheTargetAndFollowsIt) {
    Follow t;
    t.w.Step(kFrame);
    EXPECT_NEAR(math::Distance(t.cam.transform().position(), t.Pivot()), 5, 1e-3f);
    EXPECT_LT(t.cam.transform().position().z, -4.9f) << "behind a character facing +z";
    t.hero.GetComponent<CharacterController>()->Move({10, 0, 3});
    t.w.Step(kFrame);
    EXPECT_NEAR(math::Distance(t.cam.transform().position(), t.Pivot()), 5, 1e-3f);
    Vec3 look = t.cam.transform().forward();
    Vec3 toward = glm::normalize(t.Pivot() - t.cam.transform().position());
    // A dot product of unit vectors near 1 means the same direction; 0.999 allows about 2.6
    // degrees.
    EXPECT_GT(glm::dot(look, toward), 0.999f);
}

TEST(FollowCamera, IsPulledInFrontOfAWall) {
    Follow t;
    GameObject& wall = t.w.CreateObject("Wall");
    wall.transform().setPosition({0, 2, -3});
    wall.AddComponent<BoxCollider>().size = {10, 10, 0.5f};
    t.Run(0.1f);
    float gap = math::Distance(t.cam.transform().position(), t.Pivot());
    // The wall is centred at z = -3 and 0.5 thick, so its near face is 2.75 from the pivot and the
    // camera must stop short of that by the collision offset. The lower bound catches a camera
    // pulled in much further than the wall requires.
    EXPECT_LT(gap, 2.75f - t.follow.collisionOffset + 0.01f);
    EXPECT_GT(gap, 2.0f);
}

TEST(FollowCamera, CharactersBetweenItAndTheTargetDoNotPullItIn) {
    Follow t;
    // Stands halfway along the 5 units between pivot and camera, where scenery would shorten the
    // distance.
    t.Character("Wolf", "Enemy", {0, 0, -2.5f});
    t.Run(0.1f);
    EXPECT_NEAR(math::Distance(t.cam.transform().position(), t.Pivot()), 5, 1e-3f);
}

TEST(FollowCamera, AimsAlongItsHeadingAndTurnsTheBodyWhenLockedOn) {
    Follow t;
    t.w.Step(kFrame);
    t.follow.Orbit({300, 0});  // 90 degrees to the right at 0.3 degrees a pixel
    t.w.Step(kFrame);
    Vec3 aim = t.follow.aimRotation * Vec3(0, 0, 1);
    EXPECT_NEAR(aim.x, 1, 1e-3f);
    EXPECT_NEAR(t.hero.transform().eulerAngles().y, 0, 1e-3f) << "not locked on: the body keeps its heading";
    // The heading is already 90 from the orbit, so the one step after locking on must bring the
    // body round to it.
    t.follow.lockOn = true;
    t.w.Step(kFrame);
    EXPECT_NEAR(t.hero.transform().eulerAngles().y, 90, 1e-2f);
}

TEST(FollowCamera, OrbitsByPointerDragWithinItsPitchLimits) {
    Follow t;
    t.w.input().SetScreenSize(1280, 720);
    t.w.input().SetMouseButton(0, true);
    t.w.input().AddMouseDelta(100, 0);
    t.w.Step(kFrame);
    EXPECT_GT(t.follow.x, 1);
    // A drag far larger than the range shows that the pitch stops exactly at its limit, also when
    // Orbit is called directly instead of through the pointer.
    t.follow.Orbit({0, 10000});
    EXPECT_FLOAT_EQ(t.follow.y, t.follow.yMaxLimit);
}

TEST(FollowCamera, ANewTargetIsFollowedFromBehind) {
    Follow t;
    // Dropping the target first and running without one makes the later assignment count as a new
    // target. The heading must then be taken from the character: turned to -90 it faces -x, so
    // behind it is about x = 5.
    t.follow.target.reset();
    t.Run(0.1f);
    t.hero.transform().setEulerAngles({0, -90, 0});
    t.follow.target = &t.hero.transform();
    t.w.Step(kFrame);
    EXPECT_GT(t.cam.transform().position().x, 4.9f) << "behind a character facing -x";
}

TEST(FollowCamera, ADragOverTheInterfaceLeavesTheViewAlone) {
    Follow t;
    t.w.input().SetScreenSize(1280, 720);
    Canvas& canvas = UIFactory::CreateCanvas(t.w, "Hud");
    // The panel fills the screen, so the pointer at its centre is over the interface. The same
    // 100-pixel drag turns the view in the test without a canvas.
    UIFactory::Panel(canvas.gameObject(), "Backdrop", UIPlace::Fill(), {0, 0, 0, 1});
    t.w.Step(kFrame);
    t.w.input().SetMousePosition(640, 360);
    t.w.input().SetMouseButton(0, true);
    t.w.input().AddMouseDelta(100, 0);
    t.w.Step(kFrame);
    EXPECT_FLOAT_EQ(t.follow.x, 0);
}

TEST(FollowCamera, TurnsByFingersOffTheInterfaceTheLookButtonAndTheTurnKeys) {
    // Each way of turning, from a camera heading 0 and pitched 15 degrees; x is the heading after
    // one frame (or a second of a held key), y the pitch.
    struct Case {
        const char* what;
        std::function<void(Input&)> press;
        // Empty for keys, which are held for a second instead of being followed by a movement.
        std::function<void(Input&)> move;
        float heading;
        float pitch;
    };
    const float drag = 100 * 0.3f;  // 100 pixels at the default speed
    // The button sits in the corner at (0, 0), so a finger going down at (80, 80) is on it while
    // one at (200, 400) is clear of it. What counts is where the finger went down: the first must
    // not turn the view even though it then moves the same 100 pixels.
    const Case cases[] = {
        {"a finger on the left half", [](Input& in) { in.BeginTouch(3, 200, 400); },
         [](Input& in) { in.MoveTouch(3, 300, 400); }, drag, 15},
        {"a finger that went down on a button", [](Input& in) { in.BeginTouch(3, 80, 80); },
         [](Input& in) { in.MoveTouch(3, 180, 80); }, 0, 15},
        {"the mouse with the look button held", [](Input& in) { in.SetMouseButton(1, true); },
         [](Input& in) { in.AddMouseDelta(100, 0); }, drag, 15},
        {"the mouse moved with no button", [](Input&) {}, [](Input& in) { in.AddMouseDelta(100, 0); }, 0, 15},
        {"E", [](Input& in) { in.SetKey("E", true); }, nullptr, 120, 15},
        {"Q", [](Input& in) { in.SetKey("Q", true); }, nullptr, -120, 15},
        {"the right arrow", [](Input& in) { in.SetKey("RightArrow", true); }, nullptr, 120, 15},
        {"the left arrow", [](Input& in) { in.SetKey("LeftArrow", true); }, nullptr, -120, 15},
        {"the up arrow", [](Input& in) { in.SetKey("UpArrow", true); }, nullptr, 0, 70},
        {"the down arrow", [](Input& in) { in.SetKey("DownArrow", true); }, nullptr, 0, -15},
    };
    for (const Case& c : cases) {
        Follow t;
        t.follow.y = 15;
        t.w.input().SetScreenSize(1280, 720);
        Canvas& canvas = UIFactory::CreateCanvas(t.w, "Hud");
        UIFactory::CreateButton(canvas.gameObject(), "Button", "", UIPlace::At({0, 0}, {0, 0}, {300, 300}));
        // Keeps the mouse at the centre of the screen, off the button, so the mouse cases are not
        // ruled out by the interface.
        t.w.input().SetMousePosition(640, 360);
        t.w.Step(kFrame);
        c.press(t.w.input());
        // The press gets a frame of its own, so the movement that follows is seen as a drag from a
        // finger or button already down.
        t.w.Step(kFrame);
        if (c.move) {
            c.move(t.w.input());
            t.w.Step(kFrame);
        } else {
            t.Run(1 - kFrame);  // a second held, counting the frame of the press
        }
        // At 120 degrees a second and 60 steps a second one frame is worth 2 degrees, so the
        // tolerance forgives a single frame more or less of holding the key.
        EXPECT_NEAR(t.follow.x, c.heading, 2.5f) << c.what;
        EXPECT_NEAR(t.follow.y, c.pitch, 1.5f) << c.what;
    }
}

TEST(FollowCamera, TurnKeysWaitWhileTheGameIsPaused) {
    Follow t;
    t.w.time.timeScale = 0;
    t.w.input().SetKey("E", true);
    // Half a second of the key would turn the view by about 60 degrees if it were not scaled by
    // the stopped game time.
    t.Run(0.5f);
    EXPECT_FLOAT_EQ(t.follow.x, 0);
}

TEST(FollowCamera, EndsInFrontOfSceneryVolumesAndAboveTheGround) {
    // A tree's volume on the scenery layer behind the character; an invisible trigger of the
    // game (a check point) on the default layer must not pull the camera in.
    {
        Follow t;
        GameObject& crown = t.w.CreateObject("Crown");
        crown.transform().setPosition({0, 2, -3});
        // The layer is what sets this box apart from the check point below, which has the same
        // size, place and trigger flag. Its near face is 2.5 from the pivot, hence the expected
        // distance.
        crown.layer = FollowCamera::kSceneryLayer;
        auto& box = crown.AddComponent<BoxCollider>();
        box.size = {3, 3, 1};
        box.isTrigger = true;
        t.Run(0.1f);
        EXPECT_NEAR(math::Distance(t.cam.transform().position(), t.Pivot()), 2.5f - t.follow.collisionOffset,
                    0.02f)
            << "in front of the volume, not inside it";
    }
    {
        Follow t;
        GameObject& mark = t.w.CreateObject("CheckPoint");
        mark.transform().setPosition({0, 2, -3});
        auto& box = mark.AddComponent<BoxCollider>();
        box.size = {3, 3, 1};
        box.isTrigger = true;
        t.Run(0.1f);
        EXPECT_NEAR(math::Distance(t.cam.transform().position(), t.Pivot()), 5, 1e-3f);
    }
    {
        // Looking up from far back: the ray grazes the floor and would leave the camera a few
        // centimetres over it.
        Follow t;
        t.follow.distance = 8;
        // The lowest pitch puts the camera below the pivot looking up, and the longer distance
        // brings it down towards the floor.
        t.follow.y = t.follow.yMinLimit;
        t.Run(0.1f);
        EXPECT_GE(t.cam.transform().position().y, t.follow.groundClearance - 1e-3f);
    }
}

TEST(CameraShake, ShakesOnceThenSettles) {
    Follow t;
    auto& shake = t.cam.AddComponent<CameraShake>();
    t.Run(0.2f);
    // Taken after the camera has settled behind the hero, so a later difference is due to the
    // shake.
    Vec3 still = t.cam.transform().position();
    shake.Shake();
    bool moved = false;
    for (int i = 0; i < 5; ++i) {
        t.w.Step(kFrame);
        // One displaced frame among the five is enough, because a shake may happen to pass close
        // to the rest position in a given frame.
        moved = moved || math::Distance(t.cam.transform().position(), still) > 1e-3f;
    }
    EXPECT_TRUE(moved);
    // The whole duration is waited out again after those five frames, with 0.1 s to spare, before
    // the camera must be back where it was.
    t.Run(shake.shakeDuration + 0.1f);
    EXPECT_NEAR(math::Distance(t.cam.transform().position(), still), 0, 1e-3f);
}

}  // namespace
}  // namespace aq::kittest
