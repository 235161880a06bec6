/*
 * Drives 2D colliders, pointer picking and trigger reports through a real World, one frame at a
 * time. CareScreen sets up an orthographic camera, a kinematic item on the left and a trigger box
 * on the right. Its Frame feeds a pointer state to PointerPicker and then steps the world; the
 * item's handler turns the pointer position back into world space and moves the item there.
 * Counters on Draggable and Zone record what was heard, and the tests read them after the frames.
 * Two tests without the fixture cover a falling body and point checks against polygons.
 */
#include <gtest/gtest.h>

#include "platform/engine/Camera.h"
#include "platform/engine/PointerEvent.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2DWorld.h"
#include "platform/physics/PointerPicker.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIFactory.h"

namespace aq::test {
namespace {

// An item that follows the pointer while held, the way the care screen's items do.
class Draggable : public Behaviour {
  public:
    int downs = 0, drags = 0, ups = 0, zoneEnters = 0;
    std::string lastZone;
    void OnPointerDown(const PointerEvent&) override { ++downs; }
    void OnPointerDrag(const PointerEvent& e) override {
        ++drags;
        Camera* cam = Camera::main(world());
        // The depth of 10 is the distance from the camera at z = -10 to the plane z = 0 where the
        // items lie. The camera is orthographic, so x and y do not depend on it.
        Vec3 p = cam->ScreenToWorldPoint(Vec3(e.position, 10));
        transform().setPosition(Vec3(p.x, p.y, 0));
    }
    void OnPointerUp(const PointerEvent&) override { ++ups; }
    void OnTriggerEnter2D(Collider2D& other) override {
        ++zoneEnters;
        lastZone = other.gameObject().tag();
    }
};

class Zone : public Behaviour {
  public:
    int enters = 0;
    void OnTriggerEnter2D(Collider2D&) override { ++enters; }
};

class CareScreen : public ::testing::Test {
  protected:
    World world;
    Camera* cam = nullptr;
    GameObject* item = nullptr;
    Draggable* drag = nullptr;
    Zone* zone = nullptr;

    void SetUp() override {
        GameObject& c = world.CreateObject("Camera");
        c.setTag("MainCamera");
        c.transform().setPosition(Vec3(0, 0, -10));
        cam = &c.AddComponent<Camera>();
        cam->orthographic = true;
        cam->orthographicSize = 5;  // 10 units tall on 720 pixels: 72 pixels a unit
        GameObject& kid = world.CreateObject("Kid");
        kid.setTag("ForFood");
        kid.transform().setPosition(Vec3(4, 0, 0));
        auto& z = kid.AddComponent<BoxCollider2D>();
        // Spans x from 3 to 5. With the item's radius of 0.5, the two touch while the item's
        // centre is between x = 2.5 and 5.5.
        z.size = Vec2(2, 2);
        z.isTrigger = true;
        zone = &kid.AddComponent<Zone>();
        item = &world.CreateObject("Bone");
        item->transform().setPosition(Vec3(-4, 0, 0));
        auto& rb = item->AddComponent<Rigidbody2D>();
        rb.isKinematic = true;
        rb.gravityScale = 0;
        rb.freezeRotation = true;
        item->AddComponent<CircleCollider2D>().radius = 0.5f;
        drag = &item->AddComponent<Draggable>();
    }
    Vec2 Screen(float x, float y) {
        Vec3 s = cam->WorldToScreenPoint(Vec3(x, y, 0));
        return Vec2(s.x, s.y);
    }
    // Takes the pointer in pixels, not world units, so callers convert with Screen first. The feed
    // comes before the step so that the step works with this frame's pointer.
    void Frame(bool down, Vec2 at) {
        world.system<PointerPicker>().Feed(down, at);
        world.Step(1.0f / 60);
    }
};

TEST_F(CareScreen, ItemDraggedIntoTheZoneEntersOnce) {
    Frame(true, Screen(-4, 0));
    EXPECT_EQ(drag->downs, 1);
    // Forty moves of 0.25 carry the item 10 units, from -4 to 6. It enters the zone's reach at 2.5
    // and is clear of it past 5.5, so the drag holds one complete pass.
    for (int i = 1; i <= 40; ++i)
        Frame(true, Screen(-4.0f + 0.25f * static_cast<float>(i), 0));  // ends at x = 6
    EXPECT_NEAR(item->transform().position().x, 6, 1e-3);
    Frame(false, Screen(6, 0));
    EXPECT_EQ(drag->ups, 1);
    EXPECT_EQ(zone->enters, 1);
    EXPECT_EQ(drag->zoneEnters, 1);
    EXPECT_EQ(drag->lastZone, "ForFood");
    // Dragged back in again: a new touch, a new enter.
    Frame(true, Screen(6, 0));
    Frame(true, Screen(4, 0));
    for (int i = 0; i < 3; ++i)
        Frame(true, Screen(4, 0));
    EXPECT_EQ(zone->enters, 2);
    // The item never fell or turned: it is moved by code only.
    EXPECT_NEAR(item->transform().position().y, 0, 1e-4);
}

TEST_F(CareScreen, ItemLyingOnTheZoneIsWhatAPressPicks) {
    item->transform().setPosition(Vec3(4, 0, 0));
    // A frame with the pointer up lets the world step with the item in its new place, and makes
    // the next frame a fresh press.
    Frame(false, Screen(0, 0));
    Frame(true, Screen(4, 0));
    EXPECT_EQ(drag->downs, 1);
    EXPECT_EQ(world.system<PointerPicker>().held(), item);
}

TEST_F(CareScreen, PressOnNothingPicksNothing) {
    // Both points lie at y = 4, in view but above the item, which reaches 0.5, and the zone, which
    // reaches 1.
    Frame(true, Screen(0, 4));
    Frame(true, Screen(1, 4));
    Frame(false, Screen(1, 4));
    EXPECT_EQ(drag->downs + drag->drags + drag->ups, 0);
    EXPECT_EQ(world.system<PointerPicker>().held(), nullptr);
}

TEST_F(CareScreen, PressOnTheInterfaceDoesNotPickTheWorldBehindIt) {
    Canvas& canvas = UIFactory::CreateCanvas(world);
    Button& button = UIFactory::CreateButton(canvas.gameObject(), "Close", "X", UIPlace::Fill());
    Frame(true, Screen(-4, 0));
    Frame(false, Screen(-4, 0));
    EXPECT_EQ(drag->downs, 0);
    // The same press is repeated at the same spot, so the hidden button is the one thing that
    // differs.
    button.gameObject().SetActive(false);
    Frame(true, Screen(-4, 0));
    EXPECT_EQ(drag->downs, 1) << "a hidden button no longer covers the item";
}

TEST_F(CareScreen, HiddenZoneReportsNothingAndReportsAgainWhenShown) {
    zone->gameObject().SetActive(false);
    // The item is put inside while the zone is inactive. Showing the zone later must count the
    // overlap already there as one new enter, though nothing moves.
    item->transform().setPosition(Vec3(4, 0, 0));
    for (int i = 0; i < 3; ++i)
        Frame(false, Vec2(0, 0));
    EXPECT_EQ(zone->enters, 0);
    zone->gameObject().SetActive(true);
    for (int i = 0; i < 3; ++i)
        Frame(false, Vec2(0, 0));
    EXPECT_EQ(zone->enters, 1);
    EXPECT_EQ(drag->zoneEnters, 1);
}

TEST(Physics2D, DynamicBodyFallsOntoAStaticBox) {
    World world;
    GameObject& floor = world.CreateObject("Floor");
    floor.AddComponent<BoxCollider2D>().size = Vec2(20, 1);
    GameObject& ball = world.CreateObject("Ball");
    ball.transform().setPosition(Vec3(0, 5, 0));
    ball.AddComponent<Rigidbody2D>();
    ball.AddComponent<CircleCollider2D>().radius = 0.5f;
    // Four simulated seconds give the ball time to land and settle. The floor's top is at 0.5 and
    // the radius adds 0.5, so it rests at y = 1.
    for (int i = 0; i < 200; ++i)
        world.Step(0.02f);
    EXPECT_NEAR(ball.transform().position().y, 1.0f, 0.05f);
}

TEST(Physics2D, OverlapPointFollowsShapes) {
    World world;
    struct Case {
        Vec2 point;
        bool inside;
    };
    GameObject& o = world.CreateObject("Tri");
    o.transform().setPosition(Vec3(10, 0, 0));
    auto& poly = o.AddComponent<PolygonCollider2D>();
    poly.points = {{0, 0}, {2, 0}, {0, 2}};
    // In local terms the slanted edge is x + y = 2. The first point sums to 1 and is inside; the
    // second sums to 3.8, outside the triangle although within its bounding box; the third lies
    // left of it.
    for (Case c : {Case{{10.5f, 0.5f}, true}, Case{{11.9f, 1.9f}, false}, Case{{9.9f, 0.5f}, false}})
        EXPECT_EQ(poly.OverlapPoint(c.point), c.inside) << c.point.x << " " << c.point.y;
    // A concave outline falls back to its box, and says so.
    GameObject& v = world.CreateObject("Vee");
    auto& vee = v.AddComponent<PolygonCollider2D>();
    vee.points = {{0, 0}, {1, 2}, {0, 1}, {-1, 2}};
    // At x = 0 the real outline covers y from 0 to 1, so 1.8 is in the notch. It counts as inside
    // because the box reaches up to y = 2.
    EXPECT_TRUE(vee.OverlapPoint(Vec2(0, 1.8f)));
    bool logged = false;
    for (const auto& line : world.log.entries())
        logged = logged || line.find("Vee") != std::string::npos;
    EXPECT_TRUE(logged);
}

}  // namespace
}  // namespace aq::test
