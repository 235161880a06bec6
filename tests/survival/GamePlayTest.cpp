/*
 * Drives meals, drinks and check points by calling OnTriggerEnter and OnTriggerExit by hand on
 * trigger boxes, then reading the buttons, counters and tags that result. Play has to come first
 * in a test, since it starts the quest and fills the fixture pointers that later calls use. What a
 * callback changes at once is read straight after it, while meals, drinks and delayed removals are
 * read after r.Step has moved time on. The parameterised suites share the same fixture and run one
 * scenario over several rows.
 */
#include <gtest/gtest.h>

#include "content/EnemyTemplates.h"
#include "platform/anim/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "quest/QuestRig.h"

namespace aq {
namespace {

using testing::QuestRig;

// The object pointers stay null until Play has run, so a test calls it before it touches gp or a
// button.
struct Survival : ::testing::Test {
    QuestRig r;
    GamePlay* gp = nullptr;
    GameObject* eat = nullptr;
    GameObject* drink = nullptr;
    GameObject* actions = nullptr;
    void Play(int quest) {
        // The 25 rows make quest indexes 0 to 24 valid. Each row asks for 9 check points, so the
        // single point a test scores stays well short of the target.
        r.Play(std::vector<QuestRig::Row>(25, {1, 0, 0, 9}), quest, 1);
        gp = r.player->GetComponent<GamePlay>();
        // Both offer buttons begin hidden, so one that is active later was switched on by gp.
        eat = &r.Panel("EatBtn", false);
        drink = &r.Panel("DrinkBtn", false);
        gp->EatBtn = eat;
        gp->DrinkBtn = drink;
        actions = &r.Panel("ActionBtns", true);
        gp->ActionBtns = actions;
    }
    // The tag decides how gp treats the box, and for check points and the hare the object's name
    // matters as well. The reference points into the world, so it must not be used once the object
    // is destroyed.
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

// Entering twice must give 1, not 2, for a point that counts. A point the quest does not ask for
// still loses its collider and its object is hidden.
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

// The same kind of name can count in one quest and not in another: a Butterfly counts in quest 6
// but not in quest 12. TrappedCub1 has no parent here and scores nothing in quest 21; the next
// test puts it under a Cub, where it does count.
INSTANTIATE_TEST_SUITE_P(Rows, CheckPoints,
                         ::testing::Values(PointCase{0, "PawMark1", true}, PointCase{6, "Butterfly2", true},
                                           PointCase{6, "Flower5", false}, PointCase{12, "Ball1", true},
                                           PointCase{12, "Butterfly1", false},
                                           PointCase{21, "TrappedCub1", false}, PointCase{2, "Mate1", true}));

TEST_F(Survival, ARescuedCubCountsAndItsMarkerGoes) {
    Play(21);
    GameObject& cub = r.Panel("Cub", true);
    BoxCollider& box = Volume("TrappedCub1", "CheckPoint", &cub);
    // A Ref can still be tested after its object is destroyed, which the box reference could not.
    Ref<GameObject> point(box.gameObject());
    gp->OnTriggerEnter(box);
    EXPECT_EQ(r.q->checkPoints, 1);
    r.Step(0.05);
    EXPECT_FALSE(point);
}

// Whichever offer came first blocks the other until its volume is left. The pond refused beside
// the body is offered on a second enter, without an exit in between, so a refused volume must not
// be remembered as already handled.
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

// A pond is several water volumes with its deep part among them: a drink is offered from
// wading in until the last of them is left, never while the animal swims.
struct WaterStep {
    // Off disables the collider without any exit call, so gp gets no direct notice that this water
    // is gone.
    enum Kind { Enter, Exit, Off } kind;
    int volume;  // 0, 1: water; 2: deep
    bool drinkAfter;
};
struct WaterCase {
    const char* name;
    std::vector<WaterStep> steps;
};
class DrinkOffer : public Survival, public ::testing::WithParamInterface<WaterCase> {};

// The button is checked after every step, so a wrong state in the middle of a path is caught even
// when the end state is right.
TEST_P(DrinkOffer, FollowsTheWaterTheAnimalStandsInAndStopsWhileItSwims) {
    Play(0);
    auto& anim = r.player->AddComponent<Animator>();
    anim.AddParameter("Swiming", AnimatorParameterType::Bool);
    gp->Anim = &anim;
    BoxCollider* volumes[] = {&Volume("Shallows", "Water"), &Volume("Shallows2", "Water"),
                              &Volume("DeepWater", "Swim")};
    for (const WaterStep& step : GetParam().steps) {
        BoxCollider& v = *volumes[step.volume];
        if (step.kind == WaterStep::Enter) gp->OnTriggerEnter(v);
        if (step.kind == WaterStep::Exit) gp->OnTriggerExit(v);
        if (step.kind == WaterStep::Off) v.setEnabled(false);
        EXPECT_EQ(drink->activeSelf(), step.drinkAfter)
            << "after step " << (&step - GetParam().steps.data()) << ", volume " << step.volume;
    }
}

using S = WaterStep;
// In AcrossTheDeepPart volume 1 is entered while swimming and volume 0 is left, both without an
// offer; leaving the deep then shows the button because volume 1 still holds the animal.
// SameVolumeTwice shows that volumes are not counted per enter: after two enters one exit is
// enough to end the offer. In the last case leaving the deep must not bring back water that was
// switched off.
INSTANTIATE_TEST_SUITE_P(
    Ways, DrinkOffer,
    ::testing::Values(
        WaterCase{"SwimAndBack",
                  {{S::Enter, 0, true}, {S::Enter, 2, false}, {S::Exit, 2, true}, {S::Exit, 0, false}}},
        WaterCase{"FromOneVolumeToTheNext",
                  {{S::Enter, 0, true}, {S::Enter, 1, true}, {S::Exit, 0, true}, {S::Exit, 1, false}}},
        WaterCase{"AcrossTheDeepPart",
                  {{S::Enter, 0, true},
                   {S::Enter, 2, false},
                   {S::Enter, 1, false},
                   {S::Exit, 0, false},
                   {S::Exit, 2, true},
                   {S::Exit, 1, false}}},
        WaterCase{"SameVolumeTwice",  // two colliders of the animal
                  {{S::Enter, 0, true}, {S::Enter, 0, true}, {S::Exit, 0, false}, {S::Exit, 0, false}}},
        WaterCase{"OutOfTheDeepOnDryLand", {{S::Enter, 2, false}, {S::Exit, 2, false}}},
        WaterCase{"VolumeSwitchedOffMeanwhile",
                  {{S::Enter, 0, true}, {S::Enter, 2, false}, {S::Off, 0, false}, {S::Exit, 2, false}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The hare's body scores a check point instead of raising the eat offer. It loses its DeathBody
// tag in the same call, while the object itself is gone by 5.1 s.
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

// The player's tag is the sign of a running meal: Untagged from StartEating until the 5 s are
// over, then Player again. Health goes from 10 to 25, a gain of 15, and the need should end near
// 12.4.
TEST_F(Survival, AMealHealsFeedsAndGivesExperience) {
    Play(0);
    BoxCollider& body = Volume("DeadBody(Clone)", "DeathBody");
    gp->mainModel = r.player;
    gp->OnTriggerEnter(body);
    r.status->health = 10;
    r.needs->CurrentEatStatus = 3;  // hungry, not starving: no revive offer comes up meanwhile
    gp->StartEating(false);
    EXPECT_EQ(r.player->tag(), "Untagged");
    r.Step(5.1);
    EXPECT_EQ(r.player->tag(), "Player");
    EXPECT_EQ(r.status->health, 25);
    // 3, drained for the 5 s of the meal (0.12 a second), then 10 more.
    EXPECT_NEAR(r.needs->CurrentEatStatus, 3 - 0.6f + 10, 0.05f);
    EXPECT_GE(r.status->exp, 25);
    EXPECT_FALSE(eat->activeSelf());
}

// The offer ends however its body stops being there to eat, with no exit from its volume.
struct GoneCase {
    // A captureless lambda converts to this plain function pointer, so a case cannot carry state
    // of its own.
    const char* name;
    void (*gone)(GameObject& body);
};
class OfferEnds : public Survival, public ::testing::WithParamInterface<GoneCase> {};

TEST_P(OfferEnds, WhenItsBodyGoesWhileThePlayerStandsBy) {
    Play(0);
    BoxCollider& body = Volume("DeadBody(Clone)", "DeathBody");
    auto& rb = body.gameObject().AddComponent<Rigidbody>();
    // Kinematic and without gravity, the body counts as lying still, so the offer survives the
    // first 0.1 s. The Dropped case ends it by turning gravity back on.
    rb.isKinematic = true;
    rb.useGravity = false;
    gp->OnTriggerEnter(body);
    r.Step(0.1);
    ASSERT_TRUE(eat->activeSelf());
    // The Removed case destroys the object, so nothing below this call may use body. No exit is
    // sent either; gp has to notice the loss during the next 0.1 s.
    GetParam().gone(body.gameObject());
    r.Step(0.1);
    EXPECT_FALSE(eat->activeSelf());
    EXPECT_FALSE(gp->Eatable);
    BoxCollider& water = Volume("Pond", "Water");
    gp->OnTriggerEnter(water);
    EXPECT_TRUE(drink->activeSelf()) << "nothing is left blocking the next offer";
}

INSTANTIATE_TEST_SUITE_P(
    Ways, OfferEnds,
    ::testing::Values(
        GoneCase{"Dropped", [](GameObject& b) { b.GetComponent<Rigidbody>()->useGravity = true; }},
        GoneCase{"Removed", [](GameObject& b) { b.world().Destroy(&b); }},
        GoneCase{"VolumeOff", [](GameObject& b) { b.GetComponent<BoxCollider>()->setEnabled(false); }},
        GoneCase{"Hidden", [](GameObject& b) { b.SetActive(false); }}),
    [](const auto& info) { return std::string(info.param.name); });

class MealOrDrink : public Survival, public ::testing::WithParamInterface<bool> {};

// The steps add up past the 5 s of a meal: 1 s before the pause, 0.1 s during it and 4.2 s after,
// which leaves 5.2 s of unpaused time. GameBtns is hidden for the whole action, yet ActionBtns
// stays up until a pause hides it.
TEST_P(MealOrDrink, KeepsItsButtonInViewUnlessAScreenHoldsPlay) {
    const bool meal = GetParam();
    Play(0);
    gp->mainModel = r.player;
    r.Step(0.1);
    ASSERT_TRUE(actions->activeSelf());
    const auto underWay = [&] { return meal ? gp->mealUnderWay() : gp->drinkUnderWay(); };
    if (meal) {
        gp->OnTriggerEnter(Volume("DeadBody(Clone)", "DeathBody"));
        gp->StartEating(false);
    } else {
        // StartDrinking is handed to StartRoutine to run over time, whereas StartEating is called
        // directly.
        r.q->StartRoutine(gp->StartDrinking());
    }
    r.Step(1);
    EXPECT_TRUE(underWay());
    EXPECT_FALSE(Widgets::Shown(r.q->GameBtns));
    EXPECT_TRUE(actions->activeSelf()) << "its fill stays in view";
    r.q->Pause();
    r.Step(0.1);
    EXPECT_FALSE(actions->activeSelf()) << "nothing over the pause screen";
    r.q->Resume();
    r.Step(4.2);
    EXPECT_FALSE(underWay());
    EXPECT_TRUE(Widgets::Shown(r.q->GameBtns));
    EXPECT_TRUE(actions->activeSelf());
    r.q->Pause();
    r.Step(0.1);
    EXPECT_FALSE(actions->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Both, MealOrDrink, ::testing::Values(true, false),
                         [](const auto& info) { return std::string(info.param ? "Meal" : "Drink"); });

class HuntedBodies : public Survival, public ::testing::WithParamInterface<std::string_view> {};

// Death is run on a real template, and the body is then looked up by its tag, so a template whose
// body lacks the tag or a BoxCollider cannot pass.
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
    // The tag tells a started meal from an ignored press, since StartEating with nothing offered
    // leaves it at Player.
    EXPECT_EQ(r.player->tag(), "Untagged") << "the meal did not start";
    r.Step(5.1);
    EXPECT_EQ(r.player->tag(), "Player");
}

// Reading kNames directly means that a name added there is tested without a change here.
INSTANTIATE_TEST_SUITE_P(EveryAnimal, HuntedBodies, ::testing::ValuesIn(EnemyTemplates::kNames));

TEST_F(Survival, PressingEatWithNothingOfferedChangesNothing) {
    Play(0);
    gp->StartEating(false);
    EXPECT_EQ(r.player->tag(), "Player");
    EXPECT_TRUE(Widgets::Shown(r.q->GameBtns));
}

}  // namespace
}  // namespace aq
