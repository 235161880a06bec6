#include <gtest/gtest.h>

#include <string>

#include "content/EnemyTemplates.h"
#include "kit/EnemyAI.h"
#include "kit/KitWorld.h"

namespace aq {
namespace {

using kittest::KitWorld;

// Every spawned animal stands next to the player for a few seconds: the calm ones run off and
// never bite, the others bite.
TEST(CalmAnimals, FleeAndNeverBiteWhileTheOthersBite) {
    for (std::string_view name : EnemyTemplates::kNames) {
        const bool calm = name == "Hare" || name == "Squirrel" || name == "Duck";
        KitWorld k;
        GameObject& player = k.Character("Player", "Player", {0, 0, 0}, 10000);
        const Prefab* p = EnemyTemplates::Get(name);
        ASSERT_NE(p, nullptr) << name;
        GameObject& animal = k.w.Instantiate(*p, Vec3(1.5f, 0, 0), Quat(1, 0, 0, 0));
        ASSERT_NE(animal.GetComponent<EnemyAI>(), nullptr) << name;
        k.Run(5);
        const int lost = 10000 - player.GetComponent<StatusC>()->health;
        Vec3 apart = animal.transform().position() - player.transform().position();
        apart.y = 0;
        if (calm) {
            EXPECT_EQ(lost, 0) << name << " bit the player";
            EXPECT_GT(glm::length(apart), 5.0f) << name << " did not run";
        } else {
            EXPECT_GT(lost, 0) << name << " never bit";
        }
    }
}

}  // namespace
}  // namespace aq
