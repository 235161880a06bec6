/*
 * Tests the arrow that leads the player to a quest's targets and the colour and size given to the
 * animals' minimap dots. One test calls the arrow's geometry directly with a bare camera; the
 * others build a small level in GuideRig, change animals, markers or play, and then read the
 * guide's arrow, its target list and the markers. The guide works while the world steps, so a Step
 * stands between a change and the checks that follow it.
 */
#include <gtest/gtest.h>

#include "kit/MinimapMarker.h"
#include "platform/engine/Camera.h"
#include "quest/QuestRig.h"
#include "quest/TargetGuide.h"

namespace aq {
namespace {

using testing::QuestRig;

// A target's position and the arrow expected for it. The glyph and place are compared only when
// shown is true, so the hidden cases can leave them blank.
struct ArrowCase {
    Vec3 target;
    bool shown;
    const char* glyph;
    Vec2 at;  // checked where not NaN
};

TEST(TargetArrow, PointsFromTheScreensEdgeToATargetOutOfView) {
    World w;
    GameObject& o = w.CreateObject("Camera");
    Camera& cam = o.AddComponent<Camera>();
    cam.SetScreenSize(1280, 720);
    const float nan = std::nanf("");
    const ArrowCase cases[] = {
        {{0, 0, 10}, false, "", {nan, nan}},            // straight ahead, in view
        {{2, -1, 10}, false, "", {nan, nan}},           // in view, off centre
        {{100, 0, 10}, true, "\u2192", {1210, 360}},    // far to the right
        {{-100, 0, 10}, true, "\u2190", {70, 360}},     // far to the left
        {{0, 60, 10}, true, "\u2191", {640, 70}},       // high above
        {{0, 0, -10}, true, "\u2193", {640, 650}},      // right behind: turn round
        {{10, 0, -10}, true, "\u2192", {1210, 360}},    // behind on the right
        {{-10, -10, -10}, true, "\u2199", {nan, nan}},  // behind on the left, below
        {{100, 0, 100}, true, "\u2192", {1210, 360}},   // ahead, but beyond the frame's side
    };
    for (const ArrowCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.target.x << " " << c.target.y << " " << c.target.z);
        // The last argument is the margin from the screen's edges. On 1280 by 720 it puts the
        // arrow's centre line limits at 70 and 1280 - 70 = 1210 across, and 70 and 720 - 70 = 650
        // down. Down the screen y grows, which is why the target high above expects 70.
        const TargetGuide::Arrow a = TargetGuide::ArrowFor(cam, c.target, 70);
        EXPECT_EQ(a.shown, c.shown);
        if (!c.shown) continue;
        EXPECT_EQ(a.glyph, c.glyph);
        // Only x is tested for NaN, so a case that leaves the place open must set x to NaN. The
        // diagonal case does this and still goes through the range checks below.
        if (!std::isnan(c.at.x)) {
            EXPECT_NEAR(a.at.x, c.at.x, 0.5f);
            EXPECT_NEAR(a.at.y, c.at.y, 0.5f);
        }
        EXPECT_GE(a.at.x, 70 - 0.01f);
        EXPECT_LE(a.at.x, 1210 + 0.01f);
        EXPECT_GE(a.at.y, 70 - 0.01f);
        EXPECT_LE(a.at.y, 650 + 0.01f);
    }
}

// A level with the guide, a main camera behind the player and rows the test chooses.
struct GuideRig : QuestRig {
    TargetGuide* guide = nullptr;

    // Order matters here: the saved quest is written before the level is built, and StartGame
    // comes a second after the build has ended. The last short step gives the guide time to run
    // with play begun, before a test adds its own animals.
    void Start(const std::vector<Row>& rows, int quest) {
        Saved(quest, 1);
        w.BeginBuild();
        Build(rows);
        GameObject& cam = w.CreateObject("Main Camera");
        cam.setTag("MainCamera");
        cam.AddComponent<Camera>().SetScreenSize(1280, 720);
        // Set apart from the origin so that an animal's direction on the screen and its distance
        // from the player can be told apart.
        cam.transform().setPosition({0, 2, -4});
        guide = &w.CreateObject("Guide").AddComponent<TargetGuide>();
        w.EndBuild();
        Step(1);
        q->StartGame();
        Step(0.1);
    }
    // The marker goes on a child object, not on the animal itself, so the guide has to look below
    // the animal for it.
    GameObject& Animal(const std::string& name, Vec3 at) {
        GameObject& e = Enemy(name);
        e.transform().setPosition(at);
        w.CreateObject("MapMarker", &e.transform()).AddComponent<MinimapMarker>();
        return e;
    }
    // The animal must have a shown marker under it, since the result is dereferenced. A hidden
    // marker is passed over, which the last test relies on.
    MinimapMarker& MarkOf(GameObject& e) { return *e.GetComponentInChildren<MinimapMarker>(); }
};

TEST(TargetGuide, MarksTheRowsHuntedAnimalsAndPointsToTheNearestOne) {
    GuideRig r;
    // Row 9 hunts boars: a wolf there is no target.
    r.Start(std::vector<QuestRig::Row>(12, {1, 2}), 9);
    GameObject& near = r.Animal("Boar1", {0, 0, -20});
    GameObject& far = r.Animal("Boar2", {60, 0, 0});
    GameObject& wolf = r.Animal("Wolf1", {0, 0, -5});
    r.Step(0.1);
    EXPECT_EQ(r.MarkOf(near).size, r.guide->huntedSize);
    EXPECT_EQ(r.MarkOf(far).color, r.guide->huntedColor);
    EXPECT_EQ(r.MarkOf(wolf).size, r.guide->otherSize);
    EXPECT_EQ(r.MarkOf(wolf).color, r.guide->otherColor);
    const auto targets = r.guide->Targets(*r.q);
    EXPECT_EQ(targets.size(), 2u);
    ASSERT_TRUE(r.guide->arrow.shown) << "the nearest boar is behind the camera";
    EXPECT_EQ(r.guide->arrow.glyph, "\u2193");
    // This is not the distance from the camera, which stands at (0, 2, -4) and so about 16.1 from
    // the boar at (0, 0, -20). It is what someone standing at the origin would measure.
    EXPECT_NEAR(r.guide->arrow.distance, 20, 0.5f);

    // The blow is big enough to kill at once. The step after it lets the guide drop the animal and
    // choose the next target.
    near.GetComponent<StatusC>()->OnDamage(9999, 0);
    r.Step(0.1);
    EXPECT_EQ(r.guide->Targets(*r.q).size(), 1u) << "a dead animal is no target";
    EXPECT_EQ(r.guide->arrow.glyph, "\u2192") << "now the far one, on the right";

    far.GetComponent<StatusC>()->OnDamage(9999, 0);
    r.Step(0.1);
    EXPECT_TRUE(r.guide->Targets(*r.q).empty());
    EXPECT_FALSE(r.guide->arrow.shown) << "the row is done";
    EXPECT_EQ(r.MarkOf(wolf).color, r.guide->otherColor);
}

TEST(TargetGuide, LeadsToTheRowsCheckPointsOnlyWhilePlayGoesOn) {
    GuideRig r;
    r.Start({{1, 0, 0, 2}, {5}, {9}}, 0);
    // The point is made under row 0's own Quest object and carries the CheckPoint tag.
    GameObject& point = r.w.CreateObject("PawMark1", &r.q->Quest[0].Quest->transform());
    point.setTag("CheckPoint");
    // From the camera at z = -4 this lies 40 to the left and 9 ahead, far outside the frame's left
    // side, hence the left arrow.
    point.transform().setPosition({-40, 0, 5});
    r.Step(0.1);
    ASSERT_EQ(r.guide->Targets(*r.q).size(), 1u);
    EXPECT_TRUE(r.guide->arrow.shown);
    EXPECT_EQ(r.guide->arrow.glyph, "\u2190");
    r.q->Pause();
    r.Step(0.1);
    EXPECT_FALSE(r.guide->arrow.shown) << "no arrow over the pause screen";
    r.q->Resume();
    r.Step(0.1);
    EXPECT_TRUE(r.guide->arrow.shown);
    point.SetActive(false);  // found
    r.Step(0.1);
    EXPECT_FALSE(r.guide->arrow.shown);
}

TEST(TargetGuide, KeepsMarkingTheRightDotsAsAnimalsAndTheirMarkersComeAndGo) {
    GuideRig r;
    // The twelve rows hold the same values, so what is hunted here follows from the row's number,
    // not from its contents.
    r.Start(std::vector<QuestRig::Row>(12, {1, 2}), 9);
    GameObject& first = r.Animal("Boar1", {0, 0, -20});
    GameObject& wolf = r.Animal("Wolf1", {0, 0, -5});
    GameObject& boar = r.Animal("Boar2", {60, 0, 0});
    r.Step(0.1);
    // Colour and size must both match, so a dot with just one of them updated passes neither this
    // check nor the next.
    auto isHunted = [&r](const MinimapMarker& m) {
        return m.color == r.guide->huntedColor && m.size == r.guide->huntedSize;
    };
    auto isOther = [&r](const MinimapMarker& m) {
        return m.color == r.guide->otherColor && m.size == r.guide->otherSize;
    };
    ASSERT_TRUE(isHunted(r.MarkOf(boar)));
    ASSERT_TRUE(isOther(r.MarkOf(wolf)));

    // The list of animals shifts: the wolf takes the boar's place in it, the boar the wolf's.
    r.w.Destroy(&first);
    // The newcomer brings the number of animals back to three. A guide that noticed only a change
    // in that number would keep the old marks on the wrong dots.
    GameObject& late = r.Animal("Wolf2", {5, 0, 5});
    r.Step(0.1);
    EXPECT_TRUE(isOther(r.MarkOf(wolf)));
    EXPECT_TRUE(isHunted(r.MarkOf(boar)));
    EXPECT_TRUE(isOther(r.MarkOf(late)));

    // A marker replaced by another, and one hidden with a second one under the same animal.
    const std::vector<GameObject*> shown = {&boar, &wolf};
    for (GameObject* a : shown) {
        // The step between removal and replacement makes the guide run once while the animal has
        // no marker, so a reference kept to the old one would show.
        r.w.Destroy(&r.MarkOf(*a).gameObject());
        r.Step(0.1);
        r.w.CreateObject("NewMarker", &a->transform()).AddComponent<MinimapMarker>();
        r.Step(0.1);
    }
    EXPECT_TRUE(isHunted(r.MarkOf(boar))) << "the new marker is the boar's";
    EXPECT_TRUE(isOther(r.MarkOf(wolf)));
    // The reference is taken before hiding, because afterwards MarkOf finds the second marker
    // instead.
    MinimapMarker& hidden = r.MarkOf(boar);
    hidden.gameObject().SetActive(false);
    GameObject& second = r.w.CreateObject("SecondMarker", &boar.transform());
    MinimapMarker& other = second.AddComponent<MinimapMarker>();
    r.Step(0.1);
    EXPECT_EQ(&r.MarkOf(boar), &other);
    EXPECT_TRUE(isHunted(other));

    // An animal without a marker is looked up again once one is shown under it.
    GameObject& bare = r.Enemy("Boar3");
    r.Step(0.1);
    r.w.CreateObject("LateMarker", &bare.transform()).AddComponent<MinimapMarker>();
    r.Step(0.1);
    EXPECT_TRUE(isHunted(r.MarkOf(bare)));
}

}  // namespace
}  // namespace aq
