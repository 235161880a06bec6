/*
 * Checks where UI elements end up and in which order they are drawn. UIFactory builds a canvas and
 * elements placed by UIPlace, and UIRect then resolves anchors, pivot and offsets against the
 * parent's rectangle, either in pixels with ScreenRect or in canvas units with CanvasRect. The
 * canvas scale links the two and depends on the screen size and the scale mode. Drawing order
 * comes from UISystem, which first sorts the canvases and then walks the elements of one of them.
 */
#include <gtest/gtest.h>

#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIFactory.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UISystem.h"

namespace aq {
namespace {

void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 0.01f);
    EXPECT_NEAR(r.y, y, 0.01f);
    EXPECT_NEAR(r.width, w, 0.01f);
    EXPECT_NEAR(r.height, h, 0.01f);
}

struct LayoutCase {
    // Doubles as the name of the test instance.
    const char* what;
    Vec2 screen;
    Rect topLeft;      // 200x100 at (20, 20) from the top-left corner
    Rect bottomRight;  // 200x100, 20 inside the bottom-right corner
    Rect fill;         // the parent filled with a 10-unit margin
};

class LayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutTest, AnchoredElementsFollowTheScreen) {
    const LayoutCase& c = GetParam();
    World w;
    w.input().SetScreenSize(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
    Canvas& canvas = UIFactory::CreateCanvas(w);
    GameObject& root = canvas.gameObject();
    auto& a = UIFactory::CreateImage(root, "A", UIPlace::At({0, 0}, {20, 20}, {200, 100}));
    // The offset counts inward from the anchored corner: at 1920x1080 the left edge is 1920 - 20 -
    // 200 = 1700 and the top is 1080 - 20 - 100 = 960.
    auto& b = UIFactory::CreateImage(root, "B", UIPlace::At({1, 1}, {20, 20}, {200, 100}));
    auto& f = UIFactory::CreateImage(root, "F", UIPlace::Fill(10));
    const Rect ra = a.GetComponent<UIRect>()->ScreenRect();
    const Rect rb = b.GetComponent<UIRect>()->ScreenRect();
    const Rect rf = f.GetComponent<UIRect>()->ScreenRect();
    ExpectRect(ra, c.topLeft.x, c.topLeft.y, c.topLeft.width, c.topLeft.height);
    ExpectRect(rb, c.bottomRight.x, c.bottomRight.y, c.bottomRight.width, c.bottomRight.height);
    ExpectRect(rf, c.fill.x, c.fill.y, c.fill.width, c.fill.height);
}

// 1280x720 scales by 2/3 both ways. 2400x1080 (a wide phone) blends width 1.25 and height 1
// in log space: scale sqrt(1.25), so the canvas is 2146.6 units wide and elements keep their
// corners.
const float kWide = 1.118034f;
// Sizes and margins scale together while the corner stays fixed. In the window case B starts at
// 1280 - 220 * 2/3 = 1133.333 and 720 - 120 * 2/3 = 640, and the fill loses its margin on both
// sides: 1280 - 20 * 2/3 = 1266.667.
INSTANTIATE_TEST_SUITE_P(
    Screens, LayoutTest,
    ::testing::Values(
        LayoutCase{
            "reference", {1920, 1080}, {20, 20, 200, 100}, {1700, 960, 200, 100}, {10, 10, 1900, 1060}},
        LayoutCase{"window",
                   {1280, 720},
                   {13.333f, 13.333f, 133.333f, 66.667f},
                   {1133.333f, 640, 133.333f, 66.667f},
                   {6.667f, 6.667f, 1266.667f, 706.667f}},
        LayoutCase{"wide phone",
                   {2400, 1080},
                   {20 * kWide, 20 * kWide, 200 * kWide, 100 * kWide},
                   {2400 - 220 * kWide, 1080 - 120 * kWide, 200 * kWide, 100 * kWide},
                   {10 * kWide, 10 * kWide, 2400 - 20 * kWide, 1080 - 20 * kWide}}),
    [](const auto& info) {
        // GoogleTest allows only letters, digits and underscores in these names, so "wide phone"
        // becomes "wide_phone".
        std::string n = info.param.what;
        for (char& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });

TEST(UIRectTest, ChildrenAreLaidOutInTheirParent) {
    World w;
    Canvas& canvas = UIFactory::CreateCanvas(w);
    GameObject& panel =
        UIFactory::Panel(canvas.gameObject(), "Panel", UIPlace::At({0.5f, 0.5f}, {0, 0}, {800, 400}));
    // A plain object without a rect passes its parent's rectangle on.
    GameObject& group = w.CreateObject("Group", &panel.transform());
    auto& child = UIFactory::CreateImage(group, "Child", UIPlace::At({1, 0}, {10, 10}, {100, 50}));
    // The panel is centred on 1920x1080: (1920 - 800) / 2 = 560 and (1080 - 400) / 2 = 340. The
    // child hangs from its top-right corner, at 1360 - 10 - 100 = 1250 and 340 + 10 = 350, which
    // holds only if the group between them changes nothing.
    ExpectRect(panel.GetComponent<UIRect>()->ScreenRect(), 560, 340, 800, 400);
    ExpectRect(child.GetComponent<UIRect>()->ScreenRect(), 1250, 350, 100, 50);
    // Pivot and anchored position: pivot at the centre, moved right and down.
    UIRect& r = *child.GetComponent<UIRect>();
    // With both anchors on one point the size does not depend on the parent and stays 100x50. The
    // panel's centre, (960, 540), becomes the origin for anchoredPosition.
    r.anchorMin = r.anchorMax = {0.5f, 0.5f};
    r.pivot = {0.5f, 0.5f};
    r.anchoredPosition = {100, 50};
    ExpectRect(r.ScreenRect(), 960 + 100 - 50, 540 + 50 - 25, 100, 50);
}

TEST(CanvasTest, ScaleModes) {
    World w;
    Canvas& c = UIFactory::CreateCanvas(w);
    // At 0 only the width counts, 3840 / 1920 = 2; at 1 only the height, 1080 / 1080 = 1.
    c.matchWidthOrHeight = 0;
    EXPECT_FLOAT_EQ(c.ScaleFor({3840, 1080}), 2.0f);
    c.matchWidthOrHeight = 1;
    EXPECT_FLOAT_EQ(c.ScaleFor({3840, 1080}), 1.0f);
    // In this mode the screen size plays no part and scaleFactor is the result.
    c.scaleMode = CanvasScaleMode::ConstantPixelSize;
    c.scaleFactor = 1.5f;
    EXPECT_FLOAT_EQ(c.ScaleFor({3840, 1080}), 1.5f);
    c.scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    EXPECT_FLOAT_EQ(c.ScaleFor({0, 0}), 1.0f);  // a minimised window never divides by zero
}

}  // namespace
}  // namespace aq

namespace aq {
namespace {

// Collects names in the order of the visits, so a test can compare the whole walk with a plain
// list.
std::vector<std::string> DrawOrder(World& w, Canvas& c) {
    std::vector<std::string> names;
    w.system<UISystem>().ForEachInDrawOrder(c, [&](GameObject& o) { names.push_back(o.name); });
    return names;
}

TEST(DrawOrderTest, CanvasesBySortingOrderAndElementsParentsFirst) {
    World w;
    Canvas& top = UIFactory::CreateCanvas(w, "Top", 5);
    Canvas& base = UIFactory::CreateCanvas(w, "Base", 0);
    Canvas& hidden = UIFactory::CreateCanvas(w, "Hidden", 9);
    hidden.setEnabled(false);
    Canvas& world = UIFactory::CreateCanvas(w, "Bars", 7);
    world.renderMode = CanvasRenderMode::WorldSpace;
    // Top was created before Base, so sortingOrder decides and not creation. The disabled canvas
    // and the world-space one are left out despite their higher orders, 9 and 7.
    const std::vector<Canvas*> expected{&base, &top};
    EXPECT_EQ(w.system<UISystem>().CanvasesInDrawOrder(), expected);

    GameObject& panel = UIFactory::Panel(base.gameObject(), "Panel", UIPlace::Fill());
    UIFactory::CreateImage(panel, "Icon", UIPlace::Fill());
    UIFactory::CreateText(base.gameObject(), "Title", "Hi", UIPlace::Fill());
    GameObject& off = UIFactory::Panel(panel, "Off", UIPlace::Fill());
    UIFactory::CreateImage(off, "Under", UIPlace::Fill());
    off.SetActive(false);
    // The walk goes depth first and starts with the canvas object itself: Icon, a child of Panel,
    // comes before Panel's sibling Title. Switching Off inactive also drops Under, which is still
    // active itself.
    const std::vector<std::string> order{"Base", "Panel", "Icon", "Title"};
    EXPECT_EQ(DrawOrder(w, base), order);
}

}  // namespace
}  // namespace aq

namespace aq {
namespace {

TEST(CanvasTest, AWorldSpaceCanvasIsAsBigAsItsRect) {
    World w;
    Canvas& bar = UIFactory::CreateCanvas(w, "HealthCanvas");
    bar.renderMode = CanvasRenderMode::WorldSpace;
    // The canvas takes its size from its own rect here, so the 1280x720 passed below must not show
    // in the results.
    UIRect& root = *bar.GetComponent<UIRect>();
    root.sizeDelta = {200, 30};
    root.pivot = {0.5f, 0.5f};
    auto& fill = UIFactory::CreateImage(bar.gameObject(), "Fill", UIPlace::Fill(2));
    // The origin is the pivot: with the pivot in the middle, 200x30 runs from -100 to 100 and from
    // -15 to 15. The fill then moves in by 2 on each side, giving 196x26.
    ExpectRect(root.CanvasRect({1280, 720}), -100, -15, 200, 30);
    ExpectRect(fill.GetComponent<UIRect>()->CanvasRect({1280, 720}), -98, -13, 196, 26);
}

}  // namespace
}  // namespace aq
