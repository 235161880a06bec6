#include <gtest/gtest.h>

#include "quest/QuestRig.h"

namespace aq {
namespace {

using testing::QuestRig;

// What a player can read of its progress: coins, each level reached, and what opens the next row.
struct ProgressRig : QuestRig {
    Text* coins = nullptr;
    Text* levelUp = nullptr;
    Text* objective = nullptr;

    void Start(const std::vector<Row>& rows, int quest, int level) {
        Saved(quest, level);
        w.BeginBuild();
        Build(rows);
        coins = &Label("Coins");
        levelUp = &Label("LevelUp");
        levelUp->gameObject().SetActive(false);
        objective = &Label("Objective");
        q->CoinsText = coins;
        q->LevelUpText = levelUp;
        q->QuestDiscription = objective;
        w.EndBuild();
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
    r.status->gainEXP(r.status->maxExp);
    r.Step(0.1);
    ASSERT_TRUE(r.levelUp->gameObject().activeSelf());
    EXPECT_EQ(r.TextOf(r.levelUp), "Level up! Now level 2");
    r.Step(3);
    EXPECT_FALSE(r.levelUp->gameObject().activeSelf());
}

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

}  // namespace
}  // namespace aq
