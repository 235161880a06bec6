/*
 * Checks the save that RowStart::Prepare writes for a player about to begin a given quest row.
 * Expected values are worked out from the quest table and the growth constants of the game's own
 * classes, then compared with the settings and the wallet. The last test loads the gameplay scene
 * on such a save and checks that the level picks it up.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "app/RowStart.h"
#include "content/GamePlayScene.h"
#include "content/QuestTable.h"
#include "core/Coins.h"
#include "platform/engine/World.h"
#include "platform/services/Services.h"
#include "quest/QuestManager.h"
#include "status/StatusC.h"
#include "survival/PlayerStatus.h"

namespace aq {
namespace {

struct RowStartSave : ::testing::Test {
    void SetUp() override {
        std::string error;
        table = QuestTable::Load(GameDataFile(QuestTable::kFileName), error);
        // A fatal failure in SetUp keeps the test body from running, so the tests can dereference
        // table unchecked.
        ASSERT_TRUE(table) << error;
    }
    // Detaches the services while both still exist; being declared after w, they are destroyed
    // before it.
    void TearDown() override { w.setServices(nullptr); }
    World w;
    std::unique_ptr<Services> services = Services::InMemory(w.log);
    std::optional<QuestTable> table;
};

TEST_F(RowStartSave, HoldsWhatAPlayerWhoFinishedTheRowBeforeHas) {
    // Row 1 is the lowest allowed, and 1 and 15 lie on either side of the point where Unlock turns
    // to 1.
    for (int row : {1, 15, 29}) {
        SCOPED_TRACE(row);
        auto s = Services::InMemory(w.log);
        std::string error;
        ASSERT_TRUE(RowStart::Prepare(*s, *table, row, 3, "NALA", error)) << error;
        SettingsStore& set = s->settings();
        // The level comes from the row before, the last one finished: for row 15 that is rows[14].
        const int level = table->rows[static_cast<size_t>(row - 1)].SetAfterLevel;
        EXPECT_EQ(set.GetInt("CurrentQuest"), row);
        EXPECT_EQ(set.GetInt("ReachedQuest"), row);
        EXPECT_EQ(set.GetInt("Tutorial"), 1);
        EXPECT_EQ(set.GetInt("Policy"), 2);
        EXPECT_EQ(set.GetInt("Started"), 1);
        EXPECT_EQ(set.GetString("PlayerName"), "NALA");
        EXPECT_EQ(set.GetInt("Level"), level);
        EXPECT_EQ(set.GetInt("Exp"), 0);
        // Every level-up on the way, by the game's own growth.
        const int ups = level - 1;
        // Level 1 starts at 75, so a level of 4 means three level-ups and 75 + 3 *
        // kHealthPerLevel.
        EXPECT_EQ(set.GetInt("HP"), 75 + ups * StatusC::kHealthPerLevel);
        EXPECT_EQ(set.GetInt("MP"), 50 + ups * StatusC::kManaPerLevel);
        EXPECT_EQ(set.GetInt("EatStat"), 30 + ups * PlayerStatus::kNeedPerLevel);
        EXPECT_EQ(set.GetInt("DrinkStat"), 30 + ups * PlayerStatus::kNeedPerLevel);
        // Growth per level may fall anywhere between two bounds, so only the range can be checked.
        EXPECT_GE(set.GetInt("MaxExp"), 75 + ups * StatusC::kMaxExpGrowthMin);
        EXPECT_LE(set.GetInt("MaxExp"), 75 + ups * StatusC::kMaxExpGrowthMax);
        // The finished rows paid their kills and their bonuses.
        int kills = 0;
        // Rows 0 to row - 1 are finished, so row 15 pays fifteen bonuses.
        for (int r = 0; r < row; ++r)
            kills += table->rows[static_cast<size_t>(r)].EnemyKillInLevel;
        const int coins = s->wallet().GetBalance("coins");
        EXPECT_GE(coins, kills * StatusC::kKillScoreMin + row * QuestManager::kQuestBonusMin);
        EXPECT_LE(coins, kills * StatusC::kKillScoreMax + row * QuestManager::kQuestBonusMax);
        EXPECT_EQ(set.GetInt("Unlock"), row > 9 ? 1 : 0);
    }
}

TEST_F(RowStartSave, TheSameSeedMakesTheSameSave) {
    auto a = Services::InMemory(w.log), b = Services::InMemory(w.log);
    std::string error;
    ASSERT_TRUE(RowStart::Prepare(*a, *table, 20, 7, "TAJ", error));
    ASSERT_TRUE(RowStart::Prepare(*b, *table, 20, 7, "TAJ", error));
    // MaxExp and coins are the values that vary within a range, so they show whether the seed
    // decides them.
    EXPECT_EQ(a->settings().GetInt("MaxExp"), b->settings().GetInt("MaxExp"));
    EXPECT_EQ(a->wallet().GetBalance("coins"), b->wallet().GetBalance("coins"));
}

TEST_F(RowStartSave, ARowWithNothingBeforeItOrNeverPlayedIsRefusedAndNothingWritten) {
    // Two rows below the first allowed one and two past the last, including the nearest on each
    // side.
    for (int row : {0, -1, RowStart::LastRow(*table) + 1, 1000}) {
        SCOPED_TRACE(row);
        auto s = Services::InMemory(w.log);
        std::string error;
        EXPECT_FALSE(RowStart::Prepare(*s, *table, row, 1, "KIRA", error));
        EXPECT_NE(error.find("rows 1 to " + std::to_string(RowStart::LastRow(*table))), std::string::npos)
            << error;
        // An empty store shows that the row is checked before anything is written.
        EXPECT_TRUE(s->settings().Keys().empty());
        EXPECT_EQ(s->wallet().GetBalance("coins"), 0);
    }
}

TEST_F(RowStartSave, TheLevelBuiltOnItRoamsTowardTheRowAtTheSavedStats) {
    std::string error;
    // The save is written before the scene loads, so the level is built from it.
    ASSERT_TRUE(RowStart::Prepare(*services, *table, 18, 2, "ZURI", error)) << error;
    w.setServices(services.get());
    ASSERT_TRUE(w.LoadSceneNow(gameplay::kSceneName));
    for (int i = 0; i < 120; ++i)
        w.Step(1.0f / 60);
    QuestManager* q = QuestManager::ins.get();
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->currentQuest, 18);
    ASSERT_TRUE(q->status);
    // Index 17 is the row finished just before row 18.
    EXPECT_EQ(q->status->level, table->rows[17].SetAfterLevel);
    EXPECT_EQ(q->status->maxHealth, services->settings().GetInt("HP"));
    EXPECT_EQ(q->status->maxExp, services->settings().GetInt("MaxExp"));
    EXPECT_FALSE(w.log.Contains("quest table refused"));
}

}  // namespace
}  // namespace aq
