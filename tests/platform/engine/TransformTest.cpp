/*
 * Checks the Transform maths against placements worked out by hand. The fixture has a parent and a
 * child that both start unturned at the origin, so world and local values agree until PlaceParent
 * moves, turns and doubles the parent. The cases fix the conventions other code relies on: +Z is
 * forward, +Y is up, angles are in degrees, and Euler turns apply z, then x, then y.
 */
#include <gtest/gtest.h>

#include "platform/engine/World.h"

namespace aq {
namespace {

// Turns go through float trigonometry, so a 90 degree turn lands near 0 and 1, not exactly on
// them.
constexpr float kEps = 1e-4f;

void ExpectVec(const Vec3& got, const Vec3& want, const char* what = "") {
    EXPECT_NEAR(got.x, want.x, kEps) << what;
    EXPECT_NEAR(got.y, want.y, kEps) << what;
    EXPECT_NEAR(got.z, want.z, kEps) << what;
}

class Transforms : public ::testing::Test {
  protected:
    World w;
    Transform& parent = w.CreateObject("Parent").transform();
    Transform& child = w.CreateObject("Child", &parent).transform();
    // A yaw of 90 sends local +Z to world +X and local +X to world -Z, and the scale doubles
    // lengths. The three parts differ on purpose, so that a skipped or misordered step shows in
    // the result.
    void PlaceParent() {
        parent.setPosition({1, 2, 3});
        parent.setEulerAngles({0, 90, 0});
        parent.setLocalScale({2, 2, 2});
    }
};

TEST_F(Transforms, AxesOfAnUnturnedObject) {
    ExpectVec(child.forward(), {0, 0, 1});
    ExpectVec(child.right(), {1, 0, 0});
    ExpectVec(child.up(), {0, 1, 0});
}

TEST_F(Transforms, EulerTurnsFollowTheGamesConventions) {
    struct Case {
        Vec3 euler, forward, right;
    };
    // The last case depends on the order: pitch first sends forward to -Y, which the yaw then
    // leaves alone, while right stays at +X through the pitch and is swung to -Z by the yaw.
    const Case cases[] = {
        {{0, 90, 0}, {1, 0, 0}, {0, 0, -1}},    // yaw right: forward swings to +X
        {{90, 0, 0}, {0, -1, 0}, {1, 0, 0}},    // positive pitch looks down
        {{0, 0, 90}, {0, 0, 1}, {0, 1, 0}},     // roll
        {{90, 90, 0}, {0, -1, 0}, {0, 0, -1}},  // z, then x, then y
    };
    for (const Case& c : cases) {
        child.setEulerAngles(c.euler);
        ExpectVec(child.forward(), c.forward, "forward");
        ExpectVec(child.right(), c.right, "right");
    }
}

TEST_F(Transforms, EulerAnglesReadBackInZeroTo360) {
    struct Case {
        Vec3 set, read;
    };
    // Pitch stays clear of 90, where yaw and roll turn about the same line and can't be told apart
    // when read back.
    const Case cases[] = {
        {{30, 45, 60}, {30, 45, 60}},
        {{-10, 0, 0}, {350, 0, 0}},
        {{0, 370, 0}, {0, 10, 0}},
        {{0, -90, 0}, {0, 270, 0}},
    };
    for (const Case& c : cases) {
        child.setLocalEulerAngles(c.set);
        ExpectVec(child.localEulerAngles(), c.read);
    }
}

TEST_F(Transforms, WorldValuesComeFromTheParentChain) {
    PlaceParent();
    child.setLocalPosition({0, 0, 1});
    ExpectVec(child.position(), {3, 2, 3});  // parent + turn(scale * local)
    ExpectVec(child.lossyScale(), {2, 2, 2});
    ExpectVec(child.forward(), {1, 0, 0});
    child.setPosition({1, 2, 5});
    // The world offset from the parent is (0, 0, 2). Undoing the yaw gives (-2, 0, 0), and halving
    // it for the scale gives (-1, 0, 0).
    ExpectVec(child.localPosition(), {-1, 0, 0});
    child.setRotation(math::Identity());
    // To face world +Z under a parent yawed by 90, the child needs a local yaw of -90, which reads
    // back as 270.
    ExpectVec(child.localEulerAngles(), {0, 270, 0});
    // Moving the parent moves the child's world placement with it.
    parent.setPosition({0, 0, 0});
    // The local position is still (-1, 0, 0): doubled to (-2, 0, 0), then turned to (0, 0, 2).
    ExpectVec(child.position(), {0, 0, 2});
    ExpectVec(child.InverseTransformPoint(child.TransformPoint({1, 2, 3})), {1, 2, 3});
}

TEST_F(Transforms, SetParentKeepsTheWorldPlacementOrTheLocalValues) {
    PlaceParent();
    Transform& loose = w.CreateObject("Loose").transform();
    loose.setPosition({5, 0, 0});
    loose.setEulerAngles({0, 30, 0});
    loose.SetParent(&parent);  // keeps world placement by default
    ExpectVec(loose.position(), {5, 0, 0});
    ExpectVec(loose.eulerAngles(), {0, 30, 0});
    ExpectVec(loose.lossyScale(), {1, 1, 1});
    // The parent's scale of 2 has to be cancelled for the world size to stay 1, hence 0.5 on each
    // axis.
    ExpectVec(loose.localScale(), {0.5f, 0.5f, 0.5f});

    Transform& kept = w.CreateObject("Kept").transform();
    kept.setLocalPosition({0, 0, 1});
    // With false the local values stay and the world placement follows from the parent: (1, 2, 3)
    // plus the turned and doubled (2, 0, 0).
    kept.SetParent(&parent, false);
    ExpectVec(kept.localPosition(), {0, 0, 1});
    ExpectVec(kept.position(), {3, 2, 3});

    kept.SetParent(nullptr);
    ExpectVec(kept.position(), {3, 2, 3});
    EXPECT_EQ(kept.parent(), nullptr);
    EXPECT_EQ(parent.childCount(), 2u);  // child and loose
}

TEST_F(Transforms, SetParentRefusesACycle) {
    // The child already hangs below the parent, so this link would close a loop and any walk up to
    // the root would never end. The call changes neither link.
    parent.SetParent(&child);
    EXPECT_EQ(parent.parent(), nullptr);
    EXPECT_EQ(child.parent(), &parent);
}

TEST_F(Transforms, LookAtTurnsForwardToThePointAndKeepsUpUp) {
    struct Case {
        Vec3 target, forward;
    };
    // The child sits at the origin, so each target is also the direction to face; (1, 0, 1) has
    // length 1.414, which gives 0.7071 per axis once normalised.
    const Case cases[] = {
        {{0, 0, -5}, {0, 0, -1}}, {{3, 0, 0}, {1, 0, 0}}, {{1, 0, 1}, {0.70710678f, 0, 0.70710678f}}};
    for (const Case& c : cases) {
        child.LookAt(c.target);
        ExpectVec(child.forward(), c.forward);
        ExpectVec(child.up(), {0, 1, 0});
    }
    child.LookAt(Vec3(0, 10, 0));  // straight up: still a valid turn
    // Up is not checked here: forward now lies along the world's up, so that axis can no longer
    // settle the roll.
    ExpectVec(child.forward(), {0, 1, 0});
}

TEST_F(Transforms, RotateInSelfOrWorldSpace) {
    child.setEulerAngles({90, 0, 0});       // looking down
    child.Rotate({0, 90, 0}, Space::Self);  // about its own up, which now points along +Z
    // Forward starts at -Y, and a quarter turn about +Z takes it to +X.
    ExpectVec(child.forward(), {1, 0, 0});

    child.setEulerAngles({90, 0, 0});
    child.Rotate({0, 90, 0}, Space::World);  // about the world's up: still looking down
    ExpectVec(child.forward(), {0, -1, 0});
    // Forward lies on the axis and can't show the turn, so right has to: it swings from +X to -Z.
    ExpectVec(child.right(), {0, 0, -1});

    child.setRotation(math::Identity());
    // The overload with an axis and an angle gives the same result as a yaw of 90.
    child.Rotate(Vec3(0, 1, 0), 90, Space::Self);
    ExpectVec(child.forward(), {1, 0, 0});
}

TEST_F(Transforms, TranslateInSelfOrWorldSpace) {
    child.setEulerAngles({0, 90, 0});
    child.setLocalScale({3, 3, 3});
    child.Translate({0, 0, 1}, Space::Self);  // along its forward, scale ignored
    ExpectVec(child.position(), {1, 0, 0});
    child.Translate({0, 0, 1}, Space::World);
    ExpectVec(child.position(), {1, 0, 1});
    // Under a turned and scaled parent, a world move is still a world move.
    PlaceParent();
    const Vec3 before = child.position();
    child.Translate({0, 1, 0}, Space::World);
    // The parent doubles lengths, so a world move of 1 changes the local position by only 0.5.
    ExpectVec(child.position(), before + Vec3(0, 1, 0));
}

TEST_F(Transforms, RotateAroundMovesAndTurns) {
    child.setPosition({1, 0, 0});
    child.RotateAround({0, 0, 0}, {0, 1, 0}, 90);
    // The position swings about the world's y axis from +X to -Z, and the object turns by the same
    // 90 degrees, so its forward goes from +Z to +X.
    ExpectVec(child.position(), {0, 0, -1});
    ExpectVec(child.forward(), {1, 0, 0});
}

TEST_F(Transforms, ChildrenByNameAndPathAndOrder) {
    Transform& grand = w.CreateObject("Grand", &child).transform();
    Transform& second = w.CreateObject("Second", &parent).transform();
    EXPECT_EQ(parent.Find("Child/Grand"), &grand);
    EXPECT_EQ(parent.Find("Grand"), nullptr);  // names direct children first
    EXPECT_EQ(parent.GetChild(1), &second);
    // An index past the last child gives null, so callers can probe without asking for the count
    // first.
    EXPECT_EQ(parent.GetChild(5), nullptr);
    second.SetAsFirstSibling();
    // Second was at index 1, behind Child; the call reorders the siblings without changing their
    // parent.
    EXPECT_EQ(second.GetSiblingIndex(), 0);
    EXPECT_TRUE(grand.IsChildOf(parent));
    EXPECT_EQ(&grand.root(), &parent);
}

}  // namespace
}  // namespace aq
