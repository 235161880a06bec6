#include <cmath>

#include "PhysicsFixture.h"
#include "platform/physics/Terrain.h"
#include "platform/physics/TerrainCollider.h"

namespace aq::test {
namespace {

// Characters walk on a terrain by its heights: the capsule's bottom sphere rests on the slope's
// plane a skin above it, keeps the speed it is given up a walkable slope, and a slope steeper than
// its limit stops it like a wall.
TEST_F(PhysicsTest, ControllerWalksTerrainSlopesByTheirHeights) {
    struct Case {
        float slope;  // rise per unit along +x
        bool climbs;
    } cases[] = {{0, true}, {0.2f, true}, {0.6f, true}, {2.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slope);
        World w;
        GameObject& hill = w.CreateObject("Hill");
        hill.transform().setPosition(Vec3(-10, 0.5f, -10));
        auto& t = hill.AddComponent<Terrain>();
        t.SetHeights(21, 2.0f, [&](float x, float) { return c.slope * std::max(0.0f, x - 10); });
        hill.AddComponent<TerrainCollider>();
        GameObject& p = w.CreateObject("Walker");
        p.transform().setPosition(Vec3(0, 0.6f, 0));
        auto& cc = p.AddComponent<CharacterController>();
        cc.center = Vec3(0, 1, 0);
        for (int i = 0; i < 60; ++i) {
            w.Step(1.0f / 60);
            cc.SimpleMove(Vec3(2, 0, 0));
        }
        const Vec3 end = p.transform().position();
        const Vec3 n = t.SampleNormal(end);
        const float surface = 0.5f + t.SampleHeight(end);
        if (c.climbs) {
            EXPECT_TRUE(cc.isGrounded());
            EXPECT_NEAR(end.x, 2.0f, 2e-3f) << "the whole way, uphill too";
            // A sphere on a plane sits r / n.y above the point under its centre.
            EXPECT_NEAR(end.y, surface + cc.radius * (1 / n.y - 1) + cc.contactOffset, 2e-3f);
        } else {
            EXPECT_LT(end.x, 0.3f) << "too steep to walk up";
            EXPECT_GE(end.y, surface - 1e-3f);
        }
    }
}

}  // namespace
}  // namespace aq::test
