#include <gtest/gtest.h>

#include <string>

#include "content/AnimalLooks.h"
#include "content/EnemyTemplates.h"

namespace aq {
namespace {

// Every animal the level places or spawns is drawn from the one table, found by the start of its
// name; a template without a look would have no body length to size its controller from.
TEST(AnimalLooks, EveryAnimalOfTheLevelHasItsLook) {
    for (std::string_view name : EnemyTemplates::kNames) {
        const AnimalLooks::Look* look = AnimalLooks::Find(name);
        ASSERT_NE(look, nullptr) << name;
        EXPECT_EQ(look->name, name);
        EXPECT_GT(look->length, 0) << name;
    }
    const struct {
        const char* object;
        const char* kind;
    } placed[] = {{"Boar1", "Boar"},         {"Deer1", "Deer"}, {"Zebra1", "Zebra"},
                  {"Squirrel1", "Squirrel"}, {"Hare2", "Hare"}, {"Boar(Clone)_Pooled", "Boar"}};
    for (const auto& p : placed) {
        const AnimalLooks::Look* look = AnimalLooks::Find(p.object);
        ASSERT_NE(look, nullptr) << p.object;
        EXPECT_EQ(look->name, p.kind);
    }
    EXPECT_EQ(AnimalLooks::Find("Unicorn"), nullptr);
}

}  // namespace
}  // namespace aq
