/*
 * Checks what the saved settings and the coin balance give back: the defaults of an empty store,
 * keys that differ only by letter case, a world without services, and values kept over a restart.
 * The settings are reached through the world, so services have to be set on it before anything can
 * be stored. The restart is played by two worlds that open the same directory one after the other.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "core/Coins.h"
#include "core/SavedSettings.h"
#include "platform/engine/World.h"
#include "platform/services/Services.h"

namespace aq {
namespace {

struct DefaultCase {
    const char* key;
    int value;
};
class FirstStart : public ::testing::TestWithParam<DefaultCase> {};

// What a new player reads from an empty store.
TEST_P(FirstStart, ReadsTheDefault) {
    World w;
    auto services = Services::InMemory(w.log);
    w.setServices(services.get());
    const DefaultCase c = GetParam();
    // The store is empty, so the value that comes back is the one from keys::ReadDefault: Level
    // starts at 1, for example, and HP at 75, equal to MaxExp.
    EXPECT_EQ(SavedSettings::GetInt(w, c.key, keys::ReadDefault(c.key)), c.value) << c.key;
}

INSTANTIATE_TEST_SUITE_P(
    Keys, FirstStart,
    ::testing::Values(DefaultCase{"CurrentQuest", 0}, DefaultCase{"Level", 1}, DefaultCase{"Exp", 0},
                      DefaultCase{"MaxExp", 75}, DefaultCase{"HP", 75}, DefaultCase{"MP", 50},
                      DefaultCase{"EatStat", 30}, DefaultCase{"DrinkStat", 30}, DefaultCase{"Tutorial", 0},
                      DefaultCase{"AttackCount0", 2}, DefaultCase{"AttackCount1", 2}, DefaultCase{"S_Atk", 1},
                      DefaultCase{"Policy", 1}, DefaultCase{"setTexture", 0}, DefaultCase{"info3", 0},
                      DefaultCase{"Pack2", 0}, DefaultCase{"currentQuest", 0}));

TEST(SavedKeys, KeysDifferByLetterCase) {
    World w;
    auto services = Services::InMemory(w.log);
    w.setServices(services.get());
    SavedSettings::Set(w, keys::CurrentQuest, 5);
    EXPECT_EQ(SavedSettings::Get(w, keys::CurrentQuest), 5);
    // Had the two spellings shared one entry, this would read the 5 written above.
    EXPECT_EQ(SavedSettings::Get(w, keys::currentQuestLower), 0);
    EXPECT_EQ(keys::Numbered(keys::AttackCountPrefix, 1), "AttackCount1");
}

TEST(SavedKeys, WithoutServicesReadsGiveDefaultsAndWritesAreLogged) {
    World w;
    EXPECT_EQ(SavedSettings::Get(w, keys::Level), 1);
    // With nowhere to store it the 3 is dropped and leaves a line in the log, so the next read
    // gives the default 1 again.
    SavedSettings::Set(w, keys::Level, 3);
    EXPECT_EQ(SavedSettings::Get(w, keys::Level), 1);
    EXPECT_TRUE(w.log.Contains("\"Level\" not saved"));
    Coins::Add(w, 10);
    EXPECT_EQ(Coins::Balance(w), 0);
}

TEST(SavedKeys, EveryValueWrittenIsReadBackAfterARestart) {
    // The process id keeps test processes that run side by side out of each other's directory.
    const auto dir = std::filesystem::temp_directory_path() / ("aq-core-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    {
        // This block closes the first world and its store before the second block opens the same
        // directory.
        World w;
        auto services = Services::OpenOnDisk(dir, w.log);
        // A store that is not persistent would leave the second block nothing to read.
        ASSERT_TRUE(services->persistent());
        w.setServices(services.get());
        SavedSettings::Set(w, keys::Level, 12);
        SavedSettings::Set(w, keys::PlayerX, 1.25f);
        SavedSettings::Set(w, keys::PlayerName, "Simba");
        // The prefix and the 4 are joined to "info4", the key the second block reads by its full
        // name.
        SavedSettings::SetInt(w, keys::Numbered(keys::InfoPrefix, 4), 1);
        Coins::Add(w, 1250);
        // A negative amount takes coins away: 1250 - 1000 leaves the 250 expected after the
        // restart.
        Coins::Add(w, -1000);
    }
    {
        World w;
        auto services = Services::OpenOnDisk(dir, w.log);
        w.setServices(services.get());
        EXPECT_EQ(SavedSettings::Get(w, keys::Level), 12);
        EXPECT_FLOAT_EQ(SavedSettings::Get(w, keys::PlayerX), 1.25f);
        EXPECT_EQ(SavedSettings::Get(w, keys::PlayerName), "Simba");
        EXPECT_EQ(SavedSettings::GetInt(w, "info4"), 1);
        EXPECT_EQ(Coins::Balance(w), 250);
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace aq
