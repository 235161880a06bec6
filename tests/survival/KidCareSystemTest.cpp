/*
 * Plays the kid care screen through a simulated pointer and checks what each drop does to the kid,
 * the bars, the counters and the quest. Start builds the scene, starts the quest, sets the kills
 * and opens the screen, and it has to run before any drag or direct call on care. From there a
 * drag becomes one pointer sample per frame, the item meets a zone, and KidCareSystem either
 * starts an action or refuses it. Actions take several seconds, so tests step the world before
 * reading meals, check points and fill amounts.
 */
#include <gtest/gtest.h>

#include "../quest/QuestRig.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Camera.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PointerPicker.h"
#include "survival/DragDropScript.h"
#include "survival/KidCareSystem.h"

namespace aq::testing {
namespace {

// A care screen in a small level: a camera, the kid with its two zones at x = 4, the five items
// down the left, the bars, counters, effects and a three-step guide. Play starts in the chosen
// quest with the kills already made, and the screen is open.
struct CareRig : QuestRig {
    KidCareSystem* care = nullptr;
    Camera* cam = nullptr;
    Animator* anim = nullptr;
    GameObject* room = nullptr;
    std::map<std::string, GameObject*> items;

    // The quest index must lie inside rows, because the row's own level is written to the save
    // before the build. Scene objects and references are in place before EndBuild and the first
    // Step.
    void Start(const std::vector<Row>& rows, int quest, int kills = 3) {
        Saved(quest, rows[static_cast<size_t>(quest)].level);
        w.BeginBuild();
        Build(rows);
        // The care component sits on an object outside the room, so hiding the room does not
        // deactivate it.
        GameObject& controller = w.CreateObject("KidCare");
        room = &Panel("CareSystem", false);
        GameObject& c = Panel("CareCamera", true, room);
        c.setTag("MainCamera");
        c.transform().setPosition(Vec3(0, 0, -10));
        cam = &c.AddComponent<Camera>();
        // Without perspective, equal world distances give equal screen distances, which keeps the
        // even steps of Drag even in the world too.
        cam->orthographic = true;
        GameObject& kid = Panel("Kid", true, room);
        kid.transform().setPosition(Vec3(4, 0, 0));
        anim = &kid.AddComponent<Animator>();
        for (const char* p : {"Eat", "Happy", "Drink"})
            anim->AddParameter(p, AnimatorParameterType::Bool);
        // With a height of 1.5 the food zone covers y from 0.25 to 1.75 and the toy zone from
        // -2.25 to -0.75. The gap between them keeps one drop point from lying in both.
        Zone(kid, "ForFood", 1);
        Zone(kid, "ForToys", -1.5f);
        const std::pair<const char*, Item_Type> kinds[] = {{"Bone", Item_Type::Bones},
                                                           {"Toy", Item_Type::Toy},
                                                           {"Soap", Item_Type::Wash},
                                                           {"Cake", Item_Type::Cake},
                                                           {"Milk", Item_Type::Milk}};
        // The items land at y = 4, 2, 0, -2 and -4. Each is 1 high, so neighbours do not overlap
        // and a press at an item's centre can pick just that one.
        float y = 4;
        for (const auto& [name, kind] : kinds) {
            GameObject& item = Panel(name, true, room);
            item.transform().setPosition(Vec3(-4, y, 0));
            y -= 2;
            auto& sprite = item.AddComponent<SpriteRenderer>();
            // This is the resting order; a held item is expected at 2 and a refused one back at 1.
            sprite.sortingOrder = 1;
            sprite.size = Vec2(1, 1);
            item.AddComponent<DragDropScript>().item = kind;
            items[name] = &item;
        }
        care = &controller.AddComponent<KidCareSystem>();
        care->Kid = &kid;
        // Each pair holds the address of a field and the name of its panel, so one loop fills all
        // seven. They start hidden, which lets a test read a visible effect as one that care
        // switched on.
        for (auto [field, name] : {std::pair{&care->eatEffect, "EatEffect"},
                                   {&care->joyEffect, "JoyEffect"},
                                   {&care->washEffect, "WashEffect"},
                                   {&care->FoodDropEffect, "FoodDrop"},
                                   {&care->ToyDropEffect, "ToyDrop"},
                                   {&care->BoneBeingEaten, "BoneEaten"},
                                   {&care->ToyBeingPlayedWith, "ToyPlayed"}})
            *field = &Panel(name, false, room);
        care->MainCanvas = &Panel("CareControls", false);
        care->GuidePnl = &Panel("Guide", true);
        Label("GuideText", care->GuidePnl.get()).text = "step 0";
        // The instructions and the hand icons share an index, so both lists need the same length.
        // The text and the icon of step 0 are already showing, as the guide begins there.
        care->instructions = {"step 0", "step 1", "step 2"};
        for (int i = 0; i < 3; ++i)
            care->HandIcons.emplace_back(&Panel("Hand" + std::to_string(i), i == 0));
        // Each counter carries its notice as a child object, and the test for empty picks finds it
        // through FirstChild.
        care->BonesLeft = &Counter("BonesLeft");
        care->ToysLeft = &Counter("ToysLeft");
        care->WashLeft = &Counter("WashLeft");
        care->Hunger = &Panel("Hunger", true).AddComponent<Image>();
        care->Hunger->fillAmount = 0;
        care->Mood = &Panel("Mood", true).AddComponent<Image>();
        care->Mood->fillAmount = 0;
        q->CareSystem = room;
        q->careCanvas = &Panel("CareCanvas", false);
        w.EndBuild();
        Step(1);
        q->StartGame();
        // The kills must be set before the progress check, since that check brings the bones in
        // line with them. The screen opens after that, and the last 0.1 s lets it settle before a
        // test begins.
        q->enemyDead = kills;
        q->CheckQuestProgress();
        q->OpenCloseCare(true);
        Step(0.1);
    }

    // The position is local, so a zone is placed from the kid at (4, 0): y = 1 ends up at (4, 1)
    // in the world, the point where Drag lets go for food.
    void Zone(GameObject& kid, const char* tag, float y) {
        GameObject& z = Panel(std::string(tag) + "Zone", true, &kid);
        z.setTag(tag);
        z.transform().setLocalPosition(Vec3(0, y, 0));
        auto& box = z.AddComponent<BoxCollider2D>();
        box.size = Vec2(2, 1.5f);
        box.isTrigger = true;
    }

    Text& Counter(const std::string& name) {
        Text& t = Label(name);
        Panel(name + "Notice", false, &t.gameObject()).AddComponent<Text>();
        return t;
    }

    Vec2 Screen(Vec3 world) {
        Vec3 s = cam->WorldToScreenPoint(world);
        return Vec2(s.x, s.y);
    }
    // One call is one frame at 60 a second, so a press, a move and a release each get a frame of
    // their own.
    void Pointer(bool down, Vec2 at) {
        w.system<PointerPicker>().Feed(down, at);
        w.Step(1.0f / 60);
    }
    // Presses the item, drags it onto a zone of the kid (or anywhere), holds it there a moment
    // and lets go.
    void Drag(const std::string& item, const char* zone) {
        // The start point is read before the press, because the item moves once it is held.
        const Vec3 home = items.at(item)->transform().position();
        // Comparing through std::string checks the text and not the pointers. A name that matches
        // neither zone leads to (0, 4), well away from the kid.
        const Vec3 to = zone == std::string("ForFood")   ? Vec3(4, 1, 0)
                        : zone == std::string("ForToys") ? Vec3(4, -1.5f, 0)
                                                         : Vec3(0, 4, 0);
        Pointer(true, Screen(home));
        // A Bone going to the food zone moves 0.4 right and 0.15 down each frame. With the press,
        // 20 moves, 5 frames of holding and the release, a drag takes 27 frames, or 0.45 s of
        // world time.
        for (int i = 1; i <= 20; ++i)
            Pointer(true, Screen(home + (to - home) * (static_cast<float>(i) / 20)));
        for (int i = 0; i < 5; ++i)
            Pointer(true, Screen(to));
        Pointer(false, Screen(to));
    }
    bool Shown(const Ref<GameObject>& o) { return Widgets::Shown(o); }
};

// The third field is the meals the quest needs and the fourth its check points: 2 and 5 here. The
// bones come from the kills given to Start, 3 unless a test says otherwise.
const std::vector<QuestRig::Row> kRows(16, {1, 3, 2, 5});

struct HalvingCase {
    int quest;
    int points;
    int each;
    const char* counter;
};
class Halving : public ::testing::TestWithParam<HalvingCase> {};

// Five points give 5 / 2 = 2 plays and 2 washes, and one point gives none. Quest 4 gets 0 even
// with 5 points, while quests 5 and 15 do get their share. The bones counter does not depend on
// the points and shows the 2 meals of the row.
TEST_P(Halving, PlaysAndWashesAreHalfTheCheckPointsRoundedDown) {
    const HalvingCase c = GetParam();
    CareRig r;
    std::vector<QuestRig::Row> rows(16, {1, 3, 2, c.points});
    r.Start(rows, c.quest);
    EXPECT_EQ(r.care->ToysCount, c.each);
    EXPECT_EQ(r.care->washCount, c.each);
    EXPECT_EQ(r.TextOf(r.care->ToysLeft), c.counter);
    EXPECT_EQ(r.TextOf(r.care->WashLeft), c.counter);
    EXPECT_EQ(r.TextOf(r.care->BonesLeft), "0 : 2");
}

INSTANTIATE_TEST_SUITE_P(Rows, Halving,
                         ::testing::Values(HalvingCase{5, 5, 2, "0 : 2"}, HalvingCase{15, 4, 2, "0 : 2"},
                                           HalvingCase{5, 1, 0, "0 : 0"}, HalvingCase{4, 5, 0, "0 : 0"}));

struct DropCase {
    const char* item;
    const char* zone;
    const char* pose;  // the pose the kid takes, or null when nothing starts
};
class Drops : public ::testing::TestWithParam<DropCase> {};

// Acceptance and refusal end differently. An accepted item is hidden and put exactly at home
// straight away, then shown again after 3 s; a refused one stays visible and moves back gradually,
// which is why its distance is checked with a tolerance.
TEST_P(Drops, OnlyTheRightItemOnTheRightZoneStartsSomething) {
    const DropCase c = GetParam();
    CareRig r;
    r.Start(kRows, 5);
    ASSERT_EQ(r.care->BonesCount, 3);
    GameObject* item = r.items.at(c.item);
    const Vec3 home = item->transform().localPosition();
    r.Drag(c.item, c.zone);
    EXPECT_EQ(r.care->inAction, c.pose != nullptr);
    // Testing c.pose first keeps a null pointer out of the string comparison. When an action
    // starts, just one of the three poses may be on.
    for (const char* pose : {"Eat", "Happy", "Drink"})
        EXPECT_EQ(r.anim->GetBool(pose), c.pose && std::string(pose) == c.pose) << pose;
    if (c.pose) {
        EXPECT_FALSE(item->activeSelf()) << "an accepted item vanishes";
        EXPECT_EQ(item->transform().localPosition(), home);
        r.Step(3.1);
        EXPECT_TRUE(item->activeSelf()) << "and comes back home after 3 s";
    } else {
        EXPECT_TRUE(item->activeSelf());
        r.Step(3);
        EXPECT_LT(glm::distance(item->transform().localPosition(), home), 0.02f)
            << "a refused item glides home";
        EXPECT_EQ(item->GetComponent<SpriteRenderer>()->sortingOrder, 1);
    }
}

// Soap shares the toy zone but sets the Drink pose. Cake and Milk start nothing on either zone.
INSTANTIATE_TEST_SUITE_P(
    Items, Drops,
    ::testing::Values(DropCase{"Bone", "ForFood", "Eat"}, DropCase{"Bone", "ForToys", nullptr},
                      DropCase{"Toy", "ForToys", "Happy"}, DropCase{"Toy", "ForFood", nullptr},
                      DropCase{"Soap", "ForToys", "Drink"}, DropCase{"Cake", "ForFood", nullptr},
                      DropCase{"Cake", "ForToys", nullptr}, DropCase{"Milk", "ForFood", nullptr},
                      DropCase{"Milk", "ForToys", nullptr}, DropCase{"Bone", "", nullptr}));

// The second sample moves the pointer with the button still down, so the bone is held and not just
// pressed. Only its own zone's effect shows, and the release hides it again.
TEST(KidCare, AHeldItemDrawsAboveTheOthersAndShowsItsZone) {
    CareRig r;
    r.Start(kRows, 5);
    GameObject* bone = r.items.at("Bone");
    r.Pointer(true, r.Screen(bone->transform().position()));
    r.Pointer(true, r.Screen(Vec3(0, 4, 0)));
    EXPECT_EQ(bone->GetComponent<SpriteRenderer>()->sortingOrder, 2);
    EXPECT_TRUE(r.Shown(r.care->FoodDropEffect));
    EXPECT_FALSE(r.Shown(r.care->ToyDropEffect));
    r.Pointer(false, r.Screen(Vec3(0, 4, 0)));
    EXPECT_FALSE(r.Shown(r.care->FoodDropEffect));
}

// The second drag takes under half a second, so the play is still running when the bone is
// dropped. After 12 s the play has scored one check point, while no meal was counted and no bone
// was used up.
TEST(KidCare, ABoneIsRefusedWhileAPlayRuns) {
    CareRig r;
    r.Start(kRows, 5);
    r.Drag("Toy", "ForToys");
    ASSERT_TRUE(r.care->inAction);
    r.Drag("Bone", "ForFood");
    EXPECT_FALSE(r.Shown(r.care->BoneBeingEaten));
    EXPECT_FALSE(r.anim->GetBool("Eat"));
    EXPECT_TRUE(r.items.at("Bone")->activeSelf());
    r.Step(12);
    EXPECT_EQ(r.q->EatCount, 0);
    EXPECT_EQ(r.q->checkPoints, 1);
    EXPECT_EQ(r.care->BonesCount, 3);
}

// With four meals each one is worth 1 / 4 of the bar, so it should stand at 0.25 and then at 0.5.
TEST(KidCare, HungerRisesAQuarterAMealWithFourMeals) {
    CareRig r;
    r.Start(std::vector<QuestRig::Row>(16, {1, 3, 4, 5}), 5);
    r.Drag("Bone", "ForFood");
    r.Step(1.05);
    EXPECT_FLOAT_EQ(r.care->cp, 1);
    r.Step(4);
    EXPECT_EQ(r.q->EatCount, 1);
    // The lower bound leaves room for float rounding and the upper one for a small overshoot.
    EXPECT_GE(r.care->Hunger->fillAmount.value(), 0.25f - 1e-4f);
    EXPECT_LT(r.care->Hunger->fillAmount.value(), 0.26f);
    r.Drag("Bone", "ForFood");
    r.Step(1.05);
    EXPECT_FLOAT_EQ(r.care->cp, 2);
    r.Step(4);
    EXPECT_EQ(r.q->EatCount, 2);
    EXPECT_GE(r.care->Hunger->fillAmount.value(), 0.5f - 1e-4f);
    EXPECT_LT(r.care->Hunger->fillAmount.value(), 0.51f);
    EXPECT_EQ(r.TextOf(r.care->BonesLeft), "2 : 4");
}

TEST(KidCare, EveryMealEndsWithTheBonesBackAtTheKills) {
    CareRig r;
    r.Start(kRows, 5);
    r.Drag("Bone", "ForFood");
    r.Step(7);
    EXPECT_EQ(r.q->EatCount, 1);
    EXPECT_EQ(r.care->BonesCount, 3) << "the progress check sets the bones back to the kills";
    EXPECT_EQ(r.TextOf(r.q->TargetText), "1 - 2");
    EXPECT_FALSE(r.care->inAction);
    EXPECT_FALSE(r.Shown(r.care->eatEffect)) << "a bar that is not full hides its effect";
}

// Two meals of a half each bring the bar to 1. The row asks for no more than that, so a third bone
// must not start an action.
TEST(KidCare, TheLastMealFillsTheBarAndNoMoreBonesAreTaken) {
    CareRig r;
    r.Start(kRows, 5);
    for (int meal = 0; meal < 2; ++meal) {
        r.Drag("Bone", "ForFood");
        r.Step(7);
    }
    EXPECT_EQ(r.q->EatCount, 2);
    EXPECT_FLOAT_EQ(r.care->Hunger->fillAmount.value(), 1);
    EXPECT_TRUE(r.Shown(r.care->eatEffect)) << "a full bar keeps its effect";
    r.Step(3);
    r.Drag("Bone", "ForFood");
    EXPECT_FALSE(r.care->inAction);
}

TEST(KidCare, PicksWithNothingLeft) {
    CareRig r;
    r.Start(kRows, 5, 0);
    ASSERT_EQ(r.care->BonesCount, 0);
    // The notice is looked up once and kept, as both halves of the test watch the same object.
    GameObject* notice = Widgets::FirstChild(Ref<GameObject>(&r.care->BonesLeft->gameObject()));
    r.Pointer(true, r.Screen(r.items.at("Bone")->transform().position()));
    EXPECT_TRUE(notice->activeSelf());
    EXPECT_FALSE(r.Shown(r.care->FoodDropEffect));
    r.Pointer(false, r.Screen(Vec3(0, 4, 0)));
    r.Step(1.6);
    EXPECT_FALSE(notice->activeSelf()) << "the bones notice goes after 1.5 s";
    // No toy left: the pick only hides the notices.
    r.care->ToysCount = 0;
    // The notice is switched on by hand here, so that its disappearance can be put down to the toy
    // pick.
    notice->SetActive(true);
    r.Pointer(true, r.Screen(r.items.at("Toy")->transform().position()));
    EXPECT_FALSE(notice->activeSelf());
    EXPECT_FALSE(r.Shown(r.care->ToyDropEffect));
}

// Step 1 hides hand 0 and shows hand 1, step 2 does the same with hands 1 and 2, and each adds one
// check point. The third advance closes the guide without adding any, so the count stays at 2.
TEST(KidCare, EachGuideStepButTheLastCountsAsACheckPoint) {
    CareRig r;
    r.Start(kRows, 5);
    GameObject* text = r.care->GuidePnl->transform().Find("GuideText")
                           ? &r.care->GuidePnl->transform().Find("GuideText")->gameObject()
                           : nullptr;
    ASSERT_NE(text, nullptr);
    for (int step = 1; step <= 2; ++step) {
        r.care->initiateTutorial();
        EXPECT_EQ(r.q->checkPoints, step);
        EXPECT_EQ(r.TextOf(text), "step " + std::to_string(step));
        EXPECT_FALSE(r.Shown(r.care->HandIcons[static_cast<size_t>(step - 1)]));
        EXPECT_TRUE(r.Shown(r.care->HandIcons[static_cast<size_t>(step)]));
    }
    r.care->nextStep();
    EXPECT_EQ(r.q->checkPoints, 2);
    EXPECT_FALSE(r.care->Tut);
    EXPECT_FALSE(r.Shown(r.care->GuidePnl));
    EXPECT_TRUE(r.Shown(r.care->MainCanvas));
    // The finished guide is recorded in the save under Care.
    EXPECT_EQ(r.save().GetInt("Care", 0), 1);
    EXPECT_EQ(r.q->Player[0]->tag(), "Player");
    EXPECT_FALSE(r.Shown(r.q->MainCam)) << "the care screen's camera stays the main one while it is up";
    r.care->initiateTutorial();
    EXPECT_EQ(r.q->checkPoints, 2) << "with the guide gone a press does nothing";
}

TEST(KidCare, GiveRewardSavesFourOfTheItem) {
    const std::pair<int, const char*> cases[] = {{0, "Cake"}, {1, "Bone"}, {2, "Milk"}, {3, "Toy"}};
    for (const auto& [id, key] : cases) {
        // A fresh rig for each case keeps one reward from showing up in the save read by the next.
        CareRig r;
        r.Start(kRows, 5);
        r.care->watchVideoToGetItems(id);
        EXPECT_EQ(r.save().GetInt(key, 0), 4) << key;
    }
    CareRig r;
    r.Start(kRows, 5);
    // No item belongs to id 7. HasKey is used because GetInt with a default of 0 could not tell a
    // missing key from a stored 0, and the log has to name the id.
    r.care->GiveReward(7);
    for (const char* key : {"Cake", "Bone", "Milk", "Toy"})
        EXPECT_FALSE(r.save().HasKey(key)) << key;
    EXPECT_TRUE(r.w.log.Contains("7"));
}

TEST(KidCare, OpeningHidesTheWorldAndCompletingClosesTheScreen) {
    CareRig r;
    // One meal and no check points complete this quest, so a single bone is enough to trigger the
    // closing of the screen.
    r.Start(std::vector<QuestRig::Row>(16, {1, 3, 1, 0}), 5);
    EXPECT_TRUE(r.room->activeSelf());
    EXPECT_TRUE(r.Shown(r.q->careCanvas));
    EXPECT_FALSE(r.player->activeSelf());
    EXPECT_FALSE(r.Shown(r.q->MainCam));
    EXPECT_FALSE(r.Shown(r.q->mapPnl));
    r.Drag("Bone", "ForFood");
    // The wait covers the meal as well as the completion that follows it and brings the player
    // back.
    r.Step(13);
    EXPECT_EQ(r.q->EatCount, 1);
    EXPECT_TRUE(r.q->isCompleted);
    EXPECT_FALSE(r.room->activeSelf());
    EXPECT_FALSE(r.Shown(r.q->careCanvas)) << "the care screen's interface must not cover the result";
    EXPECT_TRUE(r.player->activeSelf());
}

}  // namespace
}  // namespace aq::testing
