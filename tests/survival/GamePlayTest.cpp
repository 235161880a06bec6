#include <gtest/gtest.h>

#include "content/EnemyTemplates.h"
#include "platform/physics/BoxCollider.h"
#include "quest/QuestRig.h"

namespace aq {
namespace {

using testing::QuestRig;

struct Survival : ::testing::Test {
    QuestRig r;
    GamePlay* gp = nullptr;
    GameObject* eat = nullptr;
    GameObject* drink = nullptr;
    void Play(int quest) {
        r.Play(std::vector<QuestRig::Row>(25, {1, 0, 0, 9}), quest, 1);
        gp = r.player->GetComponent<GamePlay>();
        eat = &r.Panel("EatBtn", false);
        drink = &r.Panel("DrinkBtn", false);
        gp->EatBtn = eat;
        gp->DrinkBtn = drink;
    }
    BoxCollider& Volume(const std::string& name, const char* tag, GameObject* parent = nullptr) {
        GameObject& o = r.Panel(name, true, parent);
        o.setTag(tag);
        auto& box = o.AddComponent<BoxCollider>();
        box.isTrigger = true;
        return box;
    }
};

struct PointCase {
    int quest;
    const char* name;
    bool counts;
};
class CheckPoints : public Survival, public ::testing::WithParamInterface<PointCase> {};

TEST_P(CheckPoints, CountOnlyWhatTheRowAsksForAndAreRemovedEitherWay) {
    const PointCase c = GetParam();
    Play(c.quest);
    BoxCollider& box = Volume(c.name, "CheckPoint");
    gp->OnTriggerEnter(box);
    gp->OnTriggerEnter(box);  // a second collider of the character in the same step
    EXPECT_EQ(r.q->checkPoints, c.counts ? 1 : 0);
    EXPECT_FALSE(box.enabled());
    EXPECT_FALSE(box.gameObject().activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Rows, CheckPoints,
                         ::testing::Values(PointCase{0, "PawMark1", true}, PointCase{6, "Butterfly2", true},
                                           PointCase{6, "Flower5", false}, PointCase{12, "Ball1", true},
                                           PointCase{12, "Butterfly1", false},
                                           PointCase{21, "TrappedCub1", false}, PointCase{2, "Mate1", true}));

TEST_F(Survival, ARescuedCubCountsAndItsMarkerGoes) {
    Play(21);
    GameObject& cub = r.Panel("Cub", true);
    BoxCollider& box = Volume("TrappedCub1", "CheckPoint", &cub);
    Ref<GameObject> point(box.gameObject());
    gp->OnTriggerEnter(box);
    EXPECT_EQ(r.q->checkPoints, 1);
    r.Step(0.05);
    EXPECT_FALSE(point);
}

TEST_F(Survival, TheEatAndDrinkOffersExcludeEachOther) {
    Play(0);
    BoxCollider& body = Volume("DeadBody(Clone)", "DeathBody");
    BoxCollider& water = Volume("Pond", "Water");
    gp->OnTriggerEnter(body);
    EXPECT_TRUE(eat->activeSelf());
    EXPECT_EQ(gp->Eatable.get(), &body.gameObject());
    gp->OnTriggerEnter(water);
    EXPECT_FALSE(drink->activeSelf());
    gp->OnTriggerExit(body);
    EXPECT_FALSE(eat->activeSelf());
    EXPECT_FALSE(gp->Eatable);
    gp->OnTriggerEnter(water);
    EXPECT_TRUE(drink->activeSelf());
    gp->OnTriggerEnter(body);
    EXPECT_FALSE(eat->activeSelf());
    gp->OnTriggerExit(water);
    EXPECT_FALSE(drink->activeSelf());
}

TEST_F(Survival, InTheHareQuestAHaresBodyIsFoundNotEaten) {
    Play(3);
    r.q->Quest[3].Quest->SetActive(true);
    BoxCollider& body = Volume("HareBody(Clone)", "DeathBody");
    Ref<GameObject> ref(body.gameObject());
    gp->OnTriggerEnter(body);
    EXPECT_EQ(r.q->checkPoints, 1);
    EXPECT_FALSE(eat->activeSelf());
    EXPECT_EQ(body.gameObject().tag(), "Untagged");
    r.Step(5.1);
    EXPECT_FALSE(ref);
}

TEST_F(Survival, AMealHealsFeedsAndGivesExperience) {
    Play(0);
    BoxCollider& body = Volume("DeadBody(Clone)", "DeathBody");
    gp->mainModel = r.player;
    gp->OnTriggerEnter(body);
    r.status->health = 10;
    r.needs->CurrentEatStatus = -5;
    gp->StartEating(false);
    EXPECT_EQ(r.player->tag(), "Untagged");
    r.Step(5.1);
    EXPECT_EQ(r.player->tag(), "Player");
    EXPECT_EQ(r.status->health, 25);
    // -5, drained for the 5 s of the meal (0.12 a second), then 10 more.
    EXPECT_NEAR(r.needs->CurrentEatStatus, -5 - 0.6f + 10, 0.05f);
    EXPECT_GE(r.status->exp, 25);
    EXPECT_FALSE(eat->activeSelf());
}

class HuntedBodies : public Survival, public ::testing::WithParamInterface<std::string_view> {};

TEST_P(HuntedBodies, AreMealsThatCanBeEaten) {
    const std::string_view name = GetParam();
    Play(0);
    gp->mainModel = r.player;
    GameObject& animal = r.w.Instantiate(*EnemyTemplates::Get(name), Vec3(30, 0, 30), Quat(1, 0, 0, 0));
    animal.GetComponent<StatusC>()->Death();
    r.Step(0.05);
    GameObject* body = r.w.FindWithTag("DeathBody");
    ASSERT_NE(body, nullptr);
    gp->OnTriggerEnter(*body->GetComponent<BoxCollider>());
    gp->StartEating(false);
    EXPECT_EQ(r.player->tag(), "Untagged") << "the meal did not start";
    r.Step(5.1);
    EXPECT_EQ(r.player->tag(), "Player");
}

INSTANTIATE_TEST_SUITE_P(EveryAnimal, HuntedBodies, ::testing::ValuesIn(EnemyTemplates::kNames));

TEST_F(Survival, PressingEatWithNothingOfferedChangesNothing) {
    Play(0);
    gp->StartEating(false);
    EXPECT_EQ(r.player->tag(), "Player");
    EXPECT_TRUE(Widgets::Shown(r.q->GameBtns));
}

}  // namespace
}  // namespace aq
