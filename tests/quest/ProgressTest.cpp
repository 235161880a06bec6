/*
 * Checks the progress a player can read in the quest scene: coins, level-ups, the hint for the
 * next row, the score and the experience cap. ProgressRig adds HUD labels to the shared rig and
 * runs it into play; Kill then drives the score and experience, and the tests compare labels,
 * wallet and save after enough simulated time. Most waits matter, because completion, level-up and
 * the success screen follow one another over several seconds.
 */
#include <gtest/gtest.h>

#include "quest/QuestRig.h"

namespace aq {
namespace {

using testing::QuestRig;

// What a player can read of its progress: coins, each level reached, and what opens the next row.
struct ProgressRig : QuestRig {
    // This field hides the coins() method of QuestRig, so tests that want the wallet balance call
    // r.QuestRig::coins().
    Text* coins = nullptr;
    Text* levelUp = nullptr;
    Text* objective = nullptr;

    void Start(const std::vector<Row>& rows, int quest, int level) {
        Saved(quest, level);
        // This outer build holds back the start of the controller until the labels below are
        // assigned to it. Build opens and closes its own build inside this one.
        w.BeginBuild();
        Build(rows);
        coins = &Label("Coins");
        levelUp = &Label("LevelUp");
        // The label starts hidden, so finding it active later proves that a level-up was
        // announced.
        levelUp->gameObject().SetActive(false);
        objective = &Label("Objective");
        q->CoinsText = coins;
        q->LevelUpText = levelUp;
        q->QuestDiscription = objective;
        w.EndBuild();
        // Two seconds let the loading finish before play starts, and the 0.1 s after StartGame
        // gives the HUD six frames to refresh.
        Step(2);
        q->StartGame();
        Step(0.1);
    }
};

TEST(Progress, TheHudShowsTheCoinBalanceAsItChanges) {
    ProgressRig r;
    r.services->wallet().Add("coins", 250);
    r.Start({{1, 3}}, 0, 1);
    EXPECT_EQ(r.TextOf(r.coins), "Coins 250");
    r.services->wallet().Add("coins", 120);
    r.Step(0.1);
    EXPECT_EQ(r.TextOf(r.coins), "Coins 370");
}

TEST(Progress, EachLevelReachedIsAnnouncedForAWhile) {
    ProgressRig r;
    r.Start({{5, 3}}, 0, 1);
    EXPECT_FALSE(r.levelUp->gameObject().activeSelf()) << "the starting level is no news";
    // A whole bar of experience is granted at once, which is enough to go from level 1 to level 2.
    r.status->gainEXP(r.status->maxExp);
    r.Step(0.1);
    ASSERT_TRUE(r.levelUp->gameObject().activeSelf());
    EXPECT_EQ(r.TextOf(r.levelUp), "Level up! Now level 2");
    r.Step(3);
    EXPECT_FALSE(r.levelUp->gameObject().activeSelf());
}

// The hint is expected while the player is below the level of the row: a row at 4 shows it for
// levels 3 and 1, but at level 4 the row itself is active.
struct UnlockCase {
    int rowLevel;
    int playerLevel;
    bool hint;
};
class UnlockHint : public ::testing::TestWithParam<UnlockCase> {};

TEST_P(UnlockHint, BetweenRowsTheObjectiveNamesTheLevelToReach) {
    const UnlockCase c = GetParam();
    ProgressRig r;
    r.Start({{c.rowLevel, 3}}, 0, c.playerLevel);
    const std::string hint = QuestManager::UnlockHint(c.rowLevel);
    EXPECT_EQ(hint, "Reach level " + std::to_string(c.rowLevel) +
                        " to unlock the next quest: hunt to gain experience");
    EXPECT_EQ(r.TextOf(r.q->InstructionalDiscription) == hint, c.hint);
    EXPECT_EQ(r.TextOf(r.objective) == hint, c.hint);
    if (c.hint) {
        EXPECT_TRUE(Widgets::Shown(r.q->QuestBtn));
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, UnlockHint,
                         ::testing::Values(UnlockCase{4, 3, true}, UnlockCase{4, 1, true},
                                           UnlockCase{4, 4, false}));

// ---- one score ------------------------------------------------------------------------------

int Kill(QuestRig& r, int exp = 1) {
    // The score is read before and after because the points for a kill vary. The result is what
    // this kill alone added, which lets callers build exact totals.
    const int before = r.q->currentScore;
    // The exp argument becomes the maximum health of the enemy, which is how the tests choose the
    // experience a kill gives.
    r.Enemy("Boar", exp).GetComponent<StatusC>()->OnDamage(9999, 0);
    return r.q->currentScore - before;
}

TEST(OneScore, TheHudTheSuccessScreenAndTheCoinsShowTheSameScore) {
    ProgressRig r;
    r.Start({{1, 2}, {5}, {9}}, 0, 1);
    Text& line = r.Label("ScoreLine");
    r.q->ScoreLines = {Ref<Text>(&line)};
    EXPECT_EQ(r.TextOf(r.q->CurrentScore), "Score 0");
    const int first = Kill(r);
    EXPECT_EQ(r.TextOf(r.q->CurrentScore), "Score " + std::to_string(first));
    // The first kill has already been counted, so the hunting part is the sum of both kills and
    // the bonus can be found later by subtraction.
    const int hunting = first + Kill(r);
    EXPECT_EQ(r.TextOf(r.q->CurrentScore), "Score " + std::to_string(hunting));
    r.Step(3);
    ASSERT_TRUE(Widgets::Shown(r.q->SuccessPanel));
    const int total = r.q->currentScore;
    const int bonus = total - hunting;
    EXPECT_GE(bonus, 100);
    EXPECT_LE(bonus, 299);
    EXPECT_EQ(r.q->questBonus, bonus);
    EXPECT_EQ(r.TextOf(r.q->CurrentScore), "Score " + std::to_string(total));
    EXPECT_EQ(r.TextOf(r.q->scoreOnSuccess), std::to_string(total));
    // The wallet began empty, so equality with the total shows that hunting and bonus were paid
    // together and only once.
    EXPECT_EQ(r.QuestRig::coins(), total);
    EXPECT_EQ(r.TextOf(&line.gameObject()), QuestManager::ScoreLine(hunting, bonus));
}

TEST(OneScore, TheLineSaysHowTheScoreWasMade) {
    // With both parts the line adds them up, 134 + 269 = 403. With no hunting score that part is
    // left out.
    EXPECT_EQ(QuestManager::ScoreLine(134, 269), "Hunting 134 + quest bonus 269 = 403 coins");
    EXPECT_EQ(QuestManager::ScoreLine(0, 150), "Quest bonus 150 = 150 coins");
}

TEST(OneScore, AnimalsHuntedWhileRoamingCountForTheRowTheyOpen) {
    ProgressRig r;
    r.Start({{2, 1}, {9}, {12}}, 0, 1);
    // The row needs level 2 and the player starts at level 1, so the first kill happens while
    // roaming.
    ASSERT_FALSE(r.q->rowActive());
    // Enough experience for level 2, which opens the row in the same visit.
    const int roaming = Kill(r, r.status->maxExp);
    r.Step(8);
    ASSERT_EQ(r.status->level, 2);
    ASSERT_TRUE(r.q->rowActive());
    EXPECT_EQ(r.q->currentScore, roaming);
    EXPECT_EQ(r.TextOf(r.q->CurrentScore), "Score " + std::to_string(roaming));
    r.q->StartGame();
    // The score from roaming is carried into the row, so both kills count towards the final
    // payment.
    const int hunting = roaming + Kill(r);
    r.Step(3);
    ASSERT_TRUE(r.q->isCompleted);
    EXPECT_EQ(r.QuestRig::coins(), hunting + r.q->questBonus);
}

// ---- the experience cap ---------------------------------------------------------------------

TEST(ExperienceCap, KillsWhileTheQuestCompletesDoNotLevelThePlayerPastTheNextRow) {
    // Row 0 at level 1 (two kills), row 1 at level 3: the completion gives level 2 and no more
    // than level 3 can be reached before row 1 is played.
    ProgressRig r;
    r.Start({{1, 2}, {3, 5}, {9}}, 0, 1);
    // The kill gives far more than one bar, yet the level stays at 1 and the experience stops at
    // maxExp.
    Kill(r, 1000);
    EXPECT_EQ(r.status->level, 1) << "the row's level holds until the row is done";
    EXPECT_EQ(r.status->exp, r.status->maxExp);
    Kill(r, 1000);
    ASSERT_TRUE(r.q->isCompleted);
    // A companion's kills go on while the completion plays out, and after the success screen.
    for (int i = 0; i < 4; ++i) {
        Kill(r, 1000);
        r.Step(0.2);
    }
    EXPECT_EQ(r.status->level, 1) << "only the completing grant levels up";
    r.Step(8);
    ASSERT_TRUE(Widgets::Shown(r.q->SuccessPanel));
    EXPECT_EQ(r.status->level, 2);
    // Six more large kills could pass several levels, but the level must stop at 3, where the next
    // row is played.
    for (int i = 0; i < 6; ++i) {
        Kill(r, 1000);
        r.Step(1);
    }
    EXPECT_EQ(r.status->level, 3) << "row 1 waits at level 3";
    EXPECT_EQ(r.save().GetInt("Level"), 3);
    EXPECT_EQ(r.save().GetInt("CurrentQuest"), 1);
}

TEST(ExperienceCap, TheCompletingLevelUpKeepsPlayHeldForTheSuccessScreen) {
    ProgressRig r;
    r.Start({{1, 1}, {5}, {9}}, 0, 1);
    // The bar is filled beforehand so that the completion has to go through a level-up before the
    // success screen.
    r.status->exp = r.status->maxExp;
    Kill(r);
    r.Step(9);
    ASSERT_EQ(r.status->level, 2);
    ASSERT_TRUE(Widgets::Shown(r.q->SuccessPanel));
    EXPECT_EQ(r.player->tag(), "Untagged") << "companions and enemies stay off the player";
    EXPECT_FALSE(Widgets::Shown(r.q->GameBtns));
    EXPECT_FALSE(Widgets::Shown(r.q->InstructionPanel));
}

}  // namespace
}  // namespace aq
