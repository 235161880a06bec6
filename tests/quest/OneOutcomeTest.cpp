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
