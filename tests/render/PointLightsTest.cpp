#include "render/PointLights.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace aq
