/*
 * Checks the player's stats and the hunger and thirst needs from loading through draining to
 * failure and level-up. Play loads a level and the saved values, and takes a second during which
 * the needs already drain. Tests then set a need directly or step time and compare the result.
 */
#include <gtest/gtest.h>

#include "quest/QuestRig.h"

namespace aq {
namespace {

using testing::QuestRig;

TEST(PlayerNeeds, ANewPlayerStartsFromTheDefaults) {
    QuestRig r;
    r.Play({{5}}, 0, 1);
    EXPECT_EQ(r.status->level, 1);
    EXPECT_EQ(r.status->maxHealth, 75);
    EXPECT_EQ(r.status->health, 75);
    EXPECT_EQ(r.status->maxMana, 50);
    EXPECT_FLOAT_EQ(r.status->mana, 50);
    EXPECT_EQ(r.status->exp, 0);
    EXPECT_EQ(r.status->maxExp, 75);
    EXPECT_EQ(r.needs->EatStatus, 30);
    EXPECT_EQ(r.needs->DrinkStatus, 30);
    // Full at the start, drained for the one second the loading took.
    EXPECT_NEAR(r.needs->CurrentEatStatus, 30 - 0.12f, 0.01f);
    EXPECT_NEAR(r.needs->CurrentDrinkStatus, 30 - 0.07f, 0.01f);
    EXPECT_EQ(r.q->PlayerLevel, 1);
}

// The saved keys are written before Play because that is when they are read. DrinkStat is left
// out, so its maximum stays at the default of 30.
TEST(PlayerNeeds, TheSavedStatsAreLoadedAtTheStart) {
    QuestRig r;
    r.save().SetInt("HP", 96);
    r.save().SetInt("MP", 59);
    r.save().SetInt("Exp", 12);
    r.save().SetInt("MaxExp", 130);
    r.save().SetInt("EatStat", 60);
    r.Play({{5}}, 0, 4);
    EXPECT_EQ(r.status->level, 4);
    EXPECT_EQ(r.status->health, 96);
    EXPECT_FLOAT_EQ(r.status->mana, 59);
    EXPECT_EQ(r.status->exp, 12);
    EXPECT_EQ(r.status->maxExp, 130);
    EXPECT_EQ(r.needs->EatStatus, 60);
    EXPECT_EQ(r.needs->DrinkStatus, 30);
}

// The starting values are read after Play, so the drain during loading does not count: 10 s at
// 0.12 and 0.07 give 1.2 and 0.7.
TEST(PlayerNeeds, TheNeedsDrainAtTheirOwnRates) {
    QuestRig r;
    r.Play({{5}}, 0, 1);
    const float eat = r.needs->CurrentEatStatus;
    const float drink = r.needs->CurrentDrinkStatus;
    r.Step(10);
    EXPECT_NEAR(eat - r.needs->CurrentEatStatus, 1.2f, 0.01f);
    EXPECT_NEAR(drink - r.needs->CurrentDrinkStatus, 0.7f, 0.01f);
}

TEST(PlayerNeeds, AnEmptyMeterFailsTheQuestOnceTheBarCatchesUp) {
    QuestRig r;
    r.Play({{1, 3}}, 0, 1);
    r.needs->CurrentEatStatus = 0;
    r.Step(0.5);
    // The bar lags behind the need.
    EXPECT_FALSE(Widgets::Shown(r.q->RevivePanel));
    r.Step(60);
    EXPECT_TRUE(Widgets::Shown(r.q->RevivePanel));
    EXPECT_LT(r.needs->CurrentEatStatus, 0);  // it keeps falling below 0
    // While the revive offer is up no further failure is raised.
    r.Step(10);
    EXPECT_TRUE(Widgets::Shown(r.q->RevivePanel));
    EXPECT_FALSE(Widgets::Shown(r.q->FailurePanel));
    // A single event after 70 s shows that the empty meter raised one failure and did not repeat
    // it.
    EXPECT_EQ(r.services->analytics().events().size(), 1u);
}

TEST(PlayerNeeds, NothingDrainsWhileThePlayedCharacterIsHidden) {
    QuestRig r;
    r.Play({{5}}, 0, 1);
    r.player->SetActive(false);
    const float eat = r.needs->CurrentEatStatus;
    r.Step(5);
    EXPECT_FLOAT_EQ(r.needs->CurrentEatStatus, eat);
}

// Each maximum grows by 10, from 30 to 40. The need jumps from 12 to the new maximum rather than
// to 22.
TEST(PlayerNeeds, ALevelUpRaisesBothMaximaAndRefills) {
    QuestRig r;
    r.Play({{5}}, 0, 1);
    r.needs->CurrentEatStatus = 12;
    r.needs->UpgradeStatus();
    EXPECT_EQ(r.needs->EatStatus, 40);
    EXPECT_FLOAT_EQ(r.needs->CurrentEatStatus, 40);
    EXPECT_EQ(r.needs->DrinkStatus, 40);
    EXPECT_EQ(r.save().GetInt("EatStat"), 40);
    EXPECT_EQ(r.save().GetInt("DrinkStat"), 40);
}

TEST(PlayerNeeds, KeepingTheNeedsReloadsOnlyTheStats) {
    QuestRig r;
    r.Play({{5}}, 0, 1);
    // A negative value shows that setStatus(true) neither refills nor clamps the need.
    r.needs->CurrentDrinkStatus = -3;
    r.needs->setStatus(true);
    EXPECT_FLOAT_EQ(r.needs->CurrentDrinkStatus, -3);
}

}  // namespace
}  // namespace aq
