#include "render/PointLights.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/GameObject.h"
#include "platform/engine/ParticleEmitter.h"
#include "platform/engine/ParticleField.h"
#include "platform/engine/World.h"

namespace aq {
namespace {

// The shaders take a few lamps: the nearest burning ones reach them, in order, whatever order
// the effects were made in; put out or plain emitters never do.
TEST(PointLights, TheNearestBurningLampsAreTheOnesLit) {
    World w;
    struct Case {
        float x;
        float range;
        bool stopped;
    };
    const Case cases[] = {{9, 2, false}, {3, 2, false}, {1, 0, false}, {7, 2, false},
                          {2, 2, true},  {5, 2, false}, {4, 3, false}, {8, 2, false}};
    for (const Case& c : cases) {
        GameObject& o = w.CreateObject("Fx");
        o.transform().setPosition({c.x, 0, 0});
        auto& e = o.AddComponent<ParticleEmitter>();
        e.lightRange = c.range;
        e.lightColor = {1, 0.5f, 0, 2};
        if (c.stopped) e.Stop();
    }
    PointLights lights;
    lights.Gather(w, {0, 0, 0});
    ASSERT_EQ(lights.count(), PointLights::kMax);
    const float nearest[] = {3, 4, 5, 7};
    for (int i = 0; i < lights.count(); ++i)
        EXPECT_FLOAT_EQ(lights[i].position.x, nearest[i]) << i;
    EXPECT_FLOAT_EQ(lights[1].range, 3);
    EXPECT_FLOAT_EQ(lights[0].color.x, 2);  // the colour times its strength
    EXPECT_FLOAT_EQ(lights[0].color.y, 1);

    // Seen from the far end the order turns round.
    lights.Gather(w, {10, 0, 0});
    ASSERT_EQ(lights.count(), PointLights::kMax);
    EXPECT_FLOAT_EQ(lights[0].position.x, 9);
    EXPECT_FLOAT_EQ(lights[3].position.x, 5);

    // A hit's flash lights while it lives, dimming as it fades, then is gone.
    ParticleField& field = w.system<ParticleField>();
    field.simulate = true;
    ParticleLook flash;
    flash.lifetime = {0.2f, 0.2f};
    flash.speed = {0, 0};
    flash.startColor = {1, 1, 1, 1};
    flash.endColor = {1, 1, 1, 0};
    flash.lightRange = 2;
    ASSERT_EQ(field.Emit(flash, 1, {0.5f, 0, 0}, {0, 1, 0}), 1);
    lights.Gather(w, {0, 0, 0});
    EXPECT_FLOAT_EQ(lights[0].position.x, 0.5f);
    const float bright = lights[0].color.x;
    field.Step(0.1f);
    lights.Gather(w, {0, 0, 0});
    EXPECT_LT(lights[0].color.x, bright * 0.6f);
    field.Step(0.15f);
    lights.Gather(w, {0, 0, 0});
    EXPECT_FLOAT_EQ(lights[0].position.x, 3);

    // A world with no effects lights nothing.
    World empty;
    lights.Gather(empty, {0, 0, 0});
    EXPECT_EQ(lights.count(), 0);
}

// Only what a lamp's range touches takes the lit shaders, and on the ground only the pixels of
// the lamps' rectangle: either too small and a lit patch would be cut off.
TEST(PointLights, ALampReachesWhatItsRangeTouchesAndCoversItsPartOfTheScreen) {
    World w;
    const auto lamp = [&](Vec3 at, float range) {
        GameObject& o = w.CreateObject("Fx");
        o.transform().setPosition(at);
        o.AddComponent<ParticleEmitter>().lightRange = range;
    };
    PointLights lights;
    lights.Gather(w, {0, 0, 0});
    EXPECT_FALSE(lights.Reaches({0, 0, 0}, 100));
    lamp({0, 0, 0}, 2);
    lights.Gather(w, {0, 0, 0});
    struct Reach {
        Vec3 centre;
        float radius;
        bool reached;
    };
    for (const Reach& c :
         {Reach{{0, 0, 0}, 0.1f, true}, Reach{{2.9f, 0, 0}, 1, true}, Reach{{3.1f, 0, 0}, 1, false},
          Reach{{0, 0, -10}, 7.5f, false}, Reach{{0, 0, -10}, 8.5f, true}})
        EXPECT_EQ(lights.Reaches(c.centre, c.radius), c.reached) << c.centre.x << " " << c.centre.z;

    // An eye 10 m behind the lamp, looking at it: the lamp's rectangle sits round the middle.
    const auto viewFrom = [](Vec3 eye) {
        return glm::perspectiveLH_NO(60.0f * math::kDeg2Rad, 1280.0f / 720.0f, 0.3f, 1000.0f) *
               glm::lookAtLH(eye, eye + Vec3(0, 0, 1), Vec3(0, 1, 0));
    };
    glm::ivec4 r;
    ASSERT_TRUE(lights.ScreenRect(viewFrom({0, 0, -10}), 1280, 720, r));
    EXPECT_LT(r.x, 640 - 100);
    EXPECT_GT(r.x + r.z, 640 + 100);
    EXPECT_LT(r.y, 360 - 100);
    EXPECT_GT(r.y + r.w, 360 + 100);
    EXPECT_GT(r.x, 0);
    EXPECT_LT(r.x + r.z, 1280);
    // Behind the eye it is not seen at all; round the eye it covers the whole view.
    EXPECT_FALSE(lights.ScreenRect(viewFrom({0, 0, 10}), 1280, 720, r));
    ASSERT_TRUE(lights.ScreenRect(viewFrom({0, 0, -1}), 1280, 720, r));
    EXPECT_EQ(r, glm::ivec4(0, 0, 1280, 720));
    // Far to one side it is out of view; with a second lamp ahead both count.
    lamp({-60, 0, 0}, 2);
    lights.Gather(w, {-60, 0, 0});
    ASSERT_EQ(lights.count(), 2);
    ASSERT_TRUE(lights.ScreenRect(viewFrom({0, 0, -10}), 1280, 720, r));
    EXPECT_GT(r.x, 0);
    lamp({3, 0, 0}, 2);
    lights.Gather(w, {0, 0, 0});
    glm::ivec4 both;
    ASSERT_TRUE(lights.ScreenRect(viewFrom({0, 0, -10}), 1280, 720, both));
    EXPECT_EQ(both.x, r.x);
    EXPECT_GT(both.z, r.z + 100);
}

}  // namespace
}  // namespace aq
