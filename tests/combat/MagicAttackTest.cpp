/*
 * Checks the two magic buttons: the level and character they need, the saved charges, the
 * cooldown, the mana cost and the video that refills an empty counter. MagicRig builds the
 * buttons, counters and panels, hands them to the quest manager and then builds the player, so
 * that the controller and the manager work on the same objects. The tests press through
 * MagicAttack, on the controller or on the manager, and read the outcome from the saved settings,
 * the counter texts and the button state.
 */
#include <gtest/gtest.h>

#include <type_traits>

#include "CombatRig.h"
#include "core/SavedSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "quest/QuestManager.h"

namespace aq::combattest {
namespace {

// Fills a quest-controller field with an object or with the component of the field's type on it.
template <class T>
void Wire(Ref<T>& field, GameObject* o) {
    // The choice is made at compile time, so GetComponent is not instantiated for GameObject
    // itself, which is an object and not a component.
    if constexpr (std::is_same_v<T, GameObject>)
        field = o;
    else
        field = o->GetComponent<T>();
}

// The attack controller with the quest controller's two magic buttons, their counters and the
// video panel.
struct MagicRig : CombatRig {
    QuestManager* q = nullptr;
    GameObject* fire = nullptr;
    GameObject* energy = nullptr;
    GameObject* video = nullptr;
    GameObject* gameBtns = nullptr;
    GameObject* counters[2] = {nullptr, nullptr};

    GameObject& MagicButton(const std::string& name) {
        GameObject& b = w.CreateObject(name);
        b.AddComponent<Button>();
        b.AddComponent<Image>();
        // The notice must stay the button's first child, since Notice finds it with GetChild(0).
        // It starts hidden, so a test that sees it active knows that a press showed it.
        GameObject& notice = w.CreateObject(name + "Notice", &b.transform());
        notice.AddComponent<Text>().text = "Unlocks at Level 10";
        notice.SetActive(false);
        return b;
    }

    // The order matters: the quest manager's fields, level and character are filled before Build
    // creates the controller, and the player can be handed to the manager only after Build has
    // made it. The single frame at the end lets the start steps write the counters.
    explicit MagicRig(int level, int character = 0) {
        fire = &MagicButton("FireBall");
        energy = &MagicButton("EnergyBall");
        video = &w.CreateObject("VideoPanel");
        video->SetActive(false);
        gameBtns = &w.CreateObject("GameButtons");
        for (int i = 0; i < 2; ++i) {
            counters[i] = &w.CreateObject("Left" + std::to_string(i));
            counters[i]->AddComponent<Text>();
        }
        q = &w.CreateObject("QuestManager").AddComponent<QuestManager>();
        Wire(q->FireBallAttackBtn, fire);
        Wire(q->EnergyBallAttackBtn, energy);
        q->AtkWatchVideoPnl = video;
        q->GameBtns = gameBtns;
        q->AttacksLeft.resize(2);
        Wire(q->AttacksLeft[0], counters[0]);
        Wire(q->AttacksLeft[1], counters[1]);
        q->PlayerLevel = level;
        q->C_Player = character;
        // The base Build has already set up skill 0, so only the second button's skill is added
        // here.
        Build([](AttackTriggerC& a) {
            a.skill[1].skillPrefab = SkillShot();
            a.skill[1].skillAnimation = "cast";
        });
        q->Player = {Ref<GameObject>(player)};
        Frame();  // start: the counters are written
    }

    // The default of -99 is no possible count, so it tells a key that was never written from one
    // that holds 0.
    int Saved(int id) { return SavedSettings::GetInt(w, "AttackCount" + std::to_string(id), -99); }
    std::string Counter(int id) { return counters[id]->GetComponent<Text>()->text; }
    GameObject& Notice(GameObject* b) { return b->transform().GetChild(0)->gameObject(); }
    float Fill(GameObject* b) { return b->GetComponent<Image>()->fillAmount; }
    bool Accepting(GameObject* b) { return b->GetComponent<Button>()->interactable; }
};

TEST(MagicAttackButtons, ANewPlayerStartsWithTwoOfEach) {
    MagicRig t(1);
    EXPECT_EQ(t.Counter(0), "2");
    EXPECT_EQ(t.Counter(1), "2");
}

// The first press shows the notice and the second comes 1 s later. The notice must be gone 0.55 s
// after that, 1.55 s after the first press, so the second press may not restart the wait. The
// refused press also writes no count and makes no shot.
TEST(MagicAttackButtons, FireBallBelowLevelTenOnlyFlashesItsNotice) {
    MagicRig t(9);
    t.attack->MagicAttack(0);
    EXPECT_TRUE(t.Notice(t.fire).activeSelf());
    EXPECT_EQ(t.Saved(0), -99);
    EXPECT_EQ(t.Counter(0), "2");
    EXPECT_FALSE(t.attack->isCasting);
    t.Run(1.0);
    t.attack->MagicAttack(0);  // while shown: nothing more, the first hide still stands
    t.Run(0.55);
    EXPECT_FALSE(t.Notice(t.fire).activeSelf());
    EXPECT_EQ(t.Notice(t.fire).GetComponent<Text>()->text, "Unlocks at Level 10");
    EXPECT_EQ(t.Count("RigSkillShot(Clone)"), 0);
}

TEST(MagicAttackButtons, EnergyBallOpensAtTwentyFiveAndTheSecondCharacterHasNoPower) {
    // Each row builds its own rig, so no count or notice carries over. Levels 24 and 25 sit on
    // both sides of the second button's limit, character 1 is refused even at level 30, and id 2,
    // which has no button of its own, is expected to show the second button's notice. An accepted
    // press saves 1, one less than the starting 2.
    struct Case {
        int level, character, id;
        bool opens;
    } cases[] = {{24, 0, 1, false}, {25, 0, 1, true},  {10, 0, 0, true},
                 {30, 1, 0, false}, {30, 1, 1, false}, {30, 0, 2, false}};
    for (const Case& c : cases) {
        MagicRig t(c.level, c.character);
        t.attack->MagicAttack(c.id);
        GameObject* button = c.id == 0 ? t.fire : t.energy;
        EXPECT_EQ(t.Notice(button).activeSelf(), !c.opens) << c.level << "/" << c.character << "/" << c.id;
        EXPECT_EQ(t.Saved(c.id), c.opens ? 1 : -99);
    }
}

TEST(MagicAttackButtons, AUseSavesOneLessCastsAndRefillsTheButtonInFortyOneSteps) {
    MagicRig t(10);
    t.attack->MagicAttack(0);
    EXPECT_EQ(t.Saved(0), 1);
    EXPECT_EQ(t.Counter(0), "1");
    EXPECT_TRUE(t.attack->isCasting);
    EXPECT_FALSE(t.Accepting(t.fire));
    EXPECT_FLOAT_EQ(t.Fill(t.fire), 0);
    t.Run(0.6);
    EXPECT_EQ(t.Count("RigSkillShot(Clone)"), 1);
    // With the 0.6 s already run this reaches 3.95 s, where the button must still refuse. The next
    // 0.2 s ends at 4.15 s, so the refill has to finish between those two moments.
    t.Run(4.0 - 0.6 - 0.05);
    EXPECT_FALSE(t.Accepting(t.fire));
    t.Run(0.2);
    EXPECT_TRUE(t.Accepting(t.fire));
    EXPECT_FLOAT_EQ(t.Fill(t.fire), 1);
}

TEST(MagicAttackButtons, EnergyBallCoolsDownForAboutTenSeconds) {
    MagicRig t(25);
    t.attack->MagicAttack(1);
    // The cooldown has to end between 9.9 s and 10.2 s after the press.
    t.Run(9.9);
    EXPECT_FALSE(t.Accepting(t.energy));
    t.Run(0.3);
    EXPECT_TRUE(t.Accepting(t.energy));
}

TEST(MagicAttackButtons, AnEmptyCounterOffersTheVideoAndAFinishedVideoAddsThree) {
    MagicRig t(30);
    // The zero is written after the rig's start frame, when the counter already shows 2, so the
    // press has to go by the saved value and not by the text.
    t.services->settings().SetInt("AttackCount1", 0);
    t.attack->MagicAttack(1);
    EXPECT_TRUE(t.video->activeSelf());
    EXPECT_FALSE(t.gameBtns->activeSelf());
    EXPECT_EQ(t.player->tag(), "Untagged");
    EXPECT_EQ(t.attack->currentAttackId, 1);
    t.Run(1);
    EXPECT_EQ(t.Count("RigSkillShot(Clone)"), 0);

    // Stands for the finished video. The reward has to go to the attack kept in currentAttackId,
    // here 1, and raises its saved count from 0 to 3.
    t.attack->watchVideoReward();
    EXPECT_EQ(t.Saved(1), 3);
    EXPECT_EQ(t.Counter(1), "3");
    EXPECT_FALSE(t.video->activeSelf());
    EXPECT_TRUE(t.gameBtns->activeSelf());
    EXPECT_EQ(t.player->tag(), "Player");
}

TEST(MagicAttackButtons, TheQuestControllersButtonsAndAFinishedKindThreeVideoReachTheController) {
    MagicRig t(12);
    t.services->settings().SetInt("AttackCount0", 0);
    t.q->MagicAttack(0);
    EXPECT_TRUE(t.video->activeSelf());
    EXPECT_EQ(t.attack->currentAttackId, 0);
    // The kind is set by hand because no video is really played. With 3, videoWatched must pass
    // the reward on to the attack controller; the next press then takes the count from 3 to 2 and
    // casts.
    t.q->ad = 3;
    t.q->videoWatched();
    EXPECT_EQ(t.Saved(0), 3);
    EXPECT_EQ(t.Counter(0), "3");
    EXPECT_FALSE(t.video->activeSelf());
    t.q->MagicAttack(0);
    EXPECT_EQ(t.Saved(0), 2);
    EXPECT_TRUE(t.attack->isCasting);
}

TEST(MagicAttackButtons, TooLittleManaKeepsTheChargeAndTheButton) {
    MagicRig t(10);
    // Three mana is too little for the cast. The press must stop before anything is spent: no
    // count is saved, the button stays ready and the mana stays at 3.
    t.status->mana = 3;
    t.attack->MagicAttack(0);
    EXPECT_EQ(t.Saved(0), -99);
    EXPECT_TRUE(t.Accepting(t.fire));
    EXPECT_FALSE(t.attack->isCasting);
    EXPECT_FLOAT_EQ(t.status->mana, 3);
}

}  // namespace
}  // namespace aq::combattest
