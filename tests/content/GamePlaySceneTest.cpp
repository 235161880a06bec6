#include <gtest/gtest.h>

#include <cstdlib>
#include <tuple>
#include <vector>

#include "ScopedEnv.h"
#include "content/GamePlayScene.h"
#include "content/LevelRig.h"
#include "core/SavedSettings.h"
#include "core/Widgets.h"
#include "kit/PlayerInputController.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "quest/QuestManager.h"
#include "status/StatusC.h"

namespace aq {
namespace {

// The level with an add-on that only this scene's builds run: it adds an object and wires it
// into the quest controller over what the level set.
int gAddOnRuns = 0;
constexpr const char* kLevelWithAddOn = "GamePlayWithTestAddOn";
const bool addOnScene =
    (Scenes::Register(kLevelWithAddOn,
                      [](World& w) {
                          BuildGamePlay(w, {[](GamePlayBuild& b) {
                                            ++gAddOnRuns;
                                            GameObject* o = &b.world.CreateObject("FromAddOn");
                                            b.wireQuestManager.push_back(
                                                [o](QuestManager& q) { q.AtkWatchVideoPnl = o; });
                                        }});
                      }),
     true);

struct Level : test::LevelRig {};

TEST_F(Level, BuildsRowOneAndTypesItsObjective) {
    ASSERT_TRUE(addOnScene);
    SaveRow(1, 2);
    const int before = gAddOnRuns;
    ASSERT_TRUE(w.LoadSceneNow(kLevelWithAddOn));
    EXPECT_EQ(gAddOnRuns, before + 1);
    QuestManager* q = QuestManager::ins.get();
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->Quest.size(), 31u);
    ASSERT_NE(w.Find("FromAddOn"), nullptr);
    EXPECT_EQ(q->AtkWatchVideoPnl.get(), w.Find("FromAddOn"));
    Run(2);
    EXPECT_TRUE(Widgets::Shown(q->InstructionPanel));
    EXPECT_FALSE(w.log.Contains("quest table refused"));
    ASSERT_TRUE(q->status);
    EXPECT_EQ(q->status->level, 2);
}

TEST_F(Level, ARowPlayedWithTheCubSavesThePlayersOwnValues) {
    SaveRow(7, 13);
    services->settings().SetInt("HP", 159);
    services->settings().SetInt("MP", 86);
    services->settings().SetInt("Exp", 40);
    services->settings().SetInt("MaxExp", 420);
    ASSERT_TRUE(w.LoadSceneNow(gameplay::kSceneName));
    EXPECT_EQ(w.Find("FromAddOn"), nullptr) << "an add-on runs only in the builds given it";
    Run(1);
    QuestManager* q = QuestManager::ins.get();
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->C_Player, 1);
    EXPECT_FALSE(q->Player[0]->activeSelf());
    EXPECT_TRUE(q->Player[1]->activeSelf());
    EXPECT_FALSE(q->WildAnimals->activeSelf());
    ASSERT_TRUE(q->status);
    EXPECT_EQ(&q->status->gameObject(), q->Player[1].get());
    // No experience while the cub plays.
    q->GainExp(500);
    EXPECT_EQ(q->status->exp, 40);
    q->saveData();
    EXPECT_EQ(services->settings().GetInt("Level"), 13);
    EXPECT_EQ(services->settings().GetInt("HP"), 159);
    EXPECT_EQ(services->settings().GetInt("MP"), 86);
    EXPECT_EQ(services->settings().GetInt("Exp"), 40);
    EXPECT_EQ(services->settings().GetInt("MaxExp"), 420);
}

// A level-up while roaming can make a cub row active in the same scene: the cub must play with
// the level just gained, and leaving its row must not take that level back.
TEST_F(Level, TheCubPlaysWithALevelGainedInTheSameScene) {
    SaveRow(6, 12);
    services->settings().SetInt("MaxExp", 400);
    services->settings().SetInt("Exp", 390);
    ASSERT_TRUE(w.LoadSceneNow(gameplay::kSceneName));
    Run(1);
    QuestManager* q = QuestManager::ins.get();
    ASSERT_NE(q, nullptr);
    ASSERT_EQ(q->C_Player, 0) << "below the row's level the player roams";
    q->StartGame();
    Run(0.5);
    q->GainExp(50);
    ASSERT_EQ(q->status->level, 13);
    // The level-up sequence ends by loading the row it makes active.
    Run(8);
    ASSERT_EQ(q->C_Player, 1);
    ASSERT_TRUE(q->status);
    EXPECT_EQ(q->status->level, 13);
    EXPECT_EQ(q->status->exp, 40);
    q->saveData();
    EXPECT_EQ(services->settings().GetInt("Level"), 13);
    EXPECT_EQ(services->settings().GetInt("Exp"), 40);
}

// Rows 6 and 12 are played with the cub and ask for check points: the cub must find them.
TEST_F(Level, TheCubFindsTheCheckPointsOfTheRowsItPlays) {
    for (const auto& [row, level, mark] : {std::tuple{6, 13, "Butterfly2"}, std::tuple{12, 19, "Ball1"}}) {
        SaveRow(row, level);
        ASSERT_TRUE(w.LoadSceneNow(gameplay::kSceneName));
        Run(1);
        QuestManager* q = QuestManager::ins.get();
        ASSERT_NE(q, nullptr);
        ASSERT_EQ(q->C_Player, 1);
        q->StartGame();
        GameObject* point = w.Find(mark);
        ASSERT_NE(point, nullptr) << mark;
        q->Player[1]->transform().setPosition(point->transform().position());
        Run(0.5);
        EXPECT_EQ(q->checkPoints, 1) << "row " << row;
    }
}

// Fleeing prey outruns a walk: the controls offer a run, for the character played (row 1 the
// player, row 7 the cub, whose own toggle starts at walking and also answers the R key).
TEST_F(Level, TheRunAndWalkButtonsTurnTheGaitOfTheCharacterPlayed) {
    struct Case {
        int row, level, who;
    };
    for (const Case& c : {Case{1, 2, 0}, Case{7, 13, 1}}) {
        // Plain copies: the lambdas below cannot capture structured bindings under clang 14.
        const int row = c.row, level = c.level, who = c.who;
        SaveRow(row, level);
        ASSERT_TRUE(w.LoadSceneNow(gameplay::kSceneName));
        Run(1);
        QuestManager* q = QuestManager::ins.get();
        ASSERT_NE(q, nullptr);
        ASSERT_EQ(q->C_Player, who);
        q->StartGame();
        Run(0.5);
        const auto* legs = q->Player[who]->GetComponent<PlayerInputController>();
        auto shown = [&](const char* name) {
            GameObject* o = w.Find(name);
            return o && o->activeInHierarchy();
        };
        auto press = [&](const char* name) {
            GameObject* o = w.Find(name);
            ASSERT_NE(o, nullptr) << name << ", row " << row;
            ASSERT_TRUE(o->GetComponent<Button>()->Click());
            Run(0.1);
        };
        EXPECT_TRUE(shown("RunButton")) << "row " << row;
        EXPECT_FALSE(shown("WalkButton"));
        EXPECT_EQ(legs->Speed(), legs->walkSpeed);
        press("RunButton");
        EXPECT_EQ(legs->Speed(), legs->runSpeed) << "row " << row;
        EXPECT_FALSE(shown("RunButton"));
        press("WalkButton");
        EXPECT_EQ(legs->Speed(), legs->walkSpeed) << "row " << row;
        EXPECT_TRUE(shown("RunButton"));
        if (who == 1) {
            w.input().SetKey("R", true);
            Run(0.1);
            w.input().SetKey("R", false);
            Run(0.1);
            EXPECT_EQ(legs->Speed(), legs->runSpeed) << "the R key runs";
            EXPECT_TRUE(shown("WalkButton")) << "and the buttons follow";
        }
    }
}

// The play camera is shared: on the rows played with the cub it must follow the cub, not the
// grown animal left behind where the last row ended.
TEST_F(Level, ThePlayCameraFollowsTheCharacterPlayed) {
    struct Case {
        int row, level, who;
    };
    for (const Case& c : {Case{1, 2, 0}, Case{7, 13, 1}, Case{12, 19, 1}}) {
        SaveRow(c.row, c.level);
        ASSERT_TRUE(w.LoadSceneNow(gameplay::kSceneName));
        Run(1);
        QuestManager* q = QuestManager::ins.get();
        ASSERT_NE(q, nullptr);
        ASSERT_EQ(q->C_Player, c.who);
        q->StartGame();
        w.input().SetAxis("Vertical", 1);
        Run(1.5);
        w.input().SetAxis("Vertical", 0);
        Run(0.2);
        Camera* cam = Camera::main(w);
        ASSERT_NE(cam, nullptr);
        const Vec3 me = q->Player[c.who]->transform().position();
        EXPECT_LT(glm::length(cam->transform().position() - me), 7.0f) << "row " << c.row;
        const Vec3 seen = cam->WorldToViewportPoint(me + Vec3(0, 0.3f, 0));
        EXPECT_GT(seen.z, 0) << "row " << c.row;
        EXPECT_NEAR(seen.x, 0.5f, 0.2f) << "row " << c.row;
    }
}

TEST_F(Level, ARefusedQuestTableLeavesALevelThatReadsNoRow) {
    services->settings().SetInt("Tutorial", 1);
    {
        test::ScopedEnv data("AQ_DATA_DIR", "/nonexistent-quest-data");
        ASSERT_TRUE(w.LoadSceneNow(gameplay::kSceneName));
    }
    Run(1);
    QuestManager* q = QuestManager::ins.get();
    ASSERT_NE(q, nullptr);
    EXPECT_TRUE(q->Quest.empty());
    EXPECT_TRUE(q->GameEnd);
    EXPECT_TRUE(w.log.Contains("quest table refused: /nonexistent-quest-data/quests.json: cannot be read"));
    q->StartGame();
    EXPECT_TRUE(Widgets::Shown(q->GameBtns));
}

}  // namespace
}  // namespace aq
