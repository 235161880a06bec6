/*
 * Checks how choices kept in the save shape a level: the animal's coat and hat, the surroundings,
 * and which row is played. The tests write keys, open the real scene and then read the result from
 * QuestManager or from the save. The keys have to be written before the level is opened. Two row
 * keys work together: CurrentQuest is the row to play, ReachedQuest the furthest one, and
 * replaying an early row may change only the first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/PlayerSkins.h"
#include "core/SavedSettings.h"
#include "core/Widgets.h"
#include "frontend/LevelSelection.h"
#include "frontend/QuestProgress.h"
#include "platform/engine/Visual.h"
#include "platform/engine/World.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "quest/QuestManager.h"

namespace aq {
namespace {

// Gives each test an empty save in memory with Tutorial at 1. TearDown detaches the services
// because they are declared after w and are destroyed before it.
struct Choices : ::testing::Test {
    World w;
    std::unique_ptr<Services> services = Services::InMemory(w.log);
    void SetUp() override {
        w.setServices(services.get());
        save().SetInt("Tutorial", 1);
    }
    void TearDown() override { w.setServices(nullptr); }
    SettingsStore& save() { return services->settings(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            w.Step(1.0f / 60);
    }
    // Past a row's opening cut-scene, once the played character has been dressed.
    void OpenLevel() {
        ASSERT_TRUE(w.LoadSceneNow("GamePlay"));
        Frames(30);
        ASSERT_TRUE(QuestManager::ins);
        // Skipped only if one is running, since the tests open different rows.
        if (QuestManager::ins->inCutScene) QuestManager::ins->SkipCutScene();
        Frames(30);
    }
    // Valid only after OpenLevel(), which makes sure QuestManager::ins is set.
    Visual& PlayerBody() { return *QuestManager::ins->PlayerSkin[0]; }
};

TEST_F(Choices, TheLevelWearsTheSavedTextureAndHatOnTheHead) {
    save().SetInt("setTexture", 4);
    save().SetInt("setHat", 2);
    OpenLevel();
    const CharacterLook& tiger = PlayerSkins::Character(0);
    EXPECT_EQ(PlayerBody().color.r, tiger.skins[4].look.color.r);
    EXPECT_EQ(PlayerBody().pattern, tiger.skins[4].look.pattern);
    QuestManager& q = *QuestManager::ins;
    // Stops here when the sizes differ, because index 2 is used on both lists below.
    ASSERT_EQ(q.Hats.size(), tiger.hats.size());
    for (size_t i = 0; i < q.Hats.size(); ++i)
        EXPECT_EQ(q.Hats[i]->activeSelf(), i == 2) << i;
    // The hat hangs on the head point of the played animal's body.
    Transform* point = q.Hats[2]->transform().parent();
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->gameObject().name, "HeadPoint");
    EXPECT_EQ(point->parent(), &PlayerBody().transform());
    EXPECT_EQ(q.Hats[2]->name, tiger.hats[2].name);
}

// The saved texture 3 and hat 4 are ignored for character 2: it wears its own first skin and no
// hat.
TEST_F(Choices, OtherCharactersWearTheirOwnLookWhateverCharacterZeroChose) {
    save().SetInt("Player", 2);
    save().SetInt("setTexture", 3);
    save().SetInt("setHat", 4);
    OpenLevel();
    const CharacterLook& bear = PlayerSkins::Character(2);
    EXPECT_EQ(PlayerBody().color.r, bear.skins[0].look.color.r);
    EXPECT_FLOAT_EQ(PlayerBody().proportions.bodyWidth, bear.bodyWidth);
    for (const Ref<GameObject>& hat : QuestManager::ins->Hats)
        EXPECT_FALSE(hat->activeSelf());
}

TEST_F(Choices, TheCityIsTheSameLevelInStreets) {
    // Both levels are loaded into the same world, so the second pass also shows that the scenery
    // of the first is gone.
    for (int scene : {0, 1}) {
        SCOPED_TRACE(scene);
        save().SetInt("Scene", scene);
        OpenLevel();
        EXPECT_EQ(w.Find("City") != nullptr, scene == 1);
        EXPECT_EQ(w.Find("Scenery") != nullptr, scene == 0);
        EXPECT_EQ(w.FindWithTag("Building") != nullptr, scene == 1);
        EXPECT_EQ(w.FindWithTag("Vehicle") != nullptr, scene == 1);
        EXPECT_EQ(QuestManager::ins->Quest.size(), 31u);
    }
}

TEST_F(Choices, LevelButtonsOpenReachedRowsAndLockTheRest) {
    save().SetInt("CurrentQuest", 2);
    ASSERT_TRUE(w.LoadSceneNow("JungleLevelSelection"));
    Frames(2);
    auto* choice = w.FindObjectOfType<LevelSelection>();
    ASSERT_NE(choice, nullptr);
    ASSERT_EQ(choice->LevelButtons.size(), 31u);
    EXPECT_TRUE(choice->LevelButtons[2]->interactable);
    // Rows count from 0 and labels from 1, so the button at index 2 reads "Quest 3". With
    // CurrentQuest at 2 it is the last one open.
    EXPECT_EQ(Widgets::GetText(&choice->LevelButtons[2]->gameObject()), "Quest 3");
    EXPECT_FALSE(choice->LevelButtons[3]->interactable);
    EXPECT_EQ(Widgets::GetText(&choice->LevelButtons[3]->gameObject()), "Unlocks at Level 6");
    // Called directly, past the disabled button, to show that the method itself refuses a locked
    // row.
    choice->OpenLevel(5);
    Frames(1);
    EXPECT_EQ(w.sceneName(), "JungleLevelSelection") << "a locked row loads nothing";
    EXPECT_TRUE(Widgets::Shown(choice->lockedMsg));
    choice->LevelButtons[1]->Click();
    Frames(1);
    EXPECT_EQ(w.sceneName(), "Loading");
    EXPECT_EQ(save().GetInt("CurrentQuest", -1), 1);
    // Choosing row 1 moves CurrentQuest back, while the furthest row stays at 2.
    EXPECT_EQ(save().GetInt("ReachedQuest", -1), 2);
}

TEST_F(Choices, AReplayedRowNeverLowersTheProgress) {
    struct Case {
        int reached, played, leftAt;  // "CurrentQuest" as the level leaves it
        int next;                     // the row the next level plays
    };
    // The save is kept from case to case, ReachedQuest included. The case that raises it to 7
    // therefore comes last; earlier it would upset those that expect 6.
    for (const Case c : {Case{6, 2, 3, 6},     // replayed and completed: back to the furthest row
                         Case{6, 2, 2, 2},     // retried: the replayed row again
                         Case{6, 3, 0, 0},     // a reset is a reset
                         Case{6, 6, 7, 7}}) {  // the furthest row completed moves on
        SCOPED_TRACE(std::to_string(c.played) + " -> " + std::to_string(c.leftAt));
        save().SetInt("CurrentQuest", c.reached);
        // Each played row is at most the reached one, so the choice must be accepted.
        ASSERT_TRUE(QuestProgress::Choose(w, c.played));
        OpenLevel();
        EXPECT_EQ(QuestManager::ins->currentQuest, c.played);
        // Stands for the level's end: 3 after playing row 2 means completed, 2 means left
        // unfinished. The next level then starts at 6 in the first case and at 2 in the second.
        save().SetInt("CurrentQuest", c.leftAt);
        OpenLevel();
        EXPECT_EQ(QuestManager::ins->currentQuest, c.next);
        // For a retry this is max(6, 2) = 6, so the progress survives although row 2 is played
        // again.
        EXPECT_EQ(save().GetInt("ReachedQuest", -1), std::max(c.reached, c.next));
    }
}

TEST_F(Choices, CompletingRowNineUnlocksTheCity) {
    // Being on the unlock row is not enough: Update() returns 9 and writes no key. One row further
    // on, row 9 is behind the player and Unlock becomes 1.
    save().SetInt("CurrentQuest", QuestProgress::kCityUnlockRow);
    EXPECT_EQ(QuestProgress::Update(w), 9);
    EXPECT_FALSE(save().HasKey("Unlock"));
    save().SetInt("CurrentQuest", QuestProgress::kCityUnlockRow + 1);
    QuestProgress::Update(w);
    EXPECT_EQ(save().GetInt("Unlock", 0), 1);
}

}  // namespace
}  // namespace aq
