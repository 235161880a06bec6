/*
 * Moves kinematic spheres in and out of trigger boxes and checks which enter, stay and exit calls
 * arrive, how often and in what order. TriggerPass holds the common scene, a zone and a ball that
 * both carry a ContactLog, writing to their own counters and to the shared log. Tests change
 * something, call Step and read the counters; touches are judged once per step, so whether a step
 * runs between two changes decides what is reported. Other tests build their own scenes for pairs
 * ignored from handlers, child colliders and the order of calls.
 */
#include <algorithm>

#include "PhysicsFixture.h"

namespace aq::test {
namespace {

// A kinematic sphere of radius 0.5 walked along +X through a 2-unit trigger box at the origin,
// 0.25 per step from x = -3: it touches for x in [-1.5, 1.5] (touching counts).
class TriggerPass : public PhysicsTest {
  protected:
    GameObject* zone = nullptr;
    GameObject* ball = nullptr;
    ContactLog* zoneLog = nullptr;
    ContactLog* ballLog = nullptr;

    void SetUp() override {
        // The zone must be created before the ball, because the order of the log lines follows
        // creation order.
        zone = &Box("Zone", Vec3(0, 0, 0), Vec3(2, 2, 2), true);
        ball = &Sphere("Ball", Vec3(-3, 0, 0), 0.5f);
        ball->AddComponent<Rigidbody>().isKinematic = true;
        zoneLog = &Listen(*zone);
        ballLog = &Listen(*ball);
    }
    void MoveBallTo(float x) { ball->transform().setPosition(Vec3(x, 0, 0)); }
};

TEST_F(TriggerPass, OneEnterStaysWhileInsideOneExit) {
    int stepsInside = 0;
    // The 25 positions run from -3 to 3, and 13 of them, from -1.5 to 1.5, touch: one enter and
    // twelve stays. Steps of 0.25 are exact in floating point, so the comparison at the edge is
    // reliable.
    for (int i = 0; i <= 24; ++i) {
        float x = -3.0f + 0.25f * static_cast<float>(i);
        MoveBallTo(x);
        Step();
        if (std::abs(x) <= 1.5f) ++stepsInside;
    }
    EXPECT_EQ(zoneLog->enters, 1);
    EXPECT_EQ(zoneLog->exits, 1);
    EXPECT_EQ(ballLog->enters, 1);
    EXPECT_EQ(ballLog->exits, 1);
    // The enter step is not also a stay step.
    EXPECT_EQ(zoneLog->stays, stepsInside - 1);
    EXPECT_EQ(ballLog->stays, stepsInside - 1);
    ASSERT_GE(log.size(), 2u);
    // Within a pair the object created first hears first.
    EXPECT_EQ(log[0], "enter Zone Ball");
    EXPECT_EQ(log[1], "enter Ball Zone");
    EXPECT_EQ(log.back(), "exit Ball Zone");
}

TEST_F(TriggerPass, ShapeEdgesAreExactNotBroadphaseBoxes) {
    // 0.01 short of touching: the boxes of the broadphase overlap, the shapes do not.
    MoveBallTo(-1.51f);
    // The ball's right edge is at -1.51 + 0.5 = -1.01 and the zone's face at -1. Several steps
    // show that the near miss does not turn into a touch later.
    Step(3);
    EXPECT_EQ(zoneLog->enters, 0);
    MoveBallTo(-1.45f);
    Step();
    EXPECT_EQ(zoneLog->enters, 1);
}

TEST_F(TriggerPass, IgnoredPairReportsNothingMore) {
    MoveBallTo(0);
    Step();
    ASSERT_EQ(zoneLog->enters, 1);
    Physics::IgnoreCollision(*zone->GetComponent<Collider>(), *ball->GetComponent<Collider>());
    // Asked with the arguments swapped, since ignoring applies to the pair and not to a direction.
    EXPECT_TRUE(
        Physics::GetIgnoreCollision(*ball->GetComponent<Collider>(), *zone->GetComponent<Collider>()));
    // Staying, leaving and coming back are all silent from here on. Ignoring a touching pair ends
    // the touch without an exit.
    Step(3);
    MoveBallTo(5);
    Step(2);
    MoveBallTo(0);
    Step(2);
    EXPECT_EQ(zoneLog->enters, 1);
    EXPECT_EQ(zoneLog->stays, 0);
    EXPECT_EQ(zoneLog->exits, 0);
    EXPECT_EQ(ballLog->enters, 1);
}

TEST_F(TriggerPass, PairNoLongerIgnoredEntersAgain) {
    MoveBallTo(0);
    Step();
    Collider& z = *zone->GetComponent<Collider>();
    Collider& b = *ball->GetComponent<Collider>();
    Physics::IgnoreCollision(z, b);
    Step(2);
    Physics::IgnoreCollision(z, b, false);
    // After the pair is restored, the first step reports a new enter and the second a stay, which
    // gives two enters and one stay in total.
    Step(2);
    EXPECT_EQ(zoneLog->enters, 2);
    EXPECT_EQ(zoneLog->stays, 1);
    EXPECT_EQ(zoneLog->exits, 0);
}

// The removal sphere's way: ignore from inside the stay handler.
class IgnoreOnStay : public Behaviour {
  public:
    int stays = 0, exits = 0;
    void OnTriggerStay(Collider& other) override {
        ++stays;
        // Changes the pair's state while the step's contact calls are still being delivered.
        Physics::IgnoreCollision(*GetComponent<Collider>(), other);
    }
    void OnTriggerExit(Collider&) override { ++exits; }
};

TEST_F(TriggerPass, IgnoringFromAHandlerSilencesThePairAtOnce) {
    auto& h = zone->AddComponent<IgnoreOnStay>();
    MoveBallTo(0);
    // The first step is the enter and the second the one stay that ignores the pair; the remaining
    // three must be silent.
    Step(5);
    EXPECT_EQ(h.stays, 1);
    EXPECT_EQ(h.exits, 0);
    EXPECT_EQ(zoneLog->enters, 1);
}

TEST_F(PhysicsTest, IgnoringFromAHandlerKeepsTheOtherPairsOfTheStep) {
    GameObject& sphere = Box("Remover", Vec3(0), Vec3(6), true);
    auto& h = sphere.AddComponent<IgnoreOnStay>();
    std::vector<ContactLog*> balls;
    for (int i = 0; i < 4; ++i) {
        // Centres run from -1.5 to 1.5, well inside the 6-unit box. They are 1 apart with radius
        // 0.4, so the balls never touch one another.
        GameObject& b = Sphere("Ball" + std::to_string(i), Vec3(static_cast<float>(i) - 1.5f, 0, 0), 0.4f);
        b.AddComponent<Rigidbody>().isKinematic = true;
        balls.push_back(&Listen(b));
    }
    Step(4);
    // One stay for each ball: ignoring one pair in the handler must not drop the others waiting in
    // the same step.
    EXPECT_EQ(h.stays, 4);
    EXPECT_EQ(h.exits, 0);
    for (ContactLog* b : balls) {
        EXPECT_EQ(b->enters, 1) << b->gameObject().name;
        EXPECT_EQ(b->stays, 0) << b->gameObject().name;  // the remover, created first, ignored it first
        EXPECT_EQ(b->exits, 0) << b->gameObject().name;
    }
}

struct LeaveCase {
    const char* name;
    int zoneExits;  // what the trigger's own object hears
    int ballExits;  // what the leaving collider's object hears
};

class LeavingInside : public TriggerPass, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeavingInside, ReportsAsDocumented) {
    const LeaveCase& c = GetParam();
    MoveBallTo(0);
    Step(2);
    // The case name also selects the action below, so a renamed case would match no branch and
    // change nothing.
    std::string how = c.name;
    if (how == "disabled") {
        ball->GetComponent<Collider>()->setEnabled(false);
    } else if (how == "deactivated") {
        ball->SetActive(false);
    } else if (how == "removed") {
        world.Destroy(ball);
    } else if (how == "disabled and enabled again") {
        ball->GetComponent<Collider>()->setEnabled(false);
        // No step runs between the two calls, so the touch carries on: no exit, and the enter
        // count stays at 1.
        ball->GetComponent<Collider>()->setEnabled(true);
    } else if (how == "trigger disabled") {
        zone->GetComponent<Collider>()->setEnabled(false);
    }
    Step(3);
    EXPECT_EQ(zoneLog->exits, c.zoneExits);
    // The ball's log is a component of the destroyed object, so it must not be read in this case.
    if (how != "removed") {
        EXPECT_EQ(ballLog->exits, c.ballExits);
    }
    EXPECT_EQ(zoneLog->enters, 1);
}

INSTANTIATE_TEST_SUITE_P(Physics, LeavingInside,
                         ::testing::Values(LeaveCase{"disabled", 0, 0}, LeaveCase{"deactivated", 0, 0},
                                           LeaveCase{"removed", 0, 0},
                                           LeaveCase{"disabled and enabled again", 0, 0},
                                           LeaveCase{"trigger disabled", 0, 0}),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             // GoogleTest accepts letters, digits and underscores in parameter
                             // names, so the spaces have to go.
                             std::replace(n.begin(), n.end(), ' ', '_');
                             return n;
                         });

TEST_F(TriggerPass, EnablingAgainAfterAStepEntersAgain) {
    MoveBallTo(0);
    Step();
    ball->GetComponent<Collider>()->setEnabled(false);
    // This step sees the collider disabled and forgets the touch without an exit, which is why
    // enabling it again produces a second enter.
    Step();
    ball->GetComponent<Collider>()->setEnabled(true);
    Step();
    EXPECT_EQ(zoneLog->enters, 2);
    EXPECT_EQ(zoneLog->exits, 0);
    // Leaving for real afterwards is one exit.
    MoveBallTo(5);
    Step();
    EXPECT_EQ(zoneLog->exits, 1);
}

TEST_F(TriggerPass, SwitchingToSolidEndsTheTriggerTouch) {
    MoveBallTo(0);
    Step();
    zone->GetComponent<Collider>()->isTrigger = false;
    // One step both ends the trigger touch with an exit and starts a solid contact for the same
    // pair.
    Step();
    EXPECT_EQ(zoneLog->exits, 1);
    EXPECT_EQ(zoneLog->collisions, 1);
}

TEST_F(PhysicsTest, StaticCollidersNeverReport) {
    GameObject& a = Box("A", Vec3(0), Vec3(2), true);
    Box("B", Vec3(0.5f, 0, 0), Vec3(2));
    Sphere("C", Vec3(0, 0.5f, 0), 1, true);
    ContactLog& l = Listen(a);
    Step(3);
    EXPECT_EQ(l.enters + l.stays + l.collisions, 0);
    // None of the three has a Rigidbody, so their overlaps give no calls. The empty log also rules
    // out exits, which the sum above leaves out.
    EXPECT_TRUE(log.empty());
}

TEST_F(PhysicsTest, ContactsReachTheBodysObjectOnce) {
    // A child collider moved by its parent's body: the child and the parent both hear it.
    GameObject& parent = world.CreateObject("Parent");
    parent.transform().setPosition(Vec3(-5, 0, 0));
    parent.AddComponent<Rigidbody>().isKinematic = true;
    GameObject& child = Sphere("Child", Vec3(-5, 0, 0), 0.5f);
    child.transform().SetParent(&parent.transform());
    GameObject& zone = Box("Zone", Vec3(0), Vec3(2), true);
    ContactLog& p = Listen(parent);
    ContactLog& c = Listen(child);
    Listen(zone);
    // Steps once with the child 5 units away, so the touch begins with the parent's move.
    Step();
    parent.transform().setPosition(Vec3(0, 0, 0));
    Step();
    EXPECT_EQ(p.enters, 1);
    EXPECT_EQ(c.enters, 1);
    // The collider's own object hears before the object that holds the body. The zone is told
    // once, and the other object it gets is the child, not the parent.
    EXPECT_EQ(log, (std::vector<std::string>{"enter Child Zone", "enter Parent Zone", "enter Zone Child"}));
}

TEST_F(PhysicsTest, DisabledBehaviourHearsNothing) {
    GameObject& zone = Box("Zone", Vec3(0), Vec3(2), true);
    GameObject& ball = Sphere("Ball", Vec3(0), 0.5f);
    ball.AddComponent<Rigidbody>().isKinematic = true;
    ContactLog& l = Listen(zone);
    l.setEnabled(false);
    Step(2);
    EXPECT_EQ(l.enters + l.stays, 0);
}

TEST_F(PhysicsTest, EventsArriveInCreationOrderOfThePairs) {
    // Three zones created in order; one ball created last overlaps all of them at once.
    for (const char* n : {"Z1", "Z2", "Z3"})
        Listen(Box(n, Vec3(0), Vec3(2), true));
    GameObject& ball = Sphere("Ball", Vec3(0), 0.5f);
    ball.AddComponent<Rigidbody>().isKinematic = true;
    Step();
    // The ball has no ContactLog, so the list holds the zones' lines alone.
    EXPECT_EQ(log, (std::vector<std::string>{"enter Z1 Ball", "enter Z2 Ball", "enter Z3 Ball"}));
}

}  // namespace
}  // namespace aq::test

namespace aq::test {
namespace {

// Writes what it hears, in order, into one shared list.
class OrderProbe : public Behaviour {
  public:
    // Must be set before the first step, since the handlers use it without a null check.
    std::vector<std::string>* seen = nullptr;
    void FixedUpdate() override { seen->push_back("FixedUpdate"); }
    void Update() override { seen->push_back("Update"); }
    void OnTriggerEnter(Collider&) override { seen->push_back("OnTriggerEnter"); }
};

TEST_F(PhysicsTest, ContactsComeAfterFixedUpdateAndBeforeUpdate) {
    Box("Zone", Vec3(0), Vec3(2), true);
    GameObject& ball = Sphere("Ball", Vec3(0), 0.5f);
    ball.AddComponent<Rigidbody>().isKinematic = true;
    std::vector<std::string> seen;
    ball.AddComponent<OrderProbe>().seen = &seen;
    // A frame exactly one fixed step long, so each of the three calls is expected once.
    world.Step(world.time.fixedDeltaTime);
    EXPECT_EQ(seen, (std::vector<std::string>{"FixedUpdate", "OnTriggerEnter", "Update"}));
}

}  // namespace
}  // namespace aq::test
