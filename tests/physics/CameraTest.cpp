/*
 * Checks a camera's screen and world conversions, picking rays, aspect ratio and main-camera
 * lookup. The fixture gives each test a fresh world with one camera, set off the origin and turned
 * on two axes, so that a swapped axis or a dropped transform shows in the numbers. The pixel
 * positions rely on the 1280 by 720 size the camera starts with.
 */
#include <gtest/gtest.h>

#include "platform/engine/Camera.h"
#include "platform/engine/World.h"

namespace aq::test {
namespace {

class CameraTest : public ::testing::Test {
  protected:
    World world;
    Camera* cam = nullptr;
    void SetUp() override {
        GameObject& o = world.CreateObject("Camera");
        o.transform().setPosition(Vec3(1, 2, 3));
        o.transform().setEulerAngles(Vec3(20, 35, 0));
        cam = &o.AddComponent<Camera>();
    }
};

void ExpectNear(const Vec3& a, const Vec3& b, float eps) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(CameraTest, ScreenAndWorldConvertBothWays) {
    for (bool ortho : {false, true}) {
        cam->orthographic = ortho;
        // The third number is the depth ahead of the camera and must survive the round trip too;
        // the list covers the middle and two opposite corners.
        for (Vec3 s : {Vec3(640, 360, 10), Vec3(0, 0, 2), Vec3(1280, 720, 50), Vec3(100, 600, 7.5f)}) {
            Vec3 w = cam->ScreenToWorldPoint(s);
            ExpectNear(cam->WorldToScreenPoint(w), s, 2e-2f);
        }
    }
}

TEST_F(CameraTest, CentreRayLooksForwardAndScreenRaysPassThroughTheirPoints) {
    Ray centre = cam->ViewportPointToRay(Vec2(0.5f, 0.5f));
    ExpectNear(centre.direction, cam->transform().forward(), 1e-4f);
    Ray r = cam->ScreenPointToRay(Vec2(200, 100));
    Vec3 far = cam->ScreenToWorldPoint(Vec3(200, 100, 30));
    Vec3 toFar = glm::normalize(far - r.origin);
    ExpectNear(r.direction, toFar, 1e-4f);
    // The top left of the screen is up and to the left of the centre.
    Vec3 local = cam->transform().InverseTransformDirection(r.direction);
    // Pixel rows count downwards: row 100 is above the middle row 360, so local y is positive, and
    // column 200 is left of 640.
    EXPECT_LT(local.x, 0);
    EXPECT_GT(local.y, 0);
}

TEST_F(CameraTest, AspectFollowsThePixelsUnlessSet) {
    EXPECT_FLOAT_EQ(cam->aspect(), 1280.0f / 720.0f);
    cam->SetScreenSize(800, 800);
    EXPECT_FLOAT_EQ(cam->aspect(), 1);
    cam->setAspect(2);
    EXPECT_FLOAT_EQ(cam->aspect(), 2);
    // Without this the ratio of 2 set above would still hold, and the check after the bad size
    // would prove nothing.
    cam->ResetAspect();
    cam->SetScreenSize(0, -3);  // nonsense sizes never divide by zero
    EXPECT_GT(cam->aspect(), 0);
}

TEST_F(CameraTest, PointsBehindHaveNegativeDepth) {
    Vec3 behind = cam->transform().position() - cam->transform().forward() * 5.0f;
    EXPECT_LT(cam->WorldToScreenPoint(behind).z, 0);
    Vec3 ahead = cam->transform().position() + cam->transform().forward() * 5.0f;
    EXPECT_NEAR(cam->WorldToScreenPoint(ahead).z, 5, 1e-4);
}

TEST_F(CameraTest, MainIsTheEnabledTaggedCamera) {
    EXPECT_EQ(Camera::main(world), nullptr);
    cam->gameObject().setTag("MainCamera");
    EXPECT_EQ(Camera::main(world), cam);
    cam->setEnabled(false);
    EXPECT_EQ(Camera::main(world), nullptr);
}

}  // namespace
}  // namespace aq::test
