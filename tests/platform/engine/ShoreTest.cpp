#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Shore.h"
#include "platform/engine/Visual.h"
#include "platform/engine/World.h"

namespace aq {
namespace {

// A pond 20 x 12 m round (-30, 30): a circle of half sizes (an ellipse on the ground) with a
// bulge towards +x.
Shore Pond() {
    World w;
    GameObject& o = w.CreateObject("Water");
    o.transform().setPosition({-30, 0, 30});
    Visual& look = o.AddComponent<Visual>();
    look.mesh = MeshKind::Water;
    look.size = {2, 1, 1.2f};
    look.shore.assign(8, 5.0f);
    look.shore[0] = 7.5f;  // 1.5 half sizes out along +x
    return Shore::Of(look);
}

TEST(Shore, TakesTheLooksPlaceSizeAndRadii) {
    const Shore s = Pond();
    EXPECT_EQ(s.centre, Vec2(-30, 30));
    EXPECT_EQ(s.half, Vec2(10, 6));
    ASSERT_EQ(s.radii.size(), 8u);
    EXPECT_FLOAT_EQ(s.radii[0], 1.5f);
    EXPECT_FLOAT_EQ(s.radii[1], 1.0f);
}

TEST(Shore, RadiusRunsStraightBetweenSamplesAndWrapsRound) {
    const Shore s = Pond();
    const float step = 2 * math::kPi / 8;
    const struct {
        float angle, radius;
    } table[] = {{0, 1.5f},          {step / 2, 1.25f},     {step, 1},
                 {-step / 2, 1.25f}, {2 * math::kPi, 1.5f}, {4 * math::kPi + step / 4, 1.375f},
                 {math::kPi, 1},     {-math::kPi - step, 1}};
    for (const auto& c : table)
        EXPECT_NEAR(s.Radius(c.angle), c.radius, 1e-4f) << c.angle;
}

TEST(Shore, ReachAndOutsideMeasureFromTheShore) {
    const Shore s = Pond();
    const struct {
        Vec2 at;
        float reach, outside;
    } table[] = {
        {{-15, 30}, 1, 0},           // the bulge's tip, 15 m east
        {{-13, 30}, 17.0f / 15, 2},  // 2 m beyond it
        {{-40, 30}, 1, 0},           // the west shore, 10 m out
        {{-35, 30}, 0.5f, -5},       // half way in
        {{-30, 24}, 1, 0},           // the south shore, 6 m out
        {{-30, 21}, 1.5f, 3},        // 3 m south of it
    };
    for (const auto& c : table) {
        EXPECT_NEAR(s.Reach(c.at), c.reach, 1e-4f) << c.at.x << " " << c.at.y;
        EXPECT_NEAR(s.Outside(c.at), c.outside, 1e-3f) << c.at.x << " " << c.at.y;
    }
    EXPECT_LT(s.Outside(s.centre), 0);
    EXPECT_EQ(s.Reach(s.centre), 0);
    const Vec2 north = s.Point(math::kPi / 2);
    EXPECT_NEAR(north.x, -30, 1e-4f);
    EXPECT_NEAR(north.y, 36, 1e-4f);
}

TEST(Shore, WithoutRadiiItIsTheSquare) {
    Shore s;
    s.centre = {0, 0};
    s.half = {10, 6};
    EXPECT_NEAR(s.Radius(math::kPi / 4), std::sqrt(2.0f), 1e-4f);
    EXPECT_NEAR(s.Reach({10, 6}), 1, 1e-4f);
    EXPECT_NEAR(s.Outside({12, 0}), 2, 1e-4f);
    EXPECT_LT(s.Outside({9.5f, 5.5f}), 0) << "the corners are water";
}

}  // namespace
}  // namespace aq
