/*
 * Tests the quest controller over the life of a quest: start-up, completion, failure, leaving and
 * holding play. Tests prepare the save and the quest table through QuestRig, act through kills or
 * direct calls, and step the world until the delayed results are due. They then compare the
 * controller with the panels, the wallet, the settings and the analytics events. The save has to
 * be written before the scene is built, since the controller reads its quest and level when it
 * starts.
 */
#include <gtest/gtest.h>

#include "quest/QuestRig.h"

namespace aq {
namespace {

using testing::QuestRig;

TEST(QuestStartUp, AFirstStartShowsTheTutorialInsteadOfAQuest) {
    QuestRig r;
    // Saved is not called, so no finished tutorial is recorded and the tutorial comes up. The row
    // itself asks for three check points.
    r.Build({{1, 0, 0, 3}});
    r.Step(1);
    EXPECT_TRUE(Widgets::Shown(r.q->TutorialPnl));
    EXPECT_FALSE(Widgets::Shown(r.q->InstructionPanel));
    EXPECT_EQ(r.q->currentQuest, 0);
    EXPECT_EQ(r.q->PlayerLevel, 1);
    EXPECT_FALSE(r.q->GameEnd);
}

// Whether the row is played depends on the level alone: below it the player roams.
struct ActiveCase {
    int savedLevel;
    bool active;
};
class RowActivity : public ::testing::TestWithParam<ActiveCase> {};

TEST_P(RowActivity, TheRowIsActiveOnlyAtItsLevel) {
    const ActiveCase c = GetParam();
    QuestRig r;
    // The row sits at level 2. Level 1 is still below it and level 3 is already past it, so only
    // the middle case plays the row.
    r.Play({{2, 3}}, 0, c.savedLevel);
    EXPECT_EQ(r.q->rowActive(), c.active);
    EXPECT_EQ(Widgets::Shown(r.q->TargetPnl), c.active);
    // Below the row's level the quest tray names the level to reach instead.
    EXPECT_EQ(Widgets::Shown(r.q->QuestBtn), c.active || c.savedLevel < 2);
    EXPECT_EQ(Widgets::Shown(r.q->Quest[0].Quest), c.active);
    EXPECT_TRUE(Widgets::Shown(r.q->GameBtns));
    EXPECT_FALSE(Widgets::Shown(r.q->InstructionPanel));
    EXPECT_EQ(r.player->tag(), "Player");
    // Kills outside the row's level add score but do not count.
    GameObject& e = r.Enemy("Boar1");
    e.GetComponent<StatusC>()->OnDamage(9999, 0);
    // The counter moves only for an active row, while the score below rises by at least 75 in all
    // three cases.
    EXPECT_EQ(r.q->enemyDead, c.active ? 1 : 0);
    EXPECT_GE(r.q->currentScore, 75);
}

INSTANTIATE_TEST_SUITE_P(Levels, RowActivity,
                         ::testing::Values(ActiveCase{1, false}, ActiveCase{2, true}, ActiveCase{3, false}));

TEST(QuestStartUp, TheLoadingTypesTheObjectiveOnlyForAnActiveRow) {
    QuestRig active;
    active.Saved(0, 2);
    active.Build({{2, 3}});
    // One second is enough here for the loading to finish and the objective to be typed.
    active.Step(1);
    EXPECT_TRUE(Widgets::Shown(active.q->InstructionPanel));
    EXPECT_EQ(active.TextOf(active.q->InstructionalDiscription), "Objective 0");

    QuestRig roaming;
    roaming.Saved(0, 1);
    roaming.Build({{2, 3}});
    roaming.Step(2);
    // Below the row's level the player is told what opens it, not given a bare tip.
    EXPECT_EQ(roaming.TextOf(roaming.q->InstructionalDiscription), QuestManager::UnlockHint(2));
}

TEST(QuestStartUp, ASavedIndexBeyondTheTableEndsTheGameAndNeverReadsPastIt) {
    QuestRig r;
    // The table has two rows and the saved index is 7, so there is no current row at all.
    r.Play({{1, 1}, {1, 1}}, 7, 1);
    EXPECT_TRUE(r.q->GameEnd);
    EXPECT_EQ(r.q->currentRow(), nullptr);
    EXPECT_TRUE(r.w.log.Contains("outside the quest table"));
    // With no row to describe, the text falls back to the single basic instruction the rig
    // supplies.
    EXPECT_EQ(r.TextOf(r.q->InstructionalDiscription), "A tip.");
    r.Enemy("Boar1").GetComponent<StatusC>()->OnDamage(9999, 0);
    r.Step(3);
    EXPECT_EQ(r.q->enemyDead, 0);
    EXPECT_FALSE(r.q->isCompleted);
    EXPECT_FALSE(Widgets::Shown(r.q->SuccessPanel));
    // The saved index stays at 7; it is neither clamped to the table nor moved on by the kill.
    EXPECT_EQ(r.save().GetInt("CurrentQuest"), 7);
}

TEST(QuestStartUp, TargetLabelsAndCountersFollowTheRulesByQuestNumber) {
    // The labels depend on the quest number alone, so these static calls need no scene. Numbers
    // without a rule of their own give the general words, as 0 gives Target and 1 gives Kills.
    EXPECT_EQ(QuestManager::CheckPointLabel(6), "Butterfly");
    EXPECT_EQ(QuestManager::CheckPointLabel(10), "Panthers");
    EXPECT_EQ(QuestManager::CheckPointLabel(23), "Fire");
    EXPECT_EQ(QuestManager::CheckPointLabel(0), "Target");
    EXPECT_EQ(QuestManager::KillLabel(11), "Hunt");
    EXPECT_EQ(QuestManager::KillLabel(8), "Squirrel");
    EXPECT_EQ(QuestManager::KillLabel(1), "Kills");

    QuestRig r;
    r.Play({{1, 0, 0, 5}}, 0, 1);
    // The counter shows the amount done and then the amount needed, here none of five check
    // points.
    EXPECT_EQ(r.TextOf(r.q->TargetText), "0 - 5");
}

TEST(QuestStartUp, ALevelUpThatReachesTheRowStartsItInTheSameScene) {
    QuestRig r;
    r.Play({{2, 3}}, 0, 1);
    EXPECT_FALSE(r.q->rowActive());
    r.q->GainExp(80);  // 75 needed: level 2
    EXPECT_EQ(r.status->level, 2);
    r.Step(3.5);  // the level-up celebration, then the check for a quest
    EXPECT_EQ(r.q->PlayerLevel, 2);
    EXPECT_TRUE(r.q->rowActive());
    EXPECT_TRUE(Widgets::Shown(r.q->InstructionPanel));
    // The row opens with its instruction panel first, and the target panel is expected only after
    // StartGame.
    r.q->StartGame();
    EXPECT_TRUE(Widgets::Shown(r.q->TargetPnl));
}

TEST(QuestStartUp, TestModeOverwritesTheSaveBeforeAnythingReadsIt) {
    QuestRig r;
    // The save first holds quest 0, level 1 and 40 experience, so each value checked below must
    // have been replaced.
    r.Saved(0, 1);
    r.save().SetInt("Exp", 40);
    // The test fields have to be set before the controller starts, so an outer build delays its
    // start until EndBuild.
    r.w.BeginBuild();
    r.Build({{1}, {1}, {7, 2}});
    r.q->Test = true;
    r.q->ForTestLevel = 7;
    r.q->ForTestQuest = 2;
    r.w.EndBuild();
    EXPECT_EQ(r.save().GetInt("Level"), 7);
    EXPECT_EQ(r.save().GetInt("CurrentQuest"), 2);
    EXPECT_EQ(r.save().GetInt("Exp"), 0);
    EXPECT_EQ(r.q->currentQuest, 2);
    EXPECT_EQ(r.q->PlayerLevel, 7);
    EXPECT_TRUE(r.q->rowActive());
}

// ---- completion --------------------------------------------------------------------------------

struct CompleteCase {
    // The index of the row that is completed. Index 2 leads to 3 and index 5 to 6, both multiples
    // of 3, so these two ask for a rating instead of showing success.
    int index;
    bool rateUs;  // the next index is a multiple of 3
};
class Completion : public ::testing::TestWithParam<CompleteCase> {};

TEST_P(Completion, PaysTheScoreSavesTheNextIndexAndShowsTheResult) {
    const CompleteCase c = GetParam();
    QuestRig r;
    // Eight equal rows leave a playable row after the highest index tested, since 5 leads to 6.
    // Each row needs one kill at level 1.
    r.Play(std::vector<QuestRig::Row>(8, {1, 1}), c.index, 1);
    r.Enemy("Boar1", 1).GetComponent<StatusC>()->OnDamage(9999, 0);
    r.Step(8);  // quest 2 waits 5 seconds more
    EXPECT_TRUE(r.q->isCompleted);
    EXPECT_EQ(r.save().GetInt("CurrentQuest"), c.index + 1);
    EXPECT_EQ(r.q->currentQuest, c.index + 1);
    EXPECT_EQ(Widgets::Shown(r.q->RateUsPanel), c.rateUs);
    EXPECT_EQ(Widgets::Shown(r.q->SuccessPanel), !c.rateUs);
    // One kill (75..149) and the completion bonus (100..299), credited once.
    EXPECT_GE(r.q->currentScore, 175);
    EXPECT_LE(r.q->currentScore, 448);
    // The wallet began empty, so a second payment of the same score would break this equality.
    EXPECT_EQ(r.coins(), r.q->currentScore);
    EXPECT_FALSE(r.q->GameEnd);
}

INSTANTIATE_TEST_SUITE_P(Indices, Completion,
                         ::testing::Values(CompleteCase{0, false}, CompleteCase{1, false},
                                           CompleteCase{2, true}, CompleteCase{5, true}));

TEST(QuestCompletion, CompletingTheLastPlayableRowEndsTheGame) {
    QuestRig r;
    // Four rows: row 2 is the last one played, row 3 never is.
    r.Play(std::vector<QuestRig::Row>(4, {1, 1}), 2, 1);
    r.Enemy("Boar1", 1).GetComponent<StatusC>()->OnDamage(9999, 0);
    r.Step(8);
    EXPECT_TRUE(r.q->GameEnd);
    EXPECT_TRUE(Widgets::Shown(r.q->QuestEndPanel));
    EXPECT_FALSE(Widgets::Shown(r.q->SuccessPanel));
    // No playable row follows, so the saved index stays at 2 instead of moving to 3.
    EXPECT_EQ(r.save().GetInt("CurrentQuest"), 2);
    // The score is one kill of 75 to 149 plus a fixed 1000 for ending the game, which gives 1075
    // to 1149.
    EXPECT_GE(r.q->currentScore, 1075);
    EXPECT_LE(r.q->currentScore, 1149);
    EXPECT_EQ(r.coins(), r.q->currentScore);
}

TEST(QuestCompletion, ARowOfCheckPointsAndKillsNeedsBoth) {
    QuestRig r;
    // The first row needs one kill and two check points. The second row gives the completion
    // somewhere to go.
    r.Play({{1, 1, 0, 2}, {1}}, 0, 1);
    EXPECT_EQ(r.TextOf(r.q->TargetText), "0 - 1");  // only the kill counter shows
    r.Enemy("Boar1", 1).GetComponent<StatusC>()->OnDamage(9999, 0);
    r.Step(3);
    EXPECT_FALSE(r.q->isCompleted);
    // Setting the field only changes the count, so the check for completion is called by hand.
    r.q->checkPoints = 2;
    r.q->CheckQuestProgress();
    r.Step(3);
    EXPECT_TRUE(r.q->isCompleted);
}

TEST(QuestCompletion, AFullExperienceBarCompletesOnlyAfterTheLevelUp) {
    QuestRig r;
    r.Play({{1, 1}, {1}, {1}}, 0, 1);
    // With a full bar, the experience gained by finishing the row brings a level-up that must play
    // out first.
    r.status->exp = r.status->maxExp;
    r.Enemy("Boar1", 1).GetComponent<StatusC>()->OnDamage(9999, 0);
    // This moment lies between the kill and the end of the level-up. The experience is marked as
    // gained, but neither the next index nor the coins have been stored yet.
    r.Step(2.2);
    EXPECT_TRUE(r.q->expGained);
    EXPECT_EQ(r.save().GetInt("CurrentQuest"), 0);
    EXPECT_EQ(r.coins(), 0);
    r.Step(4);
    EXPECT_FALSE(r.q->expGained);
    EXPECT_EQ(r.status->level, 2);
    EXPECT_EQ(r.save().GetInt("Level"), 2);
    EXPECT_EQ(r.save().GetInt("CurrentQuest"), 1);
    // The score is paid only now, after the level-up, and in full.
    EXPECT_EQ(r.coins(), r.q->currentScore);
    EXPECT_TRUE(Widgets::Shown(r.q->SuccessPanel));
}

TEST(QuestCompletion, ReportsTheCompletionToAnalytics) {
    QuestRig r;
    r.Play({{1, 1}, {1}, {1}}, 0, 1);
    r.Enemy("Boar1", 1).GetComponent<StatusC>()->OnDamage(9999, 0);
    r.Step(3);
    const auto& events = r.services->analytics().events();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().status, ProgressionStatus::Complete);
    // Completed at once, so the event already carries the next index.
    EXPECT_EQ(events.back().progression1, "level 1");
    // The reported score is compared with the final one, so the event must be sent after the bonus
    // is added.
    EXPECT_EQ(events.back().progression2, "Score " + std::to_string(r.q->currentScore));
}

// ---- failure -----------------------------------------------------------------------------------

TEST(QuestFailure, TheFirstFailureOffersARevivalAndOnlyTheFinalOnePaysOnce) {
    QuestRig r;
    r.Play({{1, 3}, {1}}, 0, 1);
    // The score is set directly so that the payment can be checked against an exact number.
    r.q->currentScore = 250;
    // The first call only opens the offer to revive: play is held and nothing is paid.
    r.q->QuestFail();
    EXPECT_TRUE(Widgets::Shown(r.q->RevivePanel));
    EXPECT_FALSE(Widgets::Shown(r.q->GameBtns));
    EXPECT_EQ(r.player->tag(), "Untagged");
    EXPECT_EQ(r.coins(), 0);
    // The second call makes the failure final. It swaps the revive panel for the failure panel and
    // pays the 250.
    r.q->QuestFail();
    EXPECT_FALSE(Widgets::Shown(r.q->RevivePanel));
    EXPECT_TRUE(Widgets::Shown(r.q->FailurePanel));
    EXPECT_TRUE(r.q->Failed);
    EXPECT_EQ(r.TextOf(r.q->scoreOnFail), "250");
    EXPECT_EQ(r.coins(), 250);
    // Failing again after the final failure never pays the same score twice.
    r.q->QuestFail();
    r.q->QuestFail();
    EXPECT_EQ(r.coins(), 250);
    const auto& events = r.services->analytics().events();
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[0].status, ProgressionStatus::Fail);
    EXPECT_EQ(events[0].progression1, "level 0");
    EXPECT_EQ(events[0].progression2, "Score 250");
}

TEST(QuestFailure, AFailedQuestNeverCompletes) {
    QuestRig r;
    r.Play({{1, 1}, {1}}, 0, 1);
    // Two calls are needed, because the first one still leaves a revival open.
    r.q->QuestFail();
    r.q->QuestFail();
    // One kill is all this row asks for, so only the final failure keeps it from completing.
    r.Enemy("Boar1", 1).GetComponent<StatusC>()->OnDamage(9999, 0);
    r.Step(3);
    EXPECT_FALSE(r.q->isCompleted);
    EXPECT_EQ(r.save().GetInt("CurrentQuest"), 0);
}

// ---- leaving -----------------------------------------------------------------------------------

TEST(QuestLeaving, ResetGameKeepsLevelExperienceAndCoins) {
    QuestRig r;
    r.Play({{1, 1}, {1}}, 1, 4);
    // The experience is written after the scene has started, so it is the stored value that
    // ResetGame has to leave alone.
    r.save().SetInt("Exp", 12);
    r.services->wallet().Add("coins", 300);
    r.q->ResetGame();
    EXPECT_EQ(r.save().GetInt("CurrentQuest"), 0);
    EXPECT_EQ(r.save().GetInt("Level"), 4);
    EXPECT_EQ(r.save().GetInt("Exp"), 12);
    EXPECT_EQ(r.coins(), 300);
}

TEST(QuestLeaving, SaveDataWritesThePlayedCharactersStats) {
    QuestRig r;
    r.Play({{1, 1}}, 0, 1);
    // The five values all differ, so a value written under the wrong key would be noticed.
    r.status->level = 7;
    r.status->maxHealth = 111;
    r.status->maxMana = 61;
    r.status->exp = 9;
    r.status->maxExp = 140;
    r.q->saveData();
    EXPECT_EQ(r.save().GetInt("Level"), 7);
    EXPECT_EQ(r.save().GetInt("HP"), 111);
    EXPECT_EQ(r.save().GetInt("MP"), 61);
    EXPECT_EQ(r.save().GetInt("Exp"), 9);
    EXPECT_EQ(r.save().GetInt("MaxExp"), 140);
}

TEST(QuestHold, HoldingPlayUntagsThePlayerAndHidesCompanions) {
    QuestRig r;
    r.Play({{1, 1}}, 0, 1);
    GameObject& friendA = r.Panel("FriendA", true);
    GameObject& pet = r.Panel("Pet", true);
    r.q->companions = {Ref<GameObject>(friendA)};
    r.q->Pet = &pet;
    r.q->TagPlayer(false);
    EXPECT_EQ(r.player->tag(), "Untagged");
    EXPECT_FALSE(friendA.activeSelf());
    EXPECT_FALSE(pet.activeSelf());
    // Both flags are true after the hold, and releasing play shows the companion and the pet
    // again.
    EXPECT_TRUE(r.q->withFriends);
    EXPECT_TRUE(r.q->withPet);
    r.q->TagPlayer(true);
    EXPECT_EQ(r.player->tag(), "Player");
    EXPECT_TRUE(friendA.activeSelf());
    EXPECT_TRUE(pet.activeSelf());
}

}  // namespace
}  // namespace aq
