/*
 * Checks the ways a companion joins the player: clan and pet called by button, a follower trailing
 * its master, a pet summoned by a projectile, and walking bodies that must not push into the
 * master. The button tests go through QuestManager in a QuestRig level; the others build a bare
 * World with just the objects they need. Distances are easy to read because the master stands at
 * the origin.
 */
#include <gtest/gtest.h>

#include "combat/AttackTriggerC.h"
#include "kit/BulletDamage.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "quest/QuestRig.h"
#include "survival/AIfriendC.h"
#include "survival/FollowPlayer.h"
#include "survival/SpawnPetC.h"

namespace aq {
namespace {

using testing::QuestRig;

// A level at a chosen quest with two hidden clan members, a hidden pet and both buttons.
struct Calls : ::testing::Test {
    QuestRig r;
    Button* petBtn = nullptr;
    GameObject* pet = nullptr;
    std::vector<GameObject*> clan;

    void Play(int quest, int character) {
        // Twenty-five equal rows give even quest 19 a row of its own, and leave the quest number
        // and the character as the only differences between cases.
        r.Play(std::vector<QuestRig::Row>(25, {1, 0, 0, 9}), quest, 1);
        petBtn = &r.Btn("PetBtn");
        r.q->PetBtn = petBtn;
        for (const char* name : {"Clan1", "Clan2"}) {
            GameObject& m = r.Panel(name, false);
            m.AddComponent<AIfriendC>().master = &r.player->transform();
            r.q->companions.emplace_back(m);
            clan.push_back(&m);
        }
        pet = &r.Panel("Pet", false);
        pet->AddComponent<AIfriendC>().master = &r.player->transform();
        r.q->Pet = pet;
        r.q->C_Player = character;
    }
    // Reads the button's first child. A missing or hidden child gives an empty string, so "" means
    // that no notice is showing.
    std::string Notice(const Ref<Button>& b) {
        GameObject* n = Widgets::FirstChild(b);
        return n && n->activeSelf() ? r.TextOf(n) : "";
    }
};

// A companion that comes goes with an empty notice, and a refused one with the text that says why.
struct CallCase {
    int quest;
    int character;
    bool clanComes;
    const char* clanNotice;
    bool petComes;
    const char* petNotice;
};
class CallAnswers : public Calls, public ::testing::WithParamInterface<CallCase> {};

TEST_P(CallAnswers, TheButtonsAnswerByQuestAndCharacter) {
    const CallCase c = GetParam();
    Play(c.quest, c.character);
    r.q->CallyourClan();
    r.q->CallyourPet();
    for (GameObject* m : clan)
        EXPECT_EQ(m->activeSelf(), c.clanComes);
    EXPECT_EQ(pet->activeSelf(), c.petComes);
    EXPECT_EQ(Notice(r.q->ClanBtn), c.clanNotice);
    EXPECT_EQ(Notice(r.q->PetBtn), c.petNotice);
    // A call that came is spent for the scene; a refused one can be tried again.
    EXPECT_EQ(Widgets::Interactable(r.q->ClanBtn), !c.clanComes);
    EXPECT_EQ(Widgets::Interactable(r.q->PetBtn), !c.petComes);
    r.Step(1.6);
    EXPECT_EQ(Notice(r.q->ClanBtn), "") << "a notice goes after 1.5 s";
    EXPECT_EQ(Notice(r.q->PetBtn), "");
}

// Rows 10 and 11 bracket the quest that opens the clan, 18 and 19 the one that opens the pet. The
// notices speak of levels, which are not these quest numbers. Character 1 is refused both at quest
// 19 too, with a text of its own only for the clan.
INSTANTIATE_TEST_SUITE_P(
    Rows, CallAnswers,
    ::testing::Values(CallCase{10, 0, false, "Unlocks at Level 17", false, "Unlocks at Level 35"},
                      CallCase{11, 0, true, "", false, "Unlocks at Level 35"},
                      CallCase{18, 0, true, "", false, "Unlocks at Level 35"},
                      CallCase{19, 0, true, "", true, ""},
                      CallCase{19, 1, false, "You can't Call the Clan.", false, "Unlocks at Level 35"},
                      CallCase{4, 1, false, "You can't Call the Clan.", false, "Unlocks at Level 35"}));

TEST_F(Calls, ANoticeAlreadyUpIsNotRestarted) {
    Play(5, 0);
    r.q->CallyourClan();
    r.Step(1);
    r.q->CallyourClan();
    // 1 + 0.6 = 1.6 s after the first call, the notice's 1.5 s are over; had the second call
    // restarted it, it would stay until 2.5 s.
    r.Step(0.6);
    EXPECT_EQ(Notice(r.q->ClanBtn), "");
}

TEST_F(Calls, HoldingPlayHidesAndFreezesTheCalledAlliesAndReleasingBringsThemBack) {
    Play(19, 0);
    r.q->CallyourClan();
    r.q->CallyourPet();
    // false holds play and true releases it. The calls come first, since it is allies already out
    // that must return.
    r.q->TagPlayer(false);
    EXPECT_FALSE(clan[0]->activeSelf());
    EXPECT_FALSE(pet->activeSelf());
    EXPECT_TRUE(pet->GetComponent<AIfriendC>()->freeze);
    r.q->TagPlayer(true);
    EXPECT_TRUE(clan[1]->activeSelf());
    EXPECT_TRUE(pet->activeSelf());
    EXPECT_FALSE(pet->GetComponent<AIfriendC>()->freeze);
}

// ---- the kid's follower --------------------------------------------------------------------

struct Follow : ::testing::Test {
    World w;
    GameObject* master = nullptr;
    GameObject* kid = nullptr;
    FollowPlayer* f = nullptr;
    Follow() {
        w.BeginBuild();
        master = &w.CreateObject("Player");
        kid = &w.CreateObject("Kid");
        f = &kid->AddComponent<FollowPlayer>();
        f->master = &master->transform();
        w.EndBuild();
        // Lets the kid start while it stands at its master's place, so each test begins from idle.
        w.Step(1.0f / 60);
    }
    // The kid `d` behind the master along z, facing it.
    void Behind(float d) {
        // Takes the master to be at the origin, where the fixture leaves it.
        kid->transform().setPosition({0, 0, -d});
        kid->transform().LookAt(Vec3(0, 0, 0));
    }
};

TEST_F(Follow, StartsAtItsMasterTaggedAsTheFriend) {
    EXPECT_EQ(kid->tag(), "Friend");
    EXPECT_EQ(f->followState, FollowPlayer::AIStatef::Idle);
    EXPECT_FLOAT_EQ(f->speed, 3);
}

struct PaceCase {
    float behind;
    FollowPlayer::AIStatef state;  // after one frame from idle and one more
    float speed;
};
class FollowPace : public Follow, public ::testing::WithParamInterface<PaceCase> {};

TEST_P(FollowPace, StartsAtTwoAwayAndRunsFromTwentyFiveOn) {
    const PaceCase c = GetParam();
    Behind(c.behind);
    w.Step(1.0f / 60);  // idle: starts following or not
    w.Step(1.0f / 60);  // following: chooses its pace
    EXPECT_EQ(f->followState, c.state);
    EXPECT_FLOAT_EQ(f->speed, c.speed);
}

// Both limits are inclusive: 1.99 stays idle and 2 follows, 24.9 walks at 3 and 25 runs at 7. The
// idle frame must not move the kid, or a step of 3 / 60 = 0.05 would bring 25 down to 24.95 and a
// walk.
INSTANTIATE_TEST_SUITE_P(Distances, FollowPace,
                         ::testing::Values(PaceCase{1.99f, FollowPlayer::AIStatef::Idle, 3},
                                           PaceCase{2, FollowPlayer::AIStatef::FollowMaster, 3},
                                           PaceCase{24.9f, FollowPlayer::AIStatef::FollowMaster, 3},
                                           PaceCase{25, FollowPlayer::AIStatef::FollowMaster, 7},
                                           PaceCase{40, FollowPlayer::AIStatef::FollowMaster, 7}));

TEST_F(Follow, RunsWhileFarThenWalksAndStopsWithinItsDistance) {
    Behind(30);
    w.Step(1.0f / 60);
    for (int i = 0; i < 30; ++i)
        w.Step(1.0f / 60);
    EXPECT_FLOAT_EQ(f->speed, 7);
    // The first frame only leaves idle; the next 30 run for half a second, 7 * 0.5 = 3.5 units.
    EXPECT_NEAR(kid->transform().position().z, -30 + 3.5f, 0.2f);
    // About 26.5 units remain: 1.5 at a run and some 24 at a walk take a little over 8 s, within
    // the 10 s of 600 steps.
    for (int i = 0; i < 600 && f->followState == FollowPlayer::AIStatef::FollowMaster; ++i)
        w.Step(1.0f / 60);
    EXPECT_FLOAT_EQ(f->speed, 3);
    EXPECT_EQ(f->followState, FollowPlayer::AIStatef::Idle);
    EXPECT_LE(glm::length(kid->transform().position()), 1.0f);
    EXPECT_TRUE(w.log.Contains("run"));
    EXPECT_TRUE(w.log.Contains("walk"));
}

TEST_F(Follow, AFollowerExactlyAtItsDistanceStops) {
    // Puts the kid into FollowMaster first. From idle, a distance of 1 would prove nothing,
    // because following starts only at 2; the gap between 1 and 2 keeps it from flickering between
    // the states.
    Behind(5);
    w.Step(1.0f / 60);
    Behind(1);
    w.Step(1.0f / 60);
    EXPECT_EQ(f->followState, FollowPlayer::AIStatef::Idle);
}

TEST_F(Follow, FrozenOrWithoutAMasterItStaysPut) {
    // Far enough that a free kid would set off, so staying at -10 shows the hold. The two causes
    // are tried one at a time, with freeze cleared before the master is taken away.
    Behind(10);
    f->freeze = true;
    for (int i = 0; i < 30; ++i)
        w.Step(1.0f / 60);
    EXPECT_FLOAT_EQ(kid->transform().position().z, -10);
    f->freeze = false;
    f->master.reset();
    for (int i = 0; i < 30; ++i)
        w.Step(1.0f / 60);
    EXPECT_FLOAT_EQ(kid->transform().position().z, -10);
    EXPECT_EQ(f->GetMasterPosition(), Vec3(0, 0, 0));
}

// ---- the summoned pet ----------------------------------------------------------------------

TEST(SummonedPet, ASummonReplacesTheShootersPetAndEndsItsProjectile) {
    World w;
    const Prefab* pet = Prefab::Register("TestSummonedPet", [](GameObject& root) {
        // The pet needs a StatusC because a replaced pet dies instead of simply vanishing.
        root.AddComponent<StatusC>().maxHealth = 10;
        root.GetComponent<StatusC>()->health = 10;
        root.AddComponent<AIfriendC>();
    });
    const Prefab* shot = Prefab::Register("TestSummonShot", [pet](GameObject& root) {
        root.AddComponent<BulletDamage>();
        root.AddComponent<SpawnPetC>().petPrefab = pet;
    });
    w.BeginBuild();
    GameObject& shooter = w.CreateObject("Player");
    shooter.setTag("Player");
    auto& attack = shooter.AddComponent<AttackTriggerC>();
    w.EndBuild();
    auto cast = [&](Vec3 at) {
        GameObject& p = w.Instantiate(*shot, at, Quat(1, 0, 0, 0));
        // Must come before the step: the shooter given here is the one whose AttackTriggerC
        // receives the pet and whose transform becomes its master.
        p.GetComponent<BulletDamage>()->Setting(1, 1, "Player", &shooter);
        // A Ref turns false once its object is destroyed, which the plain reference could not
        // tell.
        Ref<GameObject> projectile(p);
        w.Step(1.0f / 60);
        EXPECT_FALSE(projectile);
    };
    cast({2, 0, 0});
    ASSERT_TRUE(attack.pet);
    // Copied before the second cast, which overwrites attack.pet.
    Ref<GameObject> first = attack.pet;
    EXPECT_EQ(first->GetComponent<AIfriendC>()->master.get(), &shooter.transform());
    cast({4, 0, 0});
    EXPECT_NE(attack.pet.get(), first.get());
    // The old pet's object is still there one step after its death; only its AI has been switched
    // off.
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->GetComponent<AIfriendC>()->enabled()) << "the first pet died";
}

}  // namespace
}  // namespace aq

namespace aq {
namespace {

// Two walking bodies: the newcomer arrives beside its master, never inside it, and the master
// is not shoved away afterwards.
TEST(Joining, AWalkingFollowerOrAllyStopsBesideItsMaster) {
    // The same scene for both components, each in a fresh world, so a failure points to the one
    // named in the message.
    for (bool ally : {false, true}) {
        World w;
        w.BeginBuild();
        GameObject& floor = w.CreateObject("Floor");
        // The box is 1 high and centred at -0.5, which puts its top at y = 0, the height at which
        // both bodies are placed.
        floor.transform().setPosition({0, -0.5f, 0});
        floor.AddComponent<BoxCollider>().size = {100, 1, 100};
        GameObject& master = w.CreateObject("Player");
        master.setTag("Player");
        master.AddComponent<CharacterController>().center = {0, 1, 0};
        GameObject& other = w.CreateObject("Joiner");
        other.transform().setPosition({0, 0, -8});
        other.AddComponent<CharacterController>().center = {0, 1, 0};
        if (ally)
            other.AddComponent<AIfriendC>().master = &master.transform();
        else
            other.AddComponent<FollowPlayer>().master = &master.transform();
        w.EndBuild();
        for (int i = 0; i < 60; ++i)
            w.Step(1.0f / 60);
        const Vec3 gap = other.transform().position() - master.transform().position();
        // Height is left out, so a small rise or drop on the floor cannot pass for distance
        // between the bodies.
        EXPECT_GE(glm::length(Vec3(gap.x, 0, gap.z)), 1.0f) << (ally ? "ally" : "follower");
        EXPECT_LT(glm::length(master.transform().position()), 0.05f) << "the master stays where it was";
    }
}

}  // namespace
}  // namespace aq
