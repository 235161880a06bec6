#include <gtest/gtest.h>

#include "quest/QuestRig.h"

namespace aq {
namespace {

using testing::QuestRig;

// A rig whose row 0 has a cut-scene of three lines of 10, 20 and 5 characters.
struct CutSceneRig {
    QuestRig r;
    GameObject* set = nullptr;
    GameObject* twinSet = nullptr;
    void Build(int quest, int rowLevel, int savedLevel,
               std::vector<std::string> lines = {std::string(10, 'a'), std::string(20, 'b'),
                                                 std::string(5, 'c')}) {
        r.Saved(quest, savedLevel);
        r.w.BeginBuild();
        r.Build(std::vector<QuestRig::Row>(3, {rowLevel, 1}));
        set = &r.Panel("CutSceneSet", false);
        cutSceneManager record;
        record.UseInLevel = quest;
        record.Dialogues = std::move(lines);
        record.CutScene = set;
        // A second record for the same quest never plays.
        cutSceneManager twin = record;
        twinSet = &r.Panel("TwinSet", false);
        twin.CutScene = twinSet;
        r.q->CutScenes = {record, twin};
        r.q->dialogPnl = &r.Panel("Dialog", false);
        r.w.EndBuild();
    }
    // Seconds from the start until the loading routine shows the objective.
    double UntilLoading() {
        double t = 0;
        while (!Widgets::Shown(r.q->InstructionPanel) && t < 60) {
            r.Step(1.0 / 60);
            t += 1.0 / 60;
        }
        return t;
    }
};
struct CutScene : ::testing::Test, CutSceneRig {};

TEST_F(CutScene, PlaysBeforeTheLoadingForItsActiveRow) {
    // The controller's start-up ran inside the build, once the record was in place.
    Build(0, 1, 1);
    EXPECT_TRUE(r.q->inCutScene);
    EXPECT_TRUE(set->activeSelf());
    EXPECT_TRUE(Widgets::Shown(r.q->dialogPnl));
    // 35 characters of 0.05 s, 2 s after each line and 5 s at the end for quest 0: 12.75 s.
    r.Step(12.6);
    EXPECT_FALSE(Widgets::Shown(r.q->InstructionPanel));
    r.Step(0.3);
    EXPECT_FALSE(set->activeSelf());
    EXPECT_FALSE(Widgets::Shown(r.q->dialogPnl));
    EXPECT_TRUE(Widgets::Shown(r.q->InstructionPanel));
}

TEST_F(CutScene, OtherQuestsWaitTwoSecondsAtTheEnd) {
    Build(1, 1, 1);
    r.Step(9.6);
    EXPECT_FALSE(Widgets::Shown(r.q->InstructionPanel));
    r.Step(0.3);
    EXPECT_TRUE(Widgets::Shown(r.q->InstructionPanel));
}

TEST(CutSceneLength, IsTheSumOfItsLinesAndTheFinalWait) {
    struct Case {
        int quest;
        std::vector<std::string> lines;
        double seconds;
    };
    const Case cases[] = {
        {0, {std::string(10, 'a'), std::string(20, 'b'), std::string(5, 'c')}, 12.75},
        {2, {std::string(10, 'a'), std::string(20, 'b'), std::string(5, 'c')}, 9.75},
        {0, {}, 5},
        {1, {}, 2},
        {1, {"", "xy"}, 2 + 0.1 + 2 + 2},
    };
    for (const Case& c : cases) {
        CutSceneRig t;
        t.Build(c.quest, 1, 1, c.lines);
        EXPECT_FALSE(t.twinSet->activeSelf());
        // Within a frame or two of the sum, never a frame per wait late.
        EXPECT_NEAR(t.UntilLoading(), c.seconds, 2.5 / 60)
            << "quest " << c.quest << ", " << c.lines.size() << " lines";
        EXPECT_FALSE(t.twinSet->activeSelf());
    }
}

TEST_F(CutScene, DoesNotPlayWhileTheRowWaitsForItsLevelThenPlaysOnTheLevelUp) {
    Build(0, 2, 1);
    EXPECT_FALSE(r.q->inCutScene);
    EXPECT_FALSE(set->activeSelf());
    r.Step(1);
    EXPECT_TRUE(Widgets::Shown(r.q->InstructionPanel));
    r.q->StartGame();
    r.status->level = 2;
    r.q->checkForQuest();
    EXPECT_TRUE(r.q->inCutScene);
    EXPECT_TRUE(set->activeSelf());
    r.Step(12.6);
    EXPECT_TRUE(set->activeSelf()) << "the new row's loading waits for its cut-scene";
    r.Step(0.3);
    EXPECT_FALSE(set->activeSelf());
}

TEST_F(CutScene, SkippingStartsTheLoadingAtOnce) {
    Build(0, 1, 1);
    r.Step(2);
    r.q->dialogueText = {&r.Label("Line1"), &r.Label("Line2"), &r.Label("Line3")};
    // In the middle of line 2 (0.5 s + 2 s for line 1, then 0.5 s): each line is set whole, once.
    r.Step(1);
    r.q->SkipCutScene();
    for (const char* line : {"Line1", "Line2", "Line3"})
        EXPECT_EQ(r.TextOf(r.w.Find(line)), r.q->CutScenes[0].Dialogues[static_cast<size_t>(line[4] - '1')]);
    r.Step(1);
    EXPECT_EQ(r.TextOf(r.q->dialogueText[1]), std::string(20, 'b')) << "the routine typed no more";
    EXPECT_FALSE(set->activeSelf());
    EXPECT_FALSE(Widgets::Shown(r.q->dialogPnl));
    EXPECT_TRUE(Widgets::Shown(r.q->InstructionPanel));
}

}  // namespace
}  // namespace aq
