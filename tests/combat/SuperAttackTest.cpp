/*
 * Checks the super attack from picking enemies on the screen to the kills and the return to normal
 * play. Super builds a level with six enemies in view of a camera; a test calls Play first, then
 * GetTargets to begin picking, then touches enemies and either launches with BeginSuperAttack or
 * backs out with CancelAttack. The time scale marks the phase: 0.15 while picking, 0.7 during the
 * attack and 1 in normal play. Durations are therefore measured in game seconds and not in frames.
 */
#include <gtest/gtest.h>

#include <array>

#include "combat/HitOnpoint.h"
#include "kit/PatrolAI.h"
#include "platform/engine/Camera.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "quest/QuestRig.h"

namespace aq {
namespace {

using testing::QuestRig;

// A level in play with the super attack on the player, a camera looking down the z axis and
// enemies in a row in front of it, each with its pick marker and picked effect.
struct Super : ::testing::Test {
    QuestRig r;
    HitOnpoint* hp = nullptr;
    Camera* cam = nullptr;
    Button* attackBtn = nullptr;
    GameObject* offer = nullptr;
    Text* counter = nullptr;
    std::vector<GameObject*> enemies;

    // A negative value leaves the S_Atk key unwritten, which is how a new player looks, while 0
    // writes a real zero. It is saved before the build so that the component finds it when it
    // starts.
    void Play(int saved = -1) {
        if (saved >= 0) r.save().SetInt("S_Atk", saved);
        r.Saved(0, 1);
        r.w.BeginBuild();
        r.Build({{1, 9}});
        GameObject& eye = r.w.CreateObject("MainCamera");
        eye.setTag("MainCamera");
        eye.transform().setPosition({0, 2, -10});
        cam = &eye.AddComponent<Camera>();
        hp = &r.player->AddComponent<HitOnpoint>();
        attackBtn = &r.Btn("AttackButton", false);
        attackBtn->gameObject().SetActive(false);
        hp->attackBtn = attackBtn;
        offer = &r.Panel("SuperOffer", false);
        hp->WatchVideoMsg = offer;
        counter = &r.Label("SuperLeft");
        hp->AttackLeftText = counter;
        // The enemies stand 3 apart at x = -7.5, -4.5, -1.5, 1.5, 4.5 and 7.5. Their boxes are 1.5
        // wide, which leaves gaps of 1.5, so a touch aimed at one does not land on its neighbour.
        for (int i = 0; i < 6; ++i) {
            GameObject& e = r.Enemy("Boar" + std::to_string(i), 1000);
            e.transform().setPosition({-7.5f + 3.0f * static_cast<float>(i), 0, 10});
            e.AddComponent<BoxCollider>().size = {1.5f, 2, 1.5f};
            auto& ai = e.AddComponent<PatrolAI>();
            ai.setEnabled(false);  // standing still where the test put it
            ai.Target = &r.Panel("Marker", false, &e);
            ai.SelectedParticles = &r.Panel("Picked", false, &e);
            enemies.push_back(&e);
        }
        r.w.EndBuild();
        r.Step(1);
        r.q->StartGame();
        r.Step(0.1);
    }
    PatrolAI& Ai(int i) { return *enemies[static_cast<size_t>(i)]->GetComponent<PatrolAI>(); }
    // A kill is read from the status component being switched off. The enemy object itself must
    // still exist, because the pointers in enemies are used after the kills.
    bool Dead(int i) { return !enemies[static_cast<size_t>(i)]->GetComponent<StatusC>()->enabled(); }
    // A finger put down on an enemy's place on the screen, for one frame, and lifted.
    void TouchEnemy(int i) {
        // The aim is one unit above the enemy's origin, not at its feet.
        Vec3 v = cam->WorldToViewportPoint(enemies[static_cast<size_t>(i)]->transform().position() +
                                           Vec3(0, 1, 0));
        Input& in = r.w.input();
        // Viewport height counts up from the bottom and touch height down from the top, hence 1 -
        // v.y: a point at 0.75 lands a quarter of the way down the screen.
        in.BeginTouch(0, v.x * static_cast<float>(in.screenWidth()),
                      (1 - v.y) * static_cast<float>(in.screenHeight()));
        r.w.Step(1.0f / 60);
        in.EndTouch(0);
        // The extra frame lets the lift be seen, so that the next TouchEnemy counts as a new
        // finger.
        r.w.Step(1.0f / 60);
    }
    // Steps in game time (the slowed scale included) until `done`; the game seconds it took.
    template <class F>
    double GameSecondsUntil(F done, double limit = 10) {
        const double start = r.w.time.time;
        // There are two stops besides done: the limit in game seconds, and 1800 frames, which
        // still ends the loop if the time scale is very small. When it gives up it also returns
        // the time passed, so a timeout shows up as a wrong duration in the caller's check.
        for (int i = 0; i < 60 * 30 && !done() && r.w.time.time - start < limit; ++i)
            r.w.Step(1.0f / 60);
        return r.w.time.time - start;
    }
};

// Starting to pick also takes the Player tag off the player and hides the game buttons; the later
// tests check that both come back.
TEST_F(Super, PickingSlowsTheWorldAndMarksEveryPickableEnemy) {
    Play();
    EXPECT_EQ(r.TextOf(Ref<Text>(counter)), "1") << "a new player has one";
    hp->GetTargets();
    EXPECT_TRUE(hp->GetTarget);
    EXPECT_FLOAT_EQ(r.w.time.timeScale, 0.15f);
    EXPECT_EQ(r.player->tag(), "Untagged");
    EXPECT_FALSE(r.q->GameBtns->activeSelf());
    for (size_t i = 0; i < enemies.size(); ++i)
        EXPECT_TRUE(Ai(static_cast<int>(i)).Target->activeSelf());
}

TEST_F(Super, TwoPicksDieHalfASecondApartInGameTimeAndPlayReturnsASecondLater) {
    Play();
    hp->GetTargets();
    TouchEnemy(1);
    TouchEnemy(4);
    EXPECT_EQ(hp->noOfEnemies, 2);
    EXPECT_TRUE(attackBtn->gameObject().activeSelf());
    EXPECT_FALSE(Ai(1).Target->activeSelf()) << "a picked enemy loses its marker";
    EXPECT_TRUE(Ai(1).SelectedParticles->activeSelf());
    hp->BeginSuperAttack();
    EXPECT_FLOAT_EQ(r.w.time.timeScale, 0.7f);
    // The charge is saved as spent at launch, although the label changes only when play returns.
    EXPECT_EQ(r.save().GetInt("S_Atk", -1), 0);
    EXPECT_EQ(r.TextOf(Ref<Text>(counter)), "1") << "the counter keeps the old number until the end";
    EXPECT_FALSE(attackBtn->gameObject().activeSelf());
    // The three waits follow on from one another: the first pick dies 2 s after launch, the second
    // at 2.5 s and normal speed returns at 3.5 s. One frame at scale 0.7 is about 0.012 game
    // seconds, which fits in the 0.02 tolerance.
    EXPECT_NEAR(GameSecondsUntil([&] { return Dead(1); }), 2.0, 0.02);
    EXPECT_FALSE(Dead(4));
    EXPECT_NEAR(GameSecondsUntil([&] { return Dead(4); }), 0.5, 0.02);
    EXPECT_NEAR(GameSecondsUntil([&] { return r.w.time.timeScale == 1; }), 1.0, 0.02);
    EXPECT_FALSE(Dead(0));
    EXPECT_FALSE(hp->GetTarget);
    EXPECT_EQ(hp->noOfEnemies, 0);
    EXPECT_EQ(r.player->tag(), "Player");
    EXPECT_TRUE(r.q->GameBtns->activeSelf());
    EXPECT_EQ(r.TextOf(Ref<Text>(counter)), "0");
    EXPECT_FALSE(Ai(0).Target->activeSelf());
}

TEST_F(Super, AClickPicksWhereNoFingerIs) {
    Play();
    hp->GetTargets();
    Vec3 v = cam->WorldToViewportPoint(enemies[2]->transform().position() + Vec3(0, 1, 0));
    Input& in = r.w.input();
    in.SetMousePosition(v.x * static_cast<float>(in.screenWidth()),
                        (1 - v.y) * static_cast<float>(in.screenHeight()));
    in.SetMouseButton(0, true);
    // The button goes down in this frame and only this one may pick; the count of 1 below covers
    // the held frame and the release too.
    r.w.Step(1.0f / 60);
    r.w.Step(1.0f / 60);  // held: no second pick
    in.SetMouseButton(0, false);
    r.w.Step(1.0f / 60);
    EXPECT_EQ(hp->noOfEnemies, 1);
    EXPECT_EQ(hp->EnemiesPicked[0].get(), enemies[2]);
}

TEST_F(Super, AFifthPickEndsPickingAndOnlyTheFourAreKilledInTheirOrder) {
    Play();
    hp->GetTargets();
    // The picks are out of row order on purpose, so that a kill order taken from the row would
    // differ from the order of picking.
    for (int i : {3, 0, 5, 2})
        TouchEnemy(i);
    // The fifth touch is not added to the list. It closes the picking instead, while the attack
    // button stays up for the launch.
    TouchEnemy(1);
    EXPECT_EQ(hp->noOfEnemies, 4);
    EXPECT_FALSE(hp->GetTarget);
    EXPECT_FALSE(Ai(4).Target->activeSelf()) << "the markers go";
    EXPECT_FLOAT_EQ(r.w.time.timeScale, 0.15f) << "the world stays slow until launch or cancel";
    EXPECT_TRUE(attackBtn->gameObject().activeSelf());
    EXPECT_EQ(hp->EnemiesPicked[2].get(), enemies[5]);
    hp->BeginSuperAttack();
    std::vector<int> order;
    // The condition runs before each step and notes every newly dead enemy once. Kills come half a
    // second apart, so two do not fall into the same look and the list keeps their true order.
    GameSecondsUntil([&] {
        for (int i : {0, 2, 3, 5})
            if (Dead(i) && std::find(order.begin(), order.end(), i) == order.end()) order.push_back(i);
        return r.w.time.timeScale == 1;
    });
    EXPECT_EQ(order, (std::vector<int>{3, 0, 5, 2}));
    EXPECT_FALSE(Dead(1));
    EXPECT_FALSE(Dead(4));
}

TEST_F(Super, CancellingSpendsNothingAndAPickAfterItIsTheOnlyOneKilled) {
    Play();
    hp->GetTargets();
    TouchEnemy(0);
    TouchEnemy(1);
    hp->CancelAttack();
    EXPECT_FLOAT_EQ(r.w.time.timeScale, 1);
    EXPECT_EQ(hp->noOfEnemies, 0);
    EXPECT_EQ(hp->AttackLeft, 1);
    // The default of -1 comes back because Play wrote no count here and cancelling must not write
    // one either.
    EXPECT_EQ(r.save().GetInt("S_Atk", -1), -1) << "nothing written";
    EXPECT_FALSE(Ai(0).SelectedParticles->activeSelf());
    EXPECT_FALSE(attackBtn->gameObject().activeSelf());
    EXPECT_EQ(r.player->tag(), "Player");
    // The second round shows that cancelling emptied the list: had picks 0 and 1 stayed in it,
    // they would die along with 2.
    hp->GetTargets();
    TouchEnemy(2);
    hp->BeginSuperAttack();
    GameSecondsUntil([&] { return r.w.time.timeScale == 1; });
    EXPECT_TRUE(Dead(2));
    EXPECT_FALSE(Dead(0));
    EXPECT_FALSE(Dead(1));
}

struct TouchCase {
    const char* what;
    // When false, the test calls EndAttack after GetTargets, so the touch falls on an enemy whose
    // marker is off.
    bool markersShown;
    bool hold;   // the finger was already down before the picking frame
    bool onSky;  // touches nothing
};
class SuperTouches : public Super, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(SuperTouches, PickNothing) {
    const TouchCase c = GetParam();
    Play();
    Input& in = r.w.input();
    if (c.hold) {
        // The finger goes down in a corner one frame before picking starts, so the later MoveTouch
        // brings an old touch over the enemy and not a new one.
        in.BeginTouch(0, 5, 5);
        r.w.Step(1.0f / 60);
    }
    hp->GetTargets();
    if (!c.markersShown) hp->EndAttack();
    Vec3 v = cam->WorldToViewportPoint(enemies[1]->transform().position() + Vec3(0, 1, 0));
    Vec2 at(v.x * static_cast<float>(in.screenWidth()), (1 - v.y) * static_cast<float>(in.screenHeight()));
    // Touch height counts from the top, so 5 is just under the upper edge of the screen, above the
    // enemies.
    if (c.onSky) at = {at.x, 5};
    if (c.hold)
        in.MoveTouch(0, at.x, at.y);
    else
        in.BeginTouch(0, at.x, at.y);
    r.w.Step(1.0f / 60);
    in.EndTouch(0);
    r.w.Step(1.0f / 60);
    EXPECT_EQ(hp->noOfEnemies, 0) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Touches, SuperTouches,
                         ::testing::Values(TouchCase{"an enemy whose marker is hidden", false, false, false},
                                           TouchCase{"a finger moved over an enemy", true, true, false},
                                           TouchCase{"the sky", true, false, true}));

TEST_F(Super, WithNoneLeftTheOfferShowsAndAVideoGivesOne) {
    // The saved 0 makes GetTargets show the offer instead of starting to pick, so the time scale
    // stays at 1 while the player still loses its tag.
    Play(0);
    hp->GetTargets();
    EXPECT_TRUE(offer->activeSelf());
    EXPECT_FALSE(hp->GetTarget);
    EXPECT_FLOAT_EQ(r.w.time.timeScale, 1);
    EXPECT_EQ(r.player->tag(), "Untagged");
    hp->WatchVideoForAttack();
    // Finishes the ad that WatchVideoForAttack asked for; the step after it gives the reward time
    // to arrive. One video brings one attack, from 0 to 1.
    r.services->ads().Complete();
    r.w.Step(1.0f / 60);
    EXPECT_EQ(hp->AttackLeft, 1);
    EXPECT_EQ(r.save().GetInt("S_Atk", -1), 1);
    EXPECT_EQ(r.TextOf(Ref<Text>(counter)), "1");
    EXPECT_FALSE(offer->activeSelf());
    EXPECT_EQ(r.player->tag(), "Player");
    EXPECT_TRUE(r.q->GameBtns->activeSelf());
}

}  // namespace
}  // namespace aq
