#include <gtest/gtest.h>

#include "quest/QuestRig.h"

namespace aq {
namespace {

using testing::QuestRig;

// A rig whose row 0 has a cut-scene of three lines of 10, 20 and 5 characters.
struct CutScene : ::testing::Test {
    QuestRig r;
    GameObject* set = nullptr;
    void Build(int quest, int rowLevel, int savedLevel) {
        r.Saved(quest, savedLevel);
        r.w.BeginBuild();
        r.Build(std::vector<QuestRig::Row>(3, {rowLevel, 1}));
        set = &r.Panel("CutSceneSet", false);
        cutSceneManager record;
        record.UseInLevel = quest;
        record.Dialogues = {std::string(10, 'a'), std::string(20, 'b'), std::string(5, 'c')};
        record.CutScene = set;
        r.q->CutScenes = {record};
        r.q->dialogPnl = &r.Panel("Dialog", false);
        r.w.EndBuild();
    }
};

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

TEST_F(CutScene, DoesNotPlayWhileTheRowWaitsForItsLevel) {
    Build(0, 2, 1);
    EXPECT_FALSE(r.q->inCutScene);
    EXPECT_FALSE(set->activeSelf());
    r.Step(1);
    EXPECT_TRUE(Widgets::Shown(r.q->InstructionPanel));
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
