/*
 * Checks a race against an opponent, both as part of a quest and as animation alone. The fixture
 * puts a moving opponent into the quest scene, starts play and then the race, so either the
 * opponent reaching its end or the player's check point decides the result. The two later tests
 * need no quest and check only which animation runs before, during and after a race.
 */
#include <gtest/gtest.h>

#include "kit/PathMover.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "quest/QuestRig.h"
#include "quest/RaceController.h"

namespace aq {
namespace {

using testing::QuestRig;

// A race row with one check point; the opponent runs a short straight path.
struct Race : ::testing::Test {
    QuestRig r;
    RaceController* rc = nullptr;
    PathMover* mover = nullptr;
    void SetUp() override {
        r.Saved(0, 1);
        // The opponent is added inside the same outer build, so it starts together with the quest
        // controller.
        r.w.BeginBuild();
        r.Build({{1, 0, 0, 1}, {2}});
        GameObject& opponent = r.Panel("Cheetah", true);
        mover = &opponent.AddComponent<PathMover>();
        mover->waypoints = {r.Panel("End", true).transform()};
        // The end lies 20 units away and the speed is 10, so the run takes about two seconds.
        mover->waypoints[0]->setPosition({0, 0, 20});
        mover->speed = 10;
        rc = &opponent.AddComponent<RaceController>();
        r.w.EndBuild();
        r.Step(1);
        r.q->StartGame();
        rc->StartRacing();
    }
};

TEST_F(Race, TheOpponentArrivingFirstLosesItWithoutARevive) {
    // At 1.5 s the opponent is still on its way; one more second takes it past the end.
    r.Step(1.5);
    EXPECT_FALSE(Widgets::Shown(r.q->FailurePanel));
    r.Step(1);
    EXPECT_TRUE(mover->reachedEnd);
    EXPECT_TRUE(Widgets::Shown(r.q->FailurePanel));
    EXPECT_FALSE(Widgets::Shown(r.q->RevivePanel));
    EXPECT_FALSE(Widgets::Shown(r.q->GameBtns));
    // A lost race shows the failure panel but leaves Failed unset, unlike a quest that fails for
    // good through QuestFail.
    EXPECT_FALSE(r.q->Failed);
    EXPECT_TRUE(r.q->pauseTime);
    EXPECT_EQ(r.coins(), 0);
}

TEST_F(Race, ACheckPointFirstWinsEvenBeforeTheSuccessPanel) {
    r.q->checkPoints = 1;
    r.q->CheckQuestProgress();
    // The success panel is not up yet, so the win has to count from the completed check point
    // while the opponent is still running.
    ASSERT_FALSE(Widgets::Shown(r.q->SuccessPanel));
    r.Step(2.5);
    EXPECT_TRUE(mover->reachedEnd);
    EXPECT_FALSE(Widgets::Shown(r.q->FailurePanel));
}

TEST(RaceAnimator, AFlyingOpponentFliesAndStopsAtTheEnd) {
    QuestRig r;
    r.w.BeginBuild();
    GameObject& o = r.Panel("Eagle", true);
    auto& anim = o.AddComponent<Animator>();
    auto& rc = o.AddComponent<RaceController>();
    rc.useAnimator = true;
    rc.UseFlying = true;
    r.w.EndBuild();
    r.Step(0.1);
    // The test never assigned these two fields, so they must have been filled at start from the
    // opponent's own object.
    EXPECT_EQ(rc.anim.get(), &anim);
    EXPECT_EQ(rc.mainModel.get(), &o);
    rc.StartRacing();
    EXPECT_TRUE(anim.GetBool("fly"));
    EXPECT_FALSE(anim.GetBool("run"));
    rc.EndRace();
    EXPECT_FALSE(anim.GetBool("fly"));
    EXPECT_FALSE(anim.GetBool("run"));
}

TEST(RaceClips, ARunnerStandsUntilTheStartRunsAndStandsAgainAtTheEnd) {
    QuestRig r;
    r.w.BeginBuild();
    GameObject& o = r.Panel("Cheetah", true);
    auto& clips = o.AddComponent<Animation>();
    clips.AddClip("Idle", 1);
    clips.AddClip("Run", 0.5f);
    auto& rc = o.AddComponent<RaceController>();
    rc.idleAnim = "Idle";
    rc.runAnim = "Run";
    r.w.EndBuild();
    r.Step(0.1);
    EXPECT_EQ(rc.anim2.get(), &clips);
    EXPECT_TRUE(clips.IsPlaying("Idle"));
    rc.StartRacing();
    r.Step(0.5);
    EXPECT_TRUE(clips.IsPlaying("Run"));
    EXPECT_FALSE(clips.IsPlaying("Idle")) << "the 0.4 s cross-fade is over";
    rc.EndRace();
    // This leaves time for the change back to standing to finish, so the running clip is no longer
    // playing.
    r.Step(1.1);
    EXPECT_TRUE(clips.IsPlaying("Idle"));
    EXPECT_FALSE(clips.IsPlaying("Run"));
}

}  // namespace
}  // namespace aq
