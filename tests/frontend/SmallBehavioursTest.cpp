/*
 * Small behaviours are run one at a time, each test in a World of its own that is stepped at fixed
 * frame lengths. A test attaches the component, sets its fields or the input state, lets frames
 * pass and then reads the outcome from transforms, active flags or the object's presence in the
 * world. Expected values are worked out from speed and elapsed time, so many tolerances are about
 * one frame of motion.
 */
#include <gtest/gtest.h>

#include "frontend/MinimapOnOffC.h"
#include "frontend/RotateCameraAround.h"
#include "frontend/RotateObjectWithSwipe.h"
#include "frontend/SelfDestruct.h"
#include "frontend/ShakeObject.h"
#include "frontend/SoundManager.h"
#include "frontend/UpDownObjectC.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"

namespace aq {
namespace {

// Rounds the time to the nearest whole frame: 0.05 s gives 3 frames and 1.02 s gives 61.
void Step(World& w, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i)
        w.Step(1.0f / 60);
}

TEST(SoundManagerNames, TheFirstMatchingRulePicksTheClip) {
    World w;
    auto& m = w.CreateObject("Sounds").AddComponent<SoundManager>();
    struct Case {
        const char* name;
        const AudioClip* clip;
    };
    const Case cases[] = {
        {"Park_Bench_02", &m.WoodSound},
        {"Cube (3)", &m.WoodSound},
        {"StreetLight", &m.MetalSound},
        {"trash_can", &m.MetalSound},
        {"palm tree 4", &m.GrassSound},
        {"Maple", &m.GrassSound},
        {"Building_7", &m.BuildingHitSound},
        {"Vehicle_Taxi", &m.CarHitSound},
        // Earlier rules win: a table standing in a flowerbed is wood.
        {"flowerbed table", &m.WoodSound},
        {"Tree", nullptr},  // the words are case-sensitive
        {"Rock", nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(m.ClipFor(c.name), c.clip) << c.name;
    // The lower-case word does match a rule, but the clip it picks is not the field named
    // TreeSound.
    EXPECT_NE(m.ClipFor("tree"), &m.TreeSound);
}

TEST(SoundManagerNames, WithoutASourceNothingHappens) {
    World w;
    auto& m = w.CreateObject("Sounds").AddComponent<SoundManager>();
    m.GrassSound = AudioClip::Tone("grass", 440, 0.1f);
    Step(w, 0.05);
    EXPECT_FALSE(m.AS);
    m.PlaySound("tree");  // no source on the object: skipped
}

TEST(UpDown, ABobOfDurationOneAndSpeedFiveGoesFiveUpThenFiveDown) {
    World w;
    GameObject& o = w.CreateObject("Bob");
    o.AddComponent<UpDownObjectC>();
    // The peak is gathered over the whole second, because the turn can fall on either side of the
    // last frame.
    float top = 0;
    for (int i = 0; i < 60; ++i) {
        w.Step(1.0f / 60);
        top = std::max(top, o.transform().position().y);
    }
    EXPECT_NEAR(top, 5, 0.35f);  // a frame either way at each turn
    // 60 frames have passed; 61 more make 121, about 2.02 s, which is the bottom of the first full
    // bob.
    Step(w, 1.02);
    EXPECT_NEAR(o.transform().position().y, 0, 0.35f);
    Step(w, 1);
    EXPECT_NEAR(o.transform().position().y, 5, 0.5f) << "and up again";
}

TEST(SelfDestructTime, ZeroKeepsTheObjectOtherwiseItGoesOnTime) {
    World w;
    GameObject& kept = w.CreateObject("Kept");
    kept.AddComponent<SelfDestruct>().selfdestruct_in = 0;
    GameObject& gone = w.CreateObject("Gone");
    gone.AddComponent<SelfDestruct>().selfdestruct_in = 1;
    // 54 frames is 0.9 s, just short of the limit; the 12 that follow reach 1.1 s, just past it.
    Step(w, 0.9);
    EXPECT_NE(w.Find("Gone"), nullptr);
    Step(w, 0.2);
    EXPECT_EQ(w.Find("Gone"), nullptr);
    Step(w, 30);
    EXPECT_NE(w.Find("Kept"), nullptr);
}

// Degrees of yaw in -180..180.
float Yaw(const GameObject& o) {
    // A small negative turn can be read back as a large positive angle, so 354 becomes -6.
    const float y = o.transform().eulerAngles().y;
    return y > 180 ? y - 360 : y;
}

TEST(Shake, ARestartShakesFromWhereTheLastOneLeftTheObject) {
    World w;
    GameObject& o = w.CreateObject("Tree");
    auto& shake = o.AddComponent<ShakeObject>();
    shake.Shake();
    Step(w, 0.5);
    const Quat tilted = o.transform().rotation();
    // The identity rotation is (0, 0, 0, 1), so taking 1 from w leaves a vector whose length is
    // the distance from no rotation.
    EXPECT_GT(glm::length(Vec4(tilted.x, tilted.y, tilted.z, tilted.w - 1)), 0.001f) << "it rattled";
    shake.Shake();
    // The restart must take the tilted pose as its new origin and reset intensity and time. These
    // checks come before another step, as a frame would change the values.
    EXPECT_EQ(shake.originRotation, tilted);
    EXPECT_FLOAT_EQ(shake.temp_shake_intensity, 0.3f);
    EXPECT_EQ(shake.currentTime, 0);
    // 0.3 decays by 0.002 a frame: still for good after 150 frames, left where it stopped.
    Step(w, 2.6);
    // 2.6 s is 156 frames, a few more than the 150 the decay needs, so the rotation read here is
    // final.
    const Quat stopped = o.transform().rotation();
    Step(w, 1);
    EXPECT_EQ(o.transform().rotation(), stopped);
}

TEST(SwipeTurn, FollowsTheDragWhileTheSecondButtonIsHeldAndElseTurnsSlowly) {
    World w;
    GameObject& table = w.CreateObject("Turntable");
    auto& swipe = table.AddComponent<RotateObjectWithSwipe>();
    swipe.horizontalSpeed = 2;
    w.input().SetMouseButton(1, true);
    w.input().SetAxis("Mouse X", 3);
    w.Step(0.02f);  // one physics step
    // An axis of 3 times a speed of 2 gives 6 degrees, and a positive drag lowers the yaw.
    EXPECT_NEAR(Yaw(table), -6, 0.01f);
    w.input().SetMouseButton(1, false);
    w.input().SetAxis("Mouse X", 0);
    // With the button released, 20 steps of 0.25 degrees add 5, taking the yaw from -6 to -1.
    for (int i = 0; i < 20; ++i)
        w.Step(0.02f);
    EXPECT_NEAR(Yaw(table), -6 + 20 * 0.25f, 0.01f);
}

TEST(OrbitCamera, CirclesTheMainCameraRoundItsOwnObjectKeepingTheDistance) {
    World w;
    GameObject& cam = w.CreateObject("Main Camera");
    cam.setTag("MainCamera");
    cam.transform().setPosition({0, 2, -10});
    GameObject& centre = w.CreateObject("Centre");
    centre.transform().setPosition({0, 2, 0});
    auto& orbit = centre.AddComponent<RotateCameraAround>();
    orbit.speed = 90;
    Step(w, 1);
    EXPECT_EQ(orbit.cam.get(), &cam);
    const Vec3 at = cam.transform().position();
    EXPECT_NEAR(glm::length(at - Vec3(0, 2, 0)), 10, 0.01f);
    // The angle is measured from the camera's starting direction, (0, 0, -1) as seen from the
    // centre. The arc cosine has no sign, so the direction of travel is not checked.
    const float turned =
        glm::degrees(std::acos(glm::dot(glm::normalize(at - Vec3(0, 2, 0)), Vec3(0, 0, -1))));
    // At 90 degrees a second one frame is 1.5 degrees, so the tolerance allows a single frame of
    // difference.
    EXPECT_NEAR(turned, 90, 1.6f) << "a quarter turn a second";
    const Vec3 ahead = cam.transform().rotation() * Vec3(0, 0, 1);
    EXPECT_GT(glm::dot(ahead, glm::normalize(Vec3(0, 2, 0) - at)), 0.99f) << "looking at the centre";
}

TEST(MinimapToggle, MSwitchesTheMinimapEachPress) {
    World w;
    GameObject& map = w.CreateObject("Map");
    w.CreateObject("Toggle").AddComponent<MinimapOnOffC>().minimapCam = &map;
    // The map starts active, so the first press hides it and the second shows it. The key is
    // released for a frame between them so that the second counts as a new press.
    for (bool shown : {false, true}) {
        w.input().SetKey("M", true);
        w.Step(1.0f / 60);
        w.input().SetKey("M", false);
        w.Step(1.0f / 60);
        EXPECT_EQ(map.activeSelf(), shown);
    }
}

}  // namespace
}  // namespace aq
