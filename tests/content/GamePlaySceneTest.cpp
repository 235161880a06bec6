#include <gtest/gtest.h>

#include "content/GamePlayScene.h"
#include "core/SavedSettings.h"
#include "core/Widgets.h"
#include "platform/engine/World.h"
#include "platform/services/Services.h"
#include "quest/QuestManager.h"
#include "status/StatusC.h"

namespace aq {
namespace {

int gExtraRuns = 0;
const bool extraAdded = (RegisterGamePlayExtra(50,
                                               [](GamePlayBuild& b) {
                                                   ++gExtraRuns;
                                                   GameObject& o = b.world.CreateObject("FromExtra");
                                                   b.wireQuestManager.push_back(
                                                       [&o](QuestManager& q) { q.AtkWatchVideoPnl = &o; });
                                               }),
                         true);

struct Level : ::testing::Test {
    World w;
    std::unique_ptr<Services> services = Services::InMemory(w.log);
    void SetUp() override { w.setServices(services.get()); }
    void TearDown() override { w.setServices(nullptr); }
    void Run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i)
            w.Step(1.0f / 60);
    }
};

TEST_F(Level, BuildsRowOneAndTypesItsObjective) {
    ASSERT_TRUE(extraAdded);
    services->settings().SetInt("Tutorial", 1);
    services->settings().SetInt("CurrentQuest", 1);
    services->settings().SetInt("Level", 2);
    const int before = gExtraRuns;
    ASSERT_TRUE(w.LoadSceneNow(gameplay::kSceneName));
    EXPECT_EQ(gExtraRuns, before + 1);
    QuestManager* q = QuestManager::ins.get();
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->Quest.size(), 31u);
    EXPECT_EQ(q->AtkWatchVideoPnl.get(), w.Find("FromExtra"));
    Run(2);
    EXPECT_TRUE(Widgets::Shown(q->InstructionPanel));
    EXPECT_FALSE(w.log.Contains("quest table refused"));
    ASSERT_TRUE(q->status);
    EXPECT_EQ(q->status->level, 2);
}

}  // namespace
}  // namespace aq
