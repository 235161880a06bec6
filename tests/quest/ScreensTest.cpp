/*
 * Tests the screens around a quest: reviving, rewarded videos, pausing, the care screen and the
 * cub's notices. Each test starts play through the rig, adds the button or panel it needs, calls
 * the controller as a button would, and checks the panels together with the coins or stats behind
 * them. Videos are finished by hand, so a test decides what happens between the request and the
 * reward.
 */
#include <gtest/gtest.h>

#include "quest/QuestRig.h"

namespace aq {
namespace {

using testing::QuestRig;

struct ReviveCase {
    bool useCash;
    int balance;
    bool revives;
    // Coins restore 0.7 of the maximum and the other way 0.4. From 75 health that is 52.5, cut to
    // 52, or 30; from 50 mana it is 35 or 20.
    int health;  // from maximum 75
    int mana;    // from maximum 50
    // The price is 1000 coins: 1500 leaves 500 and exactly 1000 leaves 0, while 999 is too little
    // and stays untouched.
    int balanceAfter;
    const char* notice;  // on the coins button, "" for none
};
class Revive : public ::testing::TestWithParam<ReviveCase> {};

TEST_P(Revive, HealsByTheFractionOfTheMaximaAndPaysOnlyWhatItCan) {
    const ReviveCase c = GetParam();
    QuestRig r;
    r.Play({{1, 3}}, 0, 1);
    r.services->wallet().Add("coins", c.balance);
    r.q->ReviveCashBtn = &r.Btn("ReviveCoinsButton");
    // Mana is emptied first, so what is there afterwards can only come from the revival.
    r.status->mana = 0;
    r.status->OnDamage(9999, 0);
    ASSERT_TRUE(Widgets::Shown(r.q->RevivePanel));
    // The need is set very low so that the rise to 30 on a revival can be seen.
    r.needs->CurrentEatStatus = 3;
    r.q->RevivePlayer(c.useCash);
    EXPECT_EQ(r.coins(), c.balanceAfter);
    EXPECT_EQ(Widgets::Shown(r.q->RevivePanel), !c.revives);
    EXPECT_EQ(r.status->dead, !c.revives);
    EXPECT_EQ(r.status->health, c.health);
    EXPECT_FLOAT_EQ(r.status->mana, static_cast<float>(c.mana));
    GameObject* notice = Widgets::FirstChild(r.q->ReviveCashBtn);
    EXPECT_EQ(notice->activeSelf(), *c.notice != 0);
    if (*c.notice) {
        EXPECT_EQ(Widgets::GetText(notice), c.notice);
        // The notice has to hide by itself within this time, while the revive panel remains open.
        r.Step(2.6);
        EXPECT_FALSE(notice->activeSelf());
        EXPECT_TRUE(Widgets::Shown(r.q->RevivePanel)) << "the offer stays";
    }
    if (c.revives) {
        EXPECT_EQ(r.player->tag(), "Player");
        EXPECT_FLOAT_EQ(r.needs->CurrentEatStatus, 30);
        EXPECT_TRUE(Widgets::Shown(r.q->GameBtns));
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, Revive,
                         ::testing::Values(ReviveCase{true, 1000, true, 52, 35, 0, ""},
                                           ReviveCase{true, 999, false, 0, 0, 999,
                                                      "Not enough coins: 999 of 1000"},
                                           ReviveCase{true, 1500, true, 52, 35, 500, ""},
                                           ReviveCase{false, 0, true, 30, 20, 0, ""}));

TEST(Screens, AWatchedVideoGrantsTheRewardLastAskedFor) {
    QuestRig r;
    r.Play({{1, 3}}, 0, 1);
    r.status->OnDamage(9999, 0);
    // In this mode the video stays open until Complete is called, so the state before the reward
    // can be checked.
    r.services->ads().SetOutcome(AdOutcome::Manual);
    // The argument picks the reward: 1 revives the player and 2, used in the next test, pays the
    // score again.
    r.q->WatchVideoForReviveAndReward(1);
    EXPECT_TRUE(r.q->reward);
    ASSERT_TRUE(r.services->ads().Complete());
    EXPECT_FALSE(r.status->dead);
    EXPECT_EQ(r.status->health, 30);
    EXPECT_FALSE(r.q->reward);
    // The kind of reward is still stored; it is the cleared reward flag that ends the request.
    EXPECT_EQ(r.q->ad, 1);
}

TEST(Screens, AnotherPartsVideoGrantsNothingAskedForEarlier) {
    QuestRig r;
    r.Play({{1, 3}}, 0, 1);
    r.q->currentScore = 200;
    r.services->ads().SetOutcome(AdOutcome::Manual);
    r.q->WatchVideoForReviveAndReward(2);
    ASSERT_TRUE(r.services->ads().Complete());
    // No quest was completed, so the wallet holds only the 200 from the video while the score
    // doubles to 400.
    EXPECT_EQ(r.coins(), 200);
    // The super attack's video, say: the doubled score is not paid again.
    r.services->ads().ShowRewardedVideo(AdService::kRewardedPlacement);
    ASSERT_TRUE(r.services->ads().Complete());
    EXPECT_EQ(r.coins(), 200);
    EXPECT_EQ(r.q->currentScore, 400);
}

TEST(Screens, AVideoFinishedWhileTheControllerIsDisabledGrantsNothing) {
    QuestRig r;
    r.Play({{1, 3}}, 0, 1);
    r.status->OnDamage(9999, 0);
    r.services->ads().SetOutcome(AdOutcome::Manual);
    r.q->WatchVideoForReviveAndReward(1);
    r.q->setEnabled(false);
    ASSERT_TRUE(r.services->ads().Complete());
    EXPECT_TRUE(r.status->dead);
    r.q->setEnabled(true);
    // The earlier request is still open, so the first video finished after enabling grants the
    // revival.
    r.services->ads().ShowRewardedVideo(3);
    ASSERT_TRUE(r.services->ads().Complete());
    EXPECT_FALSE(r.status->dead);
}

TEST(Screens, DoubleRewardPaysTheScoreOnceMore) {
    QuestRig r;
    r.Play({{1, 3}}, 0, 1);
    r.q->currentScore = 250;
    r.services->wallet().Add("coins", 250);  // what the completion paid
    r.q->DoubleReward();
    EXPECT_EQ(r.coins(), 500);
    EXPECT_EQ(r.q->currentScore, 500);
}

TEST(Screens, PauseStopsTimeAndResumeRestartsIt) {
    QuestRig r;
    r.Play({{1, 3}}, 0, 1);
    r.q->Pause();
    EXPECT_EQ(r.w.time.timeScale, 0);
    EXPECT_TRUE(Widgets::Shown(r.q->pausePanel));
    EXPECT_FALSE(Widgets::Shown(r.q->GameBtns));
    // The hunger value is compared across 120 frames to show that the needs stand still during a
    // pause.
    const float eat = r.needs->CurrentEatStatus;
    r.Step(2);
    EXPECT_FLOAT_EQ(r.needs->CurrentEatStatus, eat);
    r.q->Resume();
    EXPECT_EQ(r.w.time.timeScale, 1);
    EXPECT_FALSE(Widgets::Shown(r.q->pausePanel));
    EXPECT_TRUE(Widgets::Shown(r.q->GameBtns));
}

struct CareCase {
    // Of the quests tried, only 5 and 15 open the care screen. Quests 4 and 14, just before them,
    // name a level, and 16 gives a different answer.
    int quest;
    bool opens;
    const char* message;
};
class Care : public ::testing::TestWithParam<CareCase> {};

TEST_P(Care, OpensOnlyInTheKidQuests) {
    const CareCase c = GetParam();
    QuestRig r;
    // Twenty rows keep the highest index tested, 16, well inside the table.
    r.Play(std::vector<QuestRig::Row>(20, {1, 3}), c.quest, 1);
    GameObject& careSystem = r.Panel("CareSystem", false);
    r.q->CareSystem = &careSystem;
    r.q->OpenCloseCare(true);
    EXPECT_EQ(careSystem.activeSelf(), c.opens);
    GameObject* msg = Widgets::FirstChild(r.q->CareBtn);
    ASSERT_NE(msg, nullptr);
    EXPECT_EQ(msg->activeSelf(), !c.opens);
    if (!c.opens) {
        EXPECT_EQ(r.TextOf(msg), c.message);
        r.Step(1.6);
        EXPECT_FALSE(msg->activeSelf());
    }
    // Closing must also work in the cases where the screen never opened, and it leaves the player
    // visible.
    r.q->OpenCloseCare(false);
    EXPECT_FALSE(careSystem.activeSelf());
    EXPECT_TRUE(r.player->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Quests, Care,
                         ::testing::Values(CareCase{4, false, "Unlocks at Level 12"}, CareCase{5, true, ""},
                                           CareCase{14, false, "Unlocks at Level 25"}, CareCase{15, true, ""},
                                           CareCase{16, false, "I'm Not Hungry"}));

TEST(Screens, TheCubsButtonsAnswerWithANoticeShownOnce) {
    QuestRig r;
    r.Play({{1, 3}}, 0, 1);
    GameObject& notice = *Widgets::FirstChild(r.q->ClanBtn);
    // Index 1 is the cub in the rig's list of characters.
    r.q->C_Player = 1;
    r.q->CallyourClan();
    EXPECT_TRUE(notice.activeSelf());
    r.Step(1);
    // The notice hides 1.6 s after the first call. Had this call restarted it, only 0.6 s would
    // have passed and it would still be showing.
    r.q->CallyourClan();  // already up: not restarted
    r.Step(0.6);
    EXPECT_FALSE(notice.activeSelf());
}

}  // namespace
}  // namespace aq
