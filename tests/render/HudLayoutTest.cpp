/*
 * Plays the real GamePlay scene without a window and checks, in pixels, that what the player sees
 * and presses neither collides nor leaves the screen. The HudLayout fixture brings the scene into
 * play; its Controls sets a window size, runs a frame and gathers two lists, one for touch screens
 * and one for the desktop. The tests then hold those lists, the target arrow, the hints or the
 * buttons' notices against Inside and Overlap. The World is shared within a test, so pieces that a
 * test switches on are switched off again before the next size.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/Widgets.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/GUIFrame.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"
#include "quest/QuestManager.h"
#include "quest/TargetGuide.h"
#include "render/TouchControls.h"
#include "survival/GamePlay.h"

namespace aq {
namespace {

// One thing the player sees and presses during play: an element of the level's interface, the
// player's overlay, a touch pad or the line of key hints. Pads are circles.
struct Control {
    std::string name;
    Rect rect;
    // Null for things that are not scene objects: the overlay, the pads and the key hints. They
    // can then never be excused from the overlap check as parent or child of another control.
    const GameObject* object = nullptr;
    // When set, the circle's radius is half of rect's width and the height is not looked at, so
    // rect must be square.
    bool round = false;
};

// Climbs from inner through its parents. An object counts as within itself, and a null on either
// side gives false.
bool Within(const GameObject* inner, const GameObject* outer) {
    for (const Transform* t = inner ? &inner->transform() : nullptr; t; t = t->parent())
        if (&t->gameObject() == outer) return true;
    return false;
}

// Picks the test by shape; the order of the arguments does not matter. In every case the two must
// reach more than the slack into each other to count.
bool Overlap(const Control& a, const Control& b) {
    constexpr float slack = 0.5f;  // pixels: neighbours may touch
    // Two circles overlap when their centres are closer than the sum of the radii. Widths 100 and
    // 60 give 80 - 0.5 = 79.5, so centres 79.6 apart still pass.
    if (a.round && b.round) {
        const float r = (a.rect.width + b.rect.width) / 2 - slack;
        return glm::distance(a.rect.center(), b.rect.center()) < r;
    }
    if (a.round || b.round) {
        const Control& c = a.round ? a : b;
        const Rect& r = a.round ? b.rect : a.rect;
        const Vec2 o = c.rect.center();
        // Clamping the circle's centre to the rectangle gives the rectangle's nearest point. For a
        // rectangle over x 0..100, y 0..50 and a centre at (130, 25) that is (100, 25), 30 away,
        // so a radius of 20 stays clear. A centre inside the rectangle is its own nearest point,
        // at distance 0.
        const Vec2 near(std::clamp(o.x, r.x, r.xMax()), std::clamp(o.y, r.y, r.yMax()));
        return glm::distance(o, near) < c.rect.width / 2 - slack;
    }
    // Rectangles overlap only if their spans do so on both axes. With a ending at x 100 and b
    // starting at 99.6, 99.6 + 0.5 is not below 100, so they merely touch.
    return a.rect.x + slack < b.rect.xMax() && b.rect.x + slack < a.rect.xMax() &&
           a.rect.y + slack < b.rect.yMax() && b.rect.y + slack < a.rect.yMax();
}

// Half a pixel of tolerance on all four sides absorbs rounding in scaled layouts. Circles are
// judged by the square round them, which touches the same extremes.
bool Inside(const Rect& r, Vec2 screen) {
    constexpr float slack = 0.5f;
    return r.x >= -slack && r.y >= -slack && r.xMax() <= screen.x + slack && r.yMax() <= screen.y + slack;
}

std::string Describe(const Rect& r) {
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) + " x " +
           std::to_string(r.height) + ")";
}

// Row 1 in play, with the meal and drink buttons shown too (they come and go with bodies and water).
struct HudLayout : ::testing::Test {
    World w;
    // Declared after the World because it is built with the World's log. Members are destroyed in
    // reverse, so the services go first, which is why TearDown detaches them from the World
    // beforehand.
    std::unique_ptr<Services> services = Services::InMemory(w.log);
    GameObject* canvas = nullptr;
    void SetUp() override {
        w.setServices(services.get());
        // The settings are written before the scene loads, so that code reading them during
        // loading already finds this progress.
        services->settings().SetInt("Tutorial", 1);
        services->settings().SetInt("CurrentQuest", 1);
        services->settings().SetInt("Level", 2);
        ASSERT_TRUE(w.LoadSceneNow("GamePlay"));
        Frames(60);
        // The ins pointers are used unchecked, so this must come after the load and its first
        // second of frames. A failed ASSERT in SetUp makes the test body be skipped.
        QuestManager::ins->StartGame();
        Frames(60);
        GamePlay& survival = *GamePlay::ins;
        survival.EatBtn->SetActive(true);
        survival.DrinkBtn->SetActive(true);
        canvas = w.Find("Canvas");
        ASSERT_NE(canvas, nullptr);
    }
    void TearDown() override { w.setServices(nullptr); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            w.Step(1.0f / 60);
    }

    // Elements that carry a button, and the visible pieces hung straight on the HUD's panels.
    void Collect(const GameObject& o, std::vector<Control>& out) const {
        // An inactive object ends its whole branch, since nothing below it shows either.
        if (!o.activeInHierarchy()) return;
        const UIRect* rect = o.GetComponent<UIRect>();
        const GameObject* parent = o.transform().parent() ? &o.transform().parent()->gameObject() : nullptr;
        const bool onPanel =
            parent && (parent->name == "Canvas" || parent->name == "Hud" || parent->name == "GameButtons");
        const Image* image = o.GetComponent<Image>();
        const Text* text = o.GetComponent<Text>();
        // A fully transparent image or an empty text takes up a rectangle but shows nothing, so it
        // does not count as seen.
        const bool seen = (image && image->color.a > 0) || (text && !text->text.empty());
        // A button counts wherever it hangs, but a plain image or text only directly under one of
        // the three panels. A label inside a button is therefore not listed apart from it. The
        // children are visited whether or not their parent was listed.
        if (rect && (o.GetComponent<Button>() || (onPanel && seen)))
            out.push_back({o.name, rect->ScreenRect(), &o, false});
        for (const Transform* child : o.transform().children())
            Collect(child->gameObject(), out);
    }

    // What shows at this window size, on a touch screen and on the desktop.
    void Controls(Vec2 screen, std::vector<Control>& touch, std::vector<Control>& desktop) {
        w.input().SetScreenSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
        // One frame lets the interface and the hand-drawn overlay react to the new size before
        // anything is measured.
        Frames(1);
        std::vector<Control> hud;
        Collect(*canvas, hud);
        // Guards against a nearly empty list, with which the pair checks would pass without
        // testing much. ASSERT macros need a function returning void, hence the lists handed back
        // through references.
        ASSERT_GT(hud.size(), 12u);
        // The player's overlay of health and level is drawn by hand: its frame.
        for (const GUICommand& c : w.system<GUIFrame>().commands())
            if (c.texture == "status panel") hud.push_back({"player overlay", c.rect, nullptr, false});

        // These pads belong to no World, so they must be given the same size by hand.
        TouchControls pads;
        pads.Resize(static_cast<int>(screen.x), static_cast<int>(screen.y));
        touch = hud;
        // A circle is stored as the square round it: a radius of 60 at (100, 500) becomes x 40, y
        // 440, 120 x 120.
        const float r = pads.stickRadius();
        touch.push_back(
            {"stick", {pads.stickCentre().x - r, pads.stickCentre().y - r, 2 * r, 2 * r}, nullptr, true});
        for (const TouchControls::Pad& p : pads.pads())
            touch.push_back({p.label,
                             {p.centre.x - p.radius, p.centre.y - p.radius, 2 * p.radius, 2 * p.radius},
                             nullptr,
                             true});
        // Copied from hud and not from touch: the pads and the key hints belong to different lists
        // and are never compared with each other.
        desktop = hud;
        desktop.push_back({"key hints", pads.KeyHintsBox(), nullptr, false});
    }
};

std::string SizeName(Vec2 screen) {
    return std::to_string(static_cast<int>(screen.x)) + "x" + std::to_string(static_cast<int>(screen.y));
}

TEST_F(HudLayout, NoTwoControlsOverlapAndAllStayOnScreenAtEveryWindowSize) {
    // The shapes run from square, 1000 x 1000, to very wide, 2560 x 1080, so anchoring to the
    // edges is tried both cramped and stretched.
    const Vec2 sizes[] = {{800, 600}, {1280, 720}, {1920, 1080}, {1024, 768}, {2560, 1080}, {1000, 1000}};
    for (const Vec2 screen : sizes) {
        const std::string at = SizeName(screen);
        SCOPED_TRACE(at);
        std::vector<Control> touch, desktop;
        Controls(screen, touch, desktop);

        for (const std::vector<Control>* set : {&touch, &desktop})
            for (size_t i = 0; i < set->size(); ++i) {
                const Control& a = (*set)[i];
                EXPECT_TRUE(Inside(a.rect, screen)) << at << ": " << a.name << " " << Describe(a.rect);
                // Starting at i + 1 compares each pair once and never a control with itself.
                for (size_t j = i + 1; j < set->size(); ++j) {
                    const Control& b = (*set)[j];
                    // An element lying on its own ancestor overlaps it by design, so such pairs
                    // are left out.
                    if (a.object && b.object && (Within(a.object, b.object) || Within(b.object, a.object)))
                        continue;
                    EXPECT_FALSE(Overlap(a, b)) << at << ": " << a.name << " " << Describe(a.rect)
                                                << " overlaps " << b.name << " " << Describe(b.rect);
                }
            }
    }
}

TEST_F(HudLayout, TheTargetArrowKeepsClearOfEveryControl) {
    const TargetGuide* guide = w.FindObjectOfType<TargetGuide>();
    ASSERT_NE(guide, nullptr);
    for (const Vec2 screen : {Vec2{800, 600}, Vec2{1280, 720}, Vec2{1920, 1080}, Vec2{2560, 1080}}) {
        SCOPED_TRACE(SizeName(screen));
        std::vector<Control> touch, desktop;
        Controls(screen, touch, desktop);
        const Rect area = TargetGuide::FreeArea(screen, guide->arrowSize);
        ASSERT_TRUE(area.Contains(screen * 0.5f)) << "the arrow leaves from the screen's centre";
        // The area depends on the window and the arrow is drawn at a scale that does too, so both
        // are worked out anew for the size at hand.
        const float size = static_cast<float>(guide->arrowSize) * TargetGuide::ArrowScale(screen);
        // The arrow's farthest places: all round the edge of its area.
        for (int i = 0; i <= 40; ++i) {
            // Runs from 0 to 1 in 41 places along all four sides at once, both ends included, so
            // the corners are tried as well. With an area 400 wide from x 200, i = 10 gives x 300
            // on the top and bottom edges.
            const float f = static_cast<float>(i) / 40;
            for (const Vec2 at :
                 {Vec2(area.x + f * area.width, area.y), Vec2(area.x + f * area.width, area.yMax()),
                  Vec2(area.x, area.y + f * area.height), Vec2(area.xMax(), area.y + f * area.height)}) {
                const Control arrow{"arrow", TargetGuide::Box(at, size), nullptr, false};
                EXPECT_TRUE(Inside(arrow.rect, screen)) << Describe(arrow.rect);
                for (const std::vector<Control>* set : {&touch, &desktop})
                    for (const Control& c : *set)
                        EXPECT_FALSE(Overlap(arrow, c)) << "the arrow " << Describe(arrow.rect) << " covers "
                                                        << c.name << " " << Describe(c.rect);
            }
        }
    }
}

TEST_F(HudLayout, AHintAndItsPointersCoverNoControl) {
    GameObject* hints = w.Find("Canvas/PopUps/Hints");
    ASSERT_NE(hints, nullptr);
    std::vector<GameObject*> shown;
    // The direct children are remembered up front, so that they can be shown and measured one by
    // one.
    for (const Transform* t : hints->transform().children())
        shown.push_back(&t->gameObject());
    for (const Vec2 screen : {Vec2{800, 600}, Vec2{1280, 720}, Vec2{1920, 1080}, Vec2{2560, 1080}}) {
        SCOPED_TRACE(SizeName(screen));
        std::vector<Control> touch, desktop;
        Controls(screen, touch, desktop);
        for (GameObject* piece : shown) {
            // The piece is shown only after the lists are made, and hidden again below, so that it
            // does not turn up among the controls gathered for the next size.
            piece->SetActive(true);
            const Control c{piece->name, piece->GetComponent<UIRect>()->ScreenRect(), piece, false};
            EXPECT_TRUE(Inside(c.rect, screen)) << c.name << " " << Describe(c.rect);
            // Unlike the pair check above, this one excuses no relatives: a hint may not cover any
            // control at all.
            for (const std::vector<Control>* set : {&touch, &desktop})
                for (const Control& other : *set)
                    EXPECT_FALSE(Overlap(c, other)) << c.name << " " << Describe(c.rect) << " covers "
                                                    << other.name << " " << Describe(other.rect);
            piece->SetActive(false);
        }
    }
}

TEST_F(HudLayout, EveryButtonsNoticeStaysOnScreen) {
    const Vec2 sizes[] = {{800, 600}, {1280, 720}, {1920, 1080}};
    const char* const buttons[] = {"ClanButton", "PetButton", "CareButton", "FireBallButton",
                                   "EnergyBallButton"};
    for (const Vec2 screen : sizes) {
        w.input().SetScreenSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
        for (const char* name : buttons) {
            GameObject* button = w.Find(std::string("Canvas/Hud/GameButtons/") + name);
            ASSERT_NE(button, nullptr) << name;
            // The notice is found by its place, as the button's first child, so another child put
            // before it would be measured in its stead.
            GameObject* notice = Widgets::FirstChild(Ref<GameObject>(button));
            ASSERT_NE(notice, nullptr) << name;
            notice->SetActive(true);
            const Rect r = notice->GetComponent<UIRect>()->ScreenRect();
            // Only staying on screen is asked of a notice; whether it covers other controls is not
            // checked here.
            EXPECT_TRUE(Inside(r, screen))
                << name << " at " << screen.x << "x" << screen.y << ": " << Describe(r);
            notice->SetActive(false);
        }
    }
}

}  // namespace
}  // namespace aq
