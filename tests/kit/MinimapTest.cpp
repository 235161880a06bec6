/*
 * Checks where a minimap places world points and what it draws, by counting the textures among one
 * frame's interface commands. The map turns with its target, so the target's heading points up on
 * screen, and points outside its range are rejected.
 */
#include <gtest/gtest.h>

#include "kit/Minimap.h"
#include "kit/MinimapMarker.h"
#include "platform/engine/World.h"
#include "platform/ui/GUIFrame.h"

namespace aq {
namespace {

struct Map {
    World w;
    GameObject& hero = w.CreateObject("Hero");
    GameObject& cam = w.CreateObject("MinimapCamera");
    Minimap& map = w.CreateObject("Map").AddComponent<Minimap>();

    Map() {
        map.target = &hero.transform();
        map.minimapCamera = &cam;
        map.range = 50;
        map.screenPosition = {20, 20};
        map.screenSize = 200;
    }
    MinimapMarker& Marker(Vec3 at) {
        GameObject& o = w.CreateObject("Marked");
        o.transform().setPosition(at);
        return o.AddComponent<MinimapMarker>();
    }
    // Steps one frame, then counts its texture commands. The count includes the map's own textures
    // as well as the marker dots.
    size_t Dots() {
        w.Step(1.0f / 60);
        size_t n = 0;
        for (const GUICommand& c : w.system<GUIFrame>().commands())
            if (c.kind == GUICommand::Kind::Texture) ++n;
        return n;
    }
};

TEST(Minimap, PlacesPointsAroundTheTrackedTransformHeadingUp) {
    Map m;
    // The square runs from 20 to 220 with its centre at 120, and range 50 covers 100 pixels, so
    // one unit is 2 pixels. A point 25 ahead lands at y = 120 - 50 = 70; at heading 90, ahead is
    // +x. The last case sits exactly on the corner and still counts as on the map.
    struct {
        float heading;
        Vec3 world;
        Vec2 screen;
    } cases[] = {
        {0, {0, 0, 0}, {120, 120}},  {0, {0, 0, 25}, {120, 70}},  {0, {25, 0, 0}, {170, 120}},
        {90, {25, 0, 0}, {120, 70}}, {90, {0, 0, 25}, {70, 120}}, {0, {-50, 0, -50}, {20, 220}},
    };
    for (const auto& c : cases) {
        m.hero.transform().setEulerAngles({0, c.heading, 0});
        Vec2 p;
        ASSERT_TRUE(m.map.MapPoint(c.world, p));
        EXPECT_NEAR(p.x, c.screen.x, 1e-3f);
        EXPECT_NEAR(p.y, c.screen.y, 1e-3f);
    }
    Vec2 p;
    EXPECT_FALSE(m.map.MapPoint({60, 0, 0}, p)) << "off the map";
}

TEST(Minimap, DrawsShownMarkersInRangeAndKeepsItsCameraAboveTheTarget) {
    Map m;
    MinimapMarker& a = m.Marker({10, 0, 10});
    m.Marker({100, 0, 0});
    // Measured from here the first marker is 7 and 6 units off, while the second is 97 away,
    // beyond the range of 50.
    m.hero.transform().setPosition({3, 0, 4});
    const size_t frameAndSelf = 2;
    EXPECT_EQ(m.Dots(), frameAndSelf + 1);
    EXPECT_EQ(m.cam.transform().position(), Vec3(3, m.map.height, 4));
    a.Hide();
    EXPECT_EQ(m.Dots(), frameAndSelf);
    a.Show();
    a.gameObject().SetActive(false);
    EXPECT_EQ(m.Dots(), frameAndSelf);
    m.map.OnOffCamera();
    EXPECT_FALSE(m.cam.activeSelf());
    EXPECT_EQ(m.Dots(), 0u) << "a switched-off map draws nothing";
    m.map.OnOffCamera();
    EXPECT_TRUE(m.cam.activeSelf());
    GameObject& panel = m.w.CreateObject("MapPanel");
    m.map.panel = &panel;
    EXPECT_EQ(m.Dots(), frameAndSelf);
    panel.SetActive(false);
    EXPECT_EQ(m.Dots(), 0u) << "hidden with its panel";
}

}  // namespace
}  // namespace aq
