#include <gtest/gtest.h>

#include "KitWorld.h"
#include "kit/CameraShake.h"
#include "kit/FollowCamera.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIFactory.h"

namespace aq::kittest {
namespace {

struct Follow : KitWorld {
    GameObject& hero = Character("Hero", "Player", {0, 0, 0});
    GameObject& cam = w.CreateObject("Camera");
    FollowCamera& follow = cam.AddComponent<FollowCamera>();

    Follow() {
        cam.setTag("MainCamera");
        follow.target = &hero.transform();
        follow.bodyTarget = &hero.transform();
        follow.y = 0;
        follow.distance = 5;
    }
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
    EXPECT_GT(glm::dot(look, toward), 0.999f);
}

TEST(FollowCamera, IsPulledInFrontOfAWall) {
    Follow t;
    GameObject& wall = t.w.CreateObject("Wall");
    wall.transform().setPosition({0, 2, -3});
    wall.AddComponent<BoxCollider>().size = {10, 10, 0.5f};
    t.Run(0.1f);
    float gap = math::Distance(t.cam.transform().position(), t.Pivot());
    EXPECT_LT(gap, 2.75f - t.follow.collisionOffset + 0.01f);
    EXPECT_GT(gap, 2.0f);
}

TEST(FollowCamera, CharactersBetweenItAndTheTargetDoNotPullItIn) {
    Follow t;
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
    t.follow.Orbit({0, 10000});
    EXPECT_FLOAT_EQ(t.follow.y, t.follow.yMaxLimit);
}

TEST(FollowCamera, ANewTargetIsFollowedFromBehind) {
    Follow t;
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
    UIFactory::Panel(canvas.gameObject(), "Backdrop", UIPlace::Fill(), {0, 0, 0, 1});
    t.w.Step(kFrame);
    t.w.input().SetMousePosition(640, 360);
    t.w.input().SetMouseButton(0, true);
    t.w.input().AddMouseDelta(100, 0);
    t.w.Step(kFrame);
    EXPECT_FLOAT_EQ(t.follow.x, 0);
}

TEST(CameraShake, ShakesOnceThenSettles) {
    Follow t;
    auto& shake = t.cam.AddComponent<CameraShake>();
    t.Run(0.2f);
    Vec3 still = t.cam.transform().position();
    shake.Shake();
    bool moved = false;
    for (int i = 0; i < 5; ++i) {
        t.w.Step(kFrame);
        moved = moved || math::Distance(t.cam.transform().position(), still) > 1e-3f;
    }
    EXPECT_TRUE(moved);
    t.Run(shake.shakeDuration + 0.1f);
    EXPECT_NEAR(math::Distance(t.cam.transform().position(), still), 0, 1e-3f);
}

}  // namespace
}  // namespace aq::kittest
