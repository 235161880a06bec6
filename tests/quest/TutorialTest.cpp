/*
 * Tests the first-start tutorial, the hints given during a quest, and the sliding quest tray, each
 * on a small world built with QuestRig. The fixtures wire panels, labels and hands between
 * BeginBuild and EndBuild; the tests then call the button handlers directly and step the world so
 * that typing, waits and slides can run. The saved game decides what appears: a finished or
 * skipped tutorial sets "Tutorial", and a closed hint sets "info" followed by its position in the
 * list.
 */
#include <gtest/gtest.h>

#include "platform/anim/Animator.h"
#include "platform/ui/Image.h"
#include "quest/QuestRig.h"
#include "quest/Tutorial.h"
#include "quest/extraInfoInsideGame.h"
#include "quest/questOpenClose.h"

namespace aq {
namespace {

using testing::QuestRig;

// A first start: the controller shows the tutorial panel, whose five steps each introduce a control.
struct FirstRun : ::testing::Test {
    QuestRig r;
    Tutorial* t = nullptr;
    GameObject* next = nullptr;
    std::vector<GameObject*> controls, hands;

    void SetUp() override {
        r.w.BeginBuild();
        r.Build({{1, 0, 0, 1}});
        GameObject& panel = r.Panel("TutorialPanel", false);
        r.q->TutorialPnl = &panel;
        t = &panel.AddComponent<Tutorial>();
        t->InfoPnl = &r.Panel("InfoPanel", false, &panel);
        t->Discription = &r.Label("Description", &panel);
        next = &r.Panel("Next", false, &panel);
        t->Nextbtn = next;
        // The controls start shown and outside the panel, the hands start hidden inside it. A
        // hidden control or a shown hand in the tests is therefore the tutorial's doing.
        for (int i = 0; i < 5; ++i) {
            controls.push_back(&r.Panel("Control" + std::to_string(i), true));
            hands.push_back(&r.Panel("Hand" + std::to_string(i), false, &panel));
            t->ins[static_cast<size_t>(i)] = {controls.back(), hands.back(), "Step " + std::to_string(i)};
        }
        // A place away from the origin, so that the test can tell the player was really moved to
        // row zero.
        r.q->Quest[0].Quest->transform().setPosition({7, 0, 3});
        r.w.EndBuild();
        // Long enough for the panel to open and the first short text to be typed to its end.
        r.Step(0.2);
    }
};

TEST_F(FirstRun, StartsOnTheFirstControlWithThePlayerAtRowZero) {
    EXPECT_TRUE(r.q->TutorialPnl->activeSelf());
    EXPECT_FALSE(Widgets::Shown(r.q->pauseBtn));
    EXPECT_TRUE(controls[0]->activeSelf());
    for (int i = 1; i < 5; ++i)
        EXPECT_FALSE(controls[static_cast<size_t>(i)]->activeSelf()) << i;
    EXPECT_EQ(r.player->transform().position(), Vec3(7, 0, 3));
    EXPECT_EQ(r.TextOf(t->Discription), "Step 0");
    EXPECT_TRUE(next->activeSelf());
    EXPECT_FALSE(Widgets::Shown(r.q->InstructionPanel)) << "no quest while the tutorial runs";
}

TEST_F(FirstRun, OnlyTheFifthNextSavesItAndReopensTheLevel) {
    // The press count is also the index of the step it leads to: press 1 hides hand 0, shows hand
    // 1 and types "Step 1".
    for (int press = 1; press <= 4; ++press) {
        t->Next();
        // Next hides its own button at once, before time moves on; the text needs the following
        // step to be typed.
        EXPECT_FALSE(next->activeSelf());
        r.Step(0.2);
        EXPECT_EQ(r.TextOf(t->Discription), "Step " + std::to_string(press));
        EXPECT_FALSE(hands[static_cast<size_t>(press - 1)]->activeSelf());
        EXPECT_TRUE(hands[static_cast<size_t>(press)]->activeSelf());
        EXPECT_EQ(r.save().GetInt("Tutorial", 0), 0) << "after Next " << press;
        EXPECT_FALSE(r.w.sceneLoadPending());
    }
    // No step follows this press, so saving, asking for the scene and hiding the panel must all
    // happen inside the call.
    t->Next();
    EXPECT_EQ(r.save().GetInt("Tutorial", 0), 1);
    EXPECT_TRUE(r.w.sceneLoadPending());
    EXPECT_FALSE(r.q->TutorialPnl->activeSelf());
    EXPECT_FALSE(hands[4]->activeSelf());
    for (GameObject* c : controls)
        EXPECT_TRUE(c->activeSelf()) << "the controls stay shown until the scene is left";
}

TEST_F(FirstRun, NextWhileTypingDoesNotMixTwoSteps) {
    t->Next();
    t->Next();  // step 1 has barely started typing
    // Time enough for both texts. If the first were still being typed, its letters would end up
    // among those of "Step 2".
    r.Step(0.3);
    EXPECT_EQ(r.TextOf(t->Discription), "Step 2");
}

TEST_F(FirstRun, SkippingOnTheFirstStepSavesItAndReloads) {
    t->SkipTutorial();
    EXPECT_EQ(r.save().GetInt("Tutorial", 0), 1);
    EXPECT_TRUE(r.w.sceneLoadPending());
    EXPECT_FALSE(Widgets::Shown(r.q->InstructionPanel));
}

// Hints for the quests of the table; the saved game is at `quest`.
struct Hints : ::testing::Test {
    QuestRig r;
    extraInfoInsideGame* h = nullptr;
    GameObject* giver = nullptr;
    std::vector<GameObject*> hands;

    // Makes one hint for each number given: {0, 2, 2} gives "Hint 0" to quest 0, and "Hint 1" and
    // "Hint 2" to quest 2. A number's place in the list is the hint's position, which names its
    // key in the saved game.
    void Build(int quest, std::vector<int> levelNos) {
        r.Saved(quest, 1);
        r.w.BeginBuild();
        r.Build({{1}, {1}, {1}, {1}});
        giver = &r.Panel("Hints", true);
        h = &giver->AddComponent<extraInfoInsideGame>();
        h->infoPnl = &r.Panel("HintPanel", false);
        h->InfoField = &r.Label("HintText");
        // Drops whatever the component starts with, so that the positions count from 0.
        h->Info.clear();
        for (size_t i = 0; i < levelNos.size(); ++i) {
            hands.push_back(&r.Panel("Hand" + std::to_string(i), false));
            h->Info.push_back({levelNos[i], "Hint " + std::to_string(i), hands.back()});
        }
        r.w.EndBuild();
    }
};

TEST_F(Hints, GivenAfterItsWaitAndKeyedByPositionNotQuestIndex) {
    // Two hints for quest 2: only the first, at position 1, is given, and "info1" remembers it.
    Build(2, {0, 2, 2});
    // Nothing at 9.5 s and the hint at 10.5 s: the wait must end between the two.
    r.Step(9.5);
    EXPECT_FALSE(h->infoPnl->activeSelf());
    r.Step(1);
    EXPECT_TRUE(h->infoPnl->activeSelf());
    EXPECT_TRUE(hands[1]->activeSelf());
    EXPECT_FALSE(hands[2]->activeSelf());
    EXPECT_EQ(r.TextOf(h->InfoField), "Hint 1");
    EXPECT_EQ(r.player->tag(), "Untagged") << "play is held while the hint is up";
    h->CloseInfo();
    EXPECT_FALSE(giver->activeSelf());
    EXPECT_FALSE(h->infoPnl->activeSelf());
    EXPECT_FALSE(hands[1]->activeSelf());
    EXPECT_EQ(r.TextOf(h->InfoField), "");
    EXPECT_EQ(r.player->tag(), "Player") << "closing releases play, even before Start";
    // The key uses position 1. Keying by the quest's index, or marking the second hint as seen,
    // would both have written "info2".
    EXPECT_EQ(r.save().GetInt("info1", 0), 1);
    EXPECT_FALSE(r.save().HasKey("info2"));
}

TEST_F(Hints, OnceSeenTheGiverHidesAtStart) {
    // Written before the level is built, so it is already there when the giver starts. With {0, 2}
    // the hint for quest 2 is at position 1, which matches this key.
    r.save().SetInt("info1", 1);
    Build(2, {0, 2});
    r.Step(0.1);
    EXPECT_FALSE(giver->activeSelf());
    // Longer than the wait, so a hint that was merely delayed would be up by now.
    r.Step(11);
    EXPECT_FALSE(h->infoPnl->activeSelf());
}

TEST_F(Hints, NoHintForTheQuestLeavesEverythingAsItWas) {
    // No hint carries the number 3. The giver stays active here, unlike when its hint has been
    // seen.
    Build(3, {0, 2});
    r.Step(11);
    EXPECT_TRUE(giver->activeSelf());
    EXPECT_FALSE(h->infoPnl->activeSelf());
}

TEST(QuestTray, TwoQuickPressesPlayBothSlidesAndKeepTheLastImage) {
    QuestRig r;
    r.w.BeginBuild();
    GameObject& o = r.Panel("Tray", true);
    auto& anim = o.AddComponent<Animator>();
    auto& img = o.AddComponent<Image>();
    img.sprite = "open";
    auto& btn = o.AddComponent<Button>();
    auto& tray = o.AddComponent<questOpenClose>();
    tray.questTray = {"open", "closed"};
    tray.openCloseBtn = &btn;
    r.w.EndBuild();
    // The tray looks up its Animator as it starts; the test assigns the button and images but not
    // that.
    r.Step(0.02);
    EXPECT_EQ(tray.anim.get(), &anim);
    tray.OpenClose();
    EXPECT_FALSE(tray.isOpen);
    EXPECT_TRUE(anim.IsInState("QuestSlide"));
    r.Step(0.5);
    tray.OpenClose();
    EXPECT_TRUE(tray.isOpen);
    EXPECT_TRUE(anim.IsInState("QuestSlideR"));
    // With the first press at 0 s and the second at 0.5 s, their images are due at 1.5 s and 2.0
    // s. This reaches 1.7 s, between the two, and the next step reaches 2.2 s, after both.
    r.Step(1.2);
    EXPECT_EQ(img.sprite, "closed") << "the first press's image comes after its own 1.5 s";
    r.Step(0.5);
    EXPECT_EQ(img.sprite, "open");
}

}  // namespace
}  // namespace aq
