/*
 * A world with one scrolling object is stepped at 60 frames a second, and its texture offset is
 * compared with the world's own clock. The pause case sets the time scale to zero and expects the
 * offset not to change at all.
 */
#include <gtest/gtest.h>

#include "frontend/Scroll_Uv.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Visual.h"
#include "platform/engine/World.h"

namespace aq {
namespace {

TEST(ScrollUv, TheOffsetIsTheElapsedTimeTimesTheSpeedAndAPauseHoldsIt) {
    World w;
    GameObject& water = w.CreateObject("Water");
    auto& look = water.AddComponent<Visual>();
    auto& scroll = water.AddComponent<Scroll_Uv>();
    // Only the y speed is set here; the 0.5 expected for x is the component's default.
    scroll.scrollSpeed_Y = -0.25f;
    for (int i = 0; i < 120; ++i)
        w.Step(1.0f / 60);
    const double t = w.time.time;
    EXPECT_NEAR(look.textureOffset.x, t * 0.5, 1e-4);
    EXPECT_NEAR(look.textureOffset.y, t * -0.25, 1e-4);
    EXPECT_GT(t, 1.9);

    w.time.timeScale = 0;
    const Vec2 held = look.textureOffset;
    for (int i = 0; i < 30; ++i)
        w.Step(1.0f / 60);
    EXPECT_EQ(look.textureOffset, held);
}

TEST(ScrollUv, AnObjectWithoutALookIsLeftAlone) {
    World w;
    w.CreateObject("Empty").AddComponent<Scroll_Uv>();
    for (int i = 0; i < 5; ++i)
        w.Step(1.0f / 60);
    SUCCEED();
}

}  // namespace
}  // namespace aq
