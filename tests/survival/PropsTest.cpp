/*
 * Tests two props by calling their trigger callbacks directly with tagged visitors: a fire that
 * spreads to burnable things and an animal that reacts to the player. The fixture supplies a bare
 * world with in-memory services, whose settings hold the quest number the animal depends on.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/anim/Animation.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/services/Services.h"
#include "survival/FoodScript.h"
#include "survival/burnObjects.h"

namespace aq {
namespace {

struct Props : ::testing::Test {
    World w;
    // The services are built from the world's log, so w has to be declared first.
    std::unique_ptr<Services> services = Services::InMemory(w.log);
    Props() { w.setServices(services.get()); }
    // Members are destroyed in reverse order, services before the world, so the world must drop
    // its pointer first.
    ~Props() override { w.setServices(nullptr); }

    Collider& Visitor(const char* tag, Vec3 at) {
        GameObject& o = w.CreateObject(tag);
        o.setTag(tag);
        o.transform().setPosition(at);
        auto& c = o.AddComponent<BoxCollider>();
        // Starting as a trigger lets the fire test see whether burning made the collider solid.
        c.isTrigger = true;
        return c;
    }
};

TEST_F(Props, FireCatchesOnlyWhatCanBurnAndKeepsTheFlamesOwnTilt) {
    // The static keeps the registration to one run. The 30 degree turn marks the flame, so a lit
    // copy that lost the prefab's rotation would be noticed.
    static const Prefab* flame = Prefab::Register("PropsTestFlame", [](GameObject& root) {
        root.transform().setRotation(Quat(Vec3(0, glm::radians(30.0f), 0)));
    });
    auto& fire = w.CreateObject("Campfire").AddComponent<burnObjects>();
    fire.firePrefab = flame;
    Collider& stone = Visitor("Untagged", {1, 0, 0});
    fire.OnTriggerEnter(stone);
    EXPECT_EQ(w.Find("PropsTestFlame(Clone)"), nullptr);
    EXPECT_TRUE(stone.isTrigger);

    Collider& wood = Visitor("CanBurn", {4, 0, 2});
    fire.OnTriggerEnter(wood);
    GameObject* lit = w.Find("PropsTestFlame(Clone)");
    ASSERT_NE(lit, nullptr);
    EXPECT_EQ(lit->transform().position(), Vec3(4, 0, 2));
    EXPECT_NEAR(lit->transform().eulerAngles().y, 30, 0.01f);
    EXPECT_FALSE(wood.isTrigger) << "burning wood is solid";
}

TEST_F(Props, TheAnimalLooksUpOnlyForThePlayerWhileCurrentQuestReadsZero) {
    GameObject& deer = w.CreateObject("Deer");
    auto& clips = deer.AddComponent<Animation>();
    clips.AddClip("Kang|Eat", 1);
    clips.AddClip("Kang|IdleB", 1);
    clips.clip = "Kang|Eat";
    auto& food = deer.AddComponent<FoodScript>();
    // FoodScript finds the Animation on its own object during this step.
    w.Step(1.0f / 60);
    ASSERT_EQ(food.Eat.get(), &clips);
    food.OnTriggerEnter(Visitor("Enemy", {}));
    EXPECT_FALSE(clips.IsPlaying("Kang|IdleB"));
    // Quest 2 keeps the animal eating even for the player; the same visit with 0 starts the idle
    // clip.
    services->settings().SetInt("currentQuest", 2);
    food.OnTriggerEnter(Visitor("Player", {}));
    EXPECT_FALSE(clips.IsPlaying("Kang|IdleB"));
    services->settings().SetInt("currentQuest", 0);
    food.OnTriggerEnter(Visitor("Player", {}));
    EXPECT_TRUE(clips.IsPlaying("Kang|IdleB"));
}

}  // namespace
}  // namespace aq
