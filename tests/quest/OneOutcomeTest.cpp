#include <gtest/gtest.h>

#include "quest/QuestRig.h"

namespace aq {
namespace {

using testing::QuestRig;

// Dying and meeting the objective close together: the first of the two decides the screen.
struct OutcomeCase {
    const char* name;
    bool dieFirst;
    double between;  // seconds from the first event to the second
    bool revive;     // after the revive screen, revive by video
};
class OneOutcome : public ::testing::TestWithParam<OutcomeCase> {};

TEST_P(OneOutcome, TheFirstEventWinsAndItsScreenStandsAlone) {
    const OutcomeCase c = GetParam();
    QuestRig r;
    r.Play({{1, 1}, {1}, {1}}, 0, 1);
    GameObject& boar = r.Enemy("Boar1", 1);
    auto die = [&] { r.status->OnDamage(9999, 0); };
    auto kill = [&] { boar.GetComponent<StatusC>()->OnDamage(9999, 0); };
    c.dieFirst ? die() : kill();
    r.Step(c.between);
    c.dieFirst ? kill() : die();
    r.Step(4);
    if (c.dieFirst) {
        EXPECT_TRUE(Widgets::Shown(r.q->RevivePanel));
        EXPECT_FALSE(Widgets::Shown(r.q->SuccessPanel));
        EXPECT_FALSE(r.q->isCompleted);
        EXPECT_EQ(r.q->enemyDead, 1);  // the kill still counts
        if (!c.revive) return;
        r.q->RevivePlayer(false);
        r.Step(4);
    }
    EXPECT_FALSE(Widgets::Shown(r.q->RevivePanel));
    EXPECT_FALSE(Widgets::Shown(r.q->FailurePanel));
    EXPECT_TRUE(Widgets::Shown(r.q->SuccessPanel));
    EXPECT_TRUE(r.q->isCompleted);
    EXPECT_EQ(r.q->currentQuest, 1);
    // The result holds play: no joystick, buttons or Eat over it, and no pause on top.
    EXPECT_FALSE(Widgets::Shown(r.q->GameBtns));
    EXPECT_TRUE(r.q->PlayHeld());
    r.q->Pause();
    EXPECT_FALSE(Widgets::Shown(r.q->pausePanel));
    EXPECT_EQ(r.w.time.timeScale, 1);
}

INSTANTIATE_TEST_SUITE_P(Orders, OneOutcome,
                         ::testing::Values(OutcomeCase{"SameMomentDeathFirst", true, 0, false},
                                           OutcomeCase{"DeathThenKillThenRevive", true, 0.2, true},
                                           OutcomeCase{"KillThenDeathInTheSameFrame", false, 0, false},
                                           OutcomeCase{"KillThenDeathDuringTheCelebration", false, 1.0,
                                                       false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OneOutcome, StarvingWhileTheQuestCompletesShowsNoRevive) {
    QuestRig r;
    r.Play({{1, 1}, {1}, {1}}, 0, 1);
    r.Enemy("Boar1", 1).GetComponent<StatusC>()->OnDamage(9999, 0);
    r.Step(0.2);
    r.needs->CurrentEatStatus = 0;
    r.Step(4);
    EXPECT_FALSE(Widgets::Shown(r.q->RevivePanel));
    EXPECT_TRUE(Widgets::Shown(r.q->SuccessPanel));
}

// A level-up between rows holds play for its celebration and gives back only the play it took.
struct CelebrationCase {
    const char* name;
    bool started;     // the start button was pressed
    bool dies;        // the player starves during the celebration
    bool playsAfter;  // controls shown and the player in play when it ends
};
class Celebration : public ::testing::TestWithParam<CelebrationCase> {};

TEST_P(Celebration, GivesBackOnlyThePlayItInterrupted) {
    const CelebrationCase c = GetParam();
    QuestRig r;
    r.Saved(1, 2);
    r.Build({{1}, {5}, {9}});
    r.Step(1);
    if (c.started) r.q->StartGame();
    r.Step(0.1);
    r.q->GainExp(80);
    ASSERT_EQ(r.status->level, 3);
    r.Step(0.5);
    EXPECT_FALSE(Widgets::Shown(r.q->GameBtns));
    if (c.dies) r.needs->CurrentEatStatus = 0;  // starved: out of play, no bite reaches it
    r.Step(8);
    EXPECT_EQ(Widgets::Shown(r.q->GameBtns), c.playsAfter);
    EXPECT_EQ(r.player->tag(), c.playsAfter ? "Player" : "Untagged");
    EXPECT_EQ(Widgets::Shown(r.q->InstructionPanel), !c.started);
    EXPECT_EQ(Widgets::Shown(r.q->RevivePanel), c.dies);
}

INSTANTIATE_TEST_SUITE_P(Moments, Celebration,
                         ::testing::Values(CelebrationCase{"InPlay", true, false, true},
                                           CelebrationCase{"BeforeTheStartButton", false, false, false},
                                           CelebrationCase{"StarvingDuringIt", true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A meal or a drink that ends under the revive offer leaves the controls hidden.
TEST(OneOutcome, AMealOrDrinkEndingUnderTheReviveOfferGivesNoPlayBack) {
    for (const bool meal : {true, false}) {
        SCOPED_TRACE(meal ? "meal" : "drink");
        QuestRig r;
        r.Play({{1, 3}}, 0, 1);
        GamePlay* gp = r.player->GetComponent<GamePlay>();
        if (meal) {
            GameObject& body = r.Panel("DeadBody(Clone)", true);
            body.setTag("DeathBody");
            gp->Eatable = &body;
            gp->StartEating(false);
        } else {
            r.q->StartRoutine(gp->StartDrinking());
        }
        r.Step(0.5);
        r.needs->CurrentEatStatus = -50;  // starving: a bite would not reach it
        r.Step(1);
        ASSERT_TRUE(Widgets::Shown(r.q->RevivePanel));
        r.Step(4);
        EXPECT_FALSE(Widgets::Shown(r.q->GameBtns));
        EXPECT_EQ(r.player->tag(), "Untagged");
        EXPECT_TRUE(Widgets::Shown(r.q->RevivePanel));
    }
}

TEST(OneOutcome, PauseStaysShutWhileTheReviveScreenIsUp) {
    QuestRig r;
    r.Play({{1, 3}}, 0, 1);
    r.status->OnDamage(9999, 0);
    ASSERT_TRUE(Widgets::Shown(r.q->RevivePanel));
    r.q->Pause();
    EXPECT_FALSE(Widgets::Shown(r.q->pausePanel));
    EXPECT_FALSE(Widgets::Shown(r.q->GameBtns));
    EXPECT_NE(r.w.time.timeScale, 0);
}

}  // namespace
}  // namespace aq
