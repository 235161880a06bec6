/*
 * Checks three scene behaviours: an animal that stands, turns and walks; probes that take control
 * from a player pushing against an obstacle; and a zone that shows a few props when the player
 * enters. Wild holds the animal's world and is shared by the walking, freezing and bumping tests,
 * while the probe tests and Scenery build worlds of their own. Some tests step the world and look
 * at the result, others call a turn, collision or trigger method directly to check one decision.
 */
#include <gtest/gtest.h>

#include <set>

#include "combat/ActivateOnCollision.h"
#include "combat/AttackTriggerC.h"
#include "combat/MyPatrollingAIScript.h"
#include "combat/ObstructionDetector.h"
#include "kit/CharacterMotor.h"
#include "kit/MinimapMarker.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"
#include "quest/GlobalConditionC.h"

namespace aq {
namespace {

constexpr float kFrame = 1.0f / 60;

struct Wild : ::testing::Test {
    World w;
    GameObject* deer = nullptr;
    MyPatrollingAIScript* walk = nullptr;
    void SetUp() override {
        w.BeginBuild();
        GameObject& floor = w.CreateObject("Terrain");
        floor.transform().setPosition({0, -0.5f, 0});
        floor.AddComponent<BoxCollider>().size = {400, 1, 400};
        deer = &w.CreateObject("Deer");
        deer->AddComponent<CharacterController>().center = {0, 1, 0};
        walk = &deer->AddComponent<MyPatrollingAIScript>();
        w.EndBuild();
    }
    // The freeze flag is static and outlives the world, so a test that sets it would otherwise
    // leave the animals of later tests standing.
    void TearDown() override { GlobalConditionC::freezeAll = false; }
    void Run(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5f); i < n; ++i)
            w.Step(kFrame);
    }
    // Brings a negative angle into the range from 0 to 360, so -90 reads as 270 and can be
    // compared with the limits.
    float Heading() const {
        float y = deer->transform().eulerAngles().y;
        return y < 0 ? y + 360 : y;
    }
};

TEST_F(Wild, EveryTurnHeadsBetween45And134DegreesWhateverItFacedBefore) {
    std::set<int> seen;
    for (int i = 0; i < 400; ++i) {
        // Since 37 and 360 share no factor, the first 360 rounds start from every whole degree
        // once. The turn must set a new heading outright; if it added to the old one, the result
        // would leave the range.
        deer->transform().setEulerAngles({0, static_cast<float>(i * 37 % 360), 0});
        walk->RandomTurning();
        const float h = Heading();
        EXPECT_GE(h, 45 - 1e-3f);
        EXPECT_LE(h, 134 + 1e-3f);
        // Rounding to whole degrees lets a heading such as 45.0001 count as 45 when both ends are
        // looked up below.
        seen.insert(static_cast<int>(std::lround(h)));
        EXPECT_EQ(walk->state, 1);
        EXPECT_FLOAT_EQ(walk->wait, 0);
    }
    EXPECT_TRUE(seen.count(45) && seen.count(134)) << "both ends come up";
}

// The checks fall at 1.9, 2.1, 4.6 and 5.2 s, on both sides of the change to walking at about 2 s
// and back to standing at about 5 s. The start point is taken while the animal still stands, so
// the distance covers the whole walk: 3 s at 4 units a second is 12.
TEST_F(Wild, StandsTwoSecondsThenWalksThreeAtFourUnitsASecond) {
    Run(1.9f);
    EXPECT_EQ(walk->state, 0);
    const Vec3 from = deer->transform().position();
    Run(0.2f);
    EXPECT_EQ(walk->state, 1);
    Run(2.5f);
    EXPECT_EQ(walk->state, 1);
    Run(0.6f);
    EXPECT_EQ(walk->state, 0);
    const Vec3 d = deer->transform().position() - from;
    EXPECT_NEAR(std::sqrt(d.x * d.x + d.z * d.z), 12, 0.3f);
}

TEST_F(Wild, WithNoWalkingTimeItStopsTheFrameAfterItsTurn) {
    walk->moveDuration = 0;
    // Up to 300 frames, or 5 s, is well past the two seconds of standing. The loop ends in the
    // very frame of the turn, so that the next step is the first one of the walk.
    for (int i = 0; i < 300 && walk->state == 0; ++i)
        w.Step(kFrame);
    ASSERT_EQ(walk->state, 1);
    w.Step(kFrame);
    EXPECT_EQ(walk->state, 0);
}

TEST_F(Wild, FrozenItStands) {
    Run(2.2f);
    ASSERT_EQ(walk->state, 1);
    GlobalConditionC::freezeAll = true;
    // One frame passes before the position is taken, so that the freeze has taken hold; after that
    // the animal may not move at all in a full second.
    w.Step(kFrame);
    const Vec3 at = deer->transform().position();
    Run(1);
    EXPECT_EQ(walk->state, 0);
    EXPECT_EQ(deer->transform().position(), at);
}

struct BumpCase {
    const char* name;
    int layer;
    bool turns;
};
class Bumps : public Wild, public ::testing::WithParamInterface<BumpCase> {};

TEST_P(Bumps, OnlyTheDefaultLayerTerrainIsNoObstacle) {
    const BumpCase c = GetParam();
    GameObject& other = w.CreateObject(c.name);
    other.layer = c.layer;
    // The touch is made by hand and no frame is run, so only the bump handler can change the
    // state. The wait of 1.5 is a mark: a turn resets it to 0 and an ignored bump leaves it as it
    // was.
    Collision touch;
    touch.gameObject = &other;
    walk->wait = 1.5f;
    walk->OnCollisionEnter(touch);
    EXPECT_EQ(walk->state, c.turns ? 1 : 0) << c.name;
    EXPECT_FLOAT_EQ(walk->wait, c.turns ? 0 : 1.5f) << c.name;
}

// The rows show that the name only has to contain Terrain, with a capital T, and that the layer
// must be 0 as well: JungleTerrain2 is ignored, but terrain, or Terrain on layer 8, causes a turn.
INSTANTIATE_TEST_SUITE_P(Things, Bumps,
                         ::testing::Values(BumpCase{"Terrain", 0, false},
                                           BumpCase{"JungleTerrain2", 0, false}, BumpCase{"Terrain", 8, true},
                                           BumpCase{"Rock", 0, true}, BumpCase{"terrain", 0, true}));

TEST_F(Wild, WalkingIntoARockTurnsItAtOnce) {
    GameObject& rock = w.CreateObject("Rock");
    // The rock is 1 deep and centred at z = 2.5, so its near face is at z = 2, which is half a
    // second's walk at 4 units a second. The loop allows twice that.
    rock.transform().setPosition({0, 1, 2.5f});
    rock.AddComponent<BoxCollider>().size = {6, 2, 1};
    deer->transform().setEulerAngles({0, 0, 0});
    walk->state = 1;  // already walking straight at it
    // A walk this long cannot run out during the test, so a new heading can come only from the
    // bump. RandomTurning gives at least 45 degrees, which is what the loop looks for from a start
    // at 0.
    walk->moveDuration = 100;
    bool turned = false;
    for (int i = 0; i < 60 && !turned; ++i) {
        w.Step(kFrame);
        turned = Heading() >= 45;
    }
    EXPECT_TRUE(turned);
    EXPECT_LT(walk->wait, 0.5f) << "a new walk starts at the bump";
}

// ---- the player's obstruction probes -------------------------------------------------------

struct ProbeCase {
    const char* what;
    const char* wallTag;
    float gap;  // from the probe point to the wall's face
    float vertical;
    bool attacking;
    bool controlBefore;
    bool controlAfter;
};
class Probes : public ::testing::TestWithParam<ProbeCase> {};

TEST_P(Probes, StopOnlyThePushTowardsAListedObstacle) {
    const ProbeCase c = GetParam();
    World w;
    w.BeginBuild();
    GameObject& player = w.CreateObject("Player");
    player.setTag("Player");
    auto& motor = player.AddComponent<CharacterMotor>();
    auto& attack = player.AddComponent<AttackTriggerC>();
    GameObject& probes = w.CreateObject("Probes", &player.transform());
    GameObject& point = w.CreateObject("Front", &probes.transform());
    point.transform().setLocalPosition({0, 1, 0.6f});
    auto& det = probes.AddComponent<ObstructionDetector>();
    det.obstacleTags = {"Tree", "Rock"};
    GameObject& wall = w.CreateObject("Obstacle");
    wall.setTag(c.wallTag);
    // The wall is 1 deep, so the extra 0.5 puts its near face exactly gap away from the probe
    // point at z = 0.6. For a gap of 0.9 the centre is at z = 2 and the face at 1.5.
    wall.transform().setPosition({0, 1, 0.6f + c.gap + 0.5f});
    wall.AddComponent<BoxCollider>().size = {4, 2, 1};
    w.EndBuild();
    // The detector renames its own object and gathers its child as the single probe point; the
    // test sets neither, so both must come from its creation steps.
    EXPECT_EQ(probes.name, "ObstructionPointsParent");
    ASSERT_EQ(det.detectionPoints.size(), 1u);
    EXPECT_EQ(det.Controller.get(), &motor);
    // The first step gets the start steps over with, so that they cannot overwrite the control and
    // attack values set next.
    w.Step(kFrame);
    motor.canControl = c.controlBefore;
    attack.isAttacking = c.attacking;
    w.input().SetAxis("Vertical", c.vertical);
    w.Step(kFrame);
    attack.isAttacking = c.attacking;  // the controller's own frame may have changed it
    EXPECT_EQ(motor.canControl, c.controlAfter) << c.what;
}

// The reach lies between 0.9, which blocks, and 1.2, which does not. Only a forward push takes
// control away and only a backward push gives it back; with no push, or during an attack, the flag
// stays as it was.
INSTANTIATE_TEST_SUITE_P(
    Pushes, Probes,
    ::testing::Values(ProbeCase{"a tree just ahead", "Tree", 0.9f, 1, false, true, false},
                      ProbeCase{"a rock beyond reach", "Rock", 1.2f, 1, false, true, true},
                      ProbeCase{"an unlisted wall", "Wall", 0.5f, 1, false, true, true},
                      ProbeCase{"pushing back frees it", "Tree", 0.5f, -1, false, false, true},
                      ProbeCase{"no push leaves it off", "Tree", 0.5f, 0, false, false, false},
                      ProbeCase{"no push leaves it on", "Tree", 0.5f, 0, false, true, true},
                      ProbeCase{"attacking: left alone", "Tree", 0.5f, 1, true, true, true}));

// ---- scenery activators --------------------------------------------------------------------

struct Scenery : ::testing::Test {
    World w;
    GameObject* player = nullptr;
    GameObject* zone = nullptr;
    ActivateOnCollision* act = nullptr;
    std::vector<GameObject*> props;
    void Build(int n) {
        w.BeginBuild();
        player = &w.CreateObject("Player");
        player->setTag("Player");
        player->AddComponent<CharacterController>();
        zone = &w.CreateObject("Grove");
        zone->AddComponent<SphereCollider>().isTrigger = true;
        act = &zone->AddComponent<ActivateOnCollision>();
        for (int i = 0; i < n; ++i) {
            GameObject& p = w.CreateObject("Prop" + std::to_string(i));
            // The marker is the prop's first child, which is how the test below finds it. The
            // props start switched off, so anything Shown counts was switched on by the zone.
            w.CreateObject("Marker", &p.transform()).AddComponent<MinimapMarker>();
            p.SetActive(false);
            act->Objects.emplace_back(p.transform());
            props.push_back(&p);
        }
        w.EndBuild();
        w.Step(kFrame);
    }
    int Shown() {
        int n = 0;
        for (GameObject* p : props)
            n += p->activeSelf() ? 1 : 0;
        return n;
    }
    Collider& Feet() { return *player->GetComponent<Collider>(); }
};

TEST_F(Scenery, FourPropsShowOneToThreeOfTheFirstAndLeavingHidesThemAll) {
    Build(4);
    // The test sets only isTrigger on the sphere, so the radius of 45 has to come from the
    // component.
    EXPECT_FLOAT_EQ(zone->GetComponent<SphereCollider>()->radius, 45);
    std::set<int> counts;
    // The number shown is drawn at random, so many rounds are needed to see every value. It must
    // be the first x props that show, at most three of the four, and leaving must hide them again
    // before the next round.
    for (int round = 0; round < 60; ++round) {
        act->OnTriggerEnter(Feet());
        const int n = Shown();
        counts.insert(n);
        EXPECT_EQ(n, act->x);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(props[static_cast<size_t>(i)]->activeSelf(), i < n);
        act->OnTriggerExit(Feet());
        EXPECT_EQ(Shown(), 0);
    }
    EXPECT_EQ(counts, (std::set<int>{1, 2, 3}));
    EXPECT_TRUE(props[0]->transform().GetChild(0)->gameObject().GetComponent<MinimapMarker>()->hidden);
}

TEST_F(Scenery, OneOrNoPropAndOtherVisitors) {
    Build(1);
    GameObject& hare = w.CreateObject("Hare");
    auto& hareFeet = hare.AddComponent<CharacterController>();
    act->OnTriggerEnter(hareFeet);
    EXPECT_EQ(Shown(), 0) << "only the player wakes the scenery";
    // A visitor other than the player that stays in the zone is made to ignore the zone's
    // collider, besides waking nothing.
    act->OnTriggerStay(hareFeet);
    EXPECT_TRUE(Physics::GetIgnoreCollision(*zone->GetComponent<SphereCollider>(), hareFeet));
    act->OnTriggerEnter(Feet());
    EXPECT_EQ(Shown(), 1);
    // With the list emptied, entering must not reach for a prop, and x still reads 1.
    act->Objects.clear();
    act->OnTriggerEnter(Feet());  // nothing to show, nothing breaks
    EXPECT_EQ(act->x, 1);
}

}  // namespace
}  // namespace aq
