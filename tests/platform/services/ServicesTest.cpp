/*
 * Checks the bundle of settings, wallet and analytics in its two forms, on disk and in memory. The
 * on-disk test writes in one run and reads in a second one on the same directory, while a
 * directory that cannot be made must still give services that work for the run.
 */
#include <gtest/gtest.h>

#include "platform/engine/DevLog.h"
#include "platform/services/Services.h"
#include "platform/services/TempDir.h"

namespace aq {
namespace {

TEST(Services, OnDiskProgressOutlivesTheRun) {
    test::TempDir dir;
    const auto dataDir = dir / "nested" / "animal-quest";
    DevLog log;
    {
        auto services = Services::OpenOnDisk(dataDir, log);
        EXPECT_TRUE(services->persistent());
        services->settings().SetInt("CurrentQuest", 5);
        services->wallet().Add("coins", 1250);
        services->analytics().ProgressionEvent(ProgressionStatus::Complete, "level 4", "Score 250");
    }
    // Opening made both missing directory levels, "nested" and "animal-quest".
    EXPECT_TRUE(std::filesystem::exists(dataDir / "save.db"));
    EXPECT_TRUE(std::filesystem::exists(dataDir / "analytics.jsonl"));
    auto services = Services::OpenOnDisk(dataDir, log);
    EXPECT_EQ(services->settings().GetInt("CurrentQuest"), 5);
    EXPECT_EQ(services->wallet().GetBalance("coins"), 1250);
    // A normal first start and a normal restart leave no message at all.
    EXPECT_TRUE(log.entries().empty()) << log.entries().front();
}

TEST(Services, AnUnusableDataDirectoryStillGivesWorkingServices) {
    test::TempDir dir;
    // A regular file stands where a parent directory is needed, so creating "data" below it must
    // fail. It must come through unchanged.
    test::WriteBytes(dir / "blocker", "x");
    DevLog log;
    auto services = Services::OpenOnDisk(dir / "blocker" / "data", log);
    EXPECT_FALSE(services->persistent());
    services->settings().SetInt("Level", 2);
    services->wallet().Add("coins", 3);
    services->analytics().ProgressionEvent(ProgressionStatus::Fail, "level 0", "Score 0");
    EXPECT_EQ(services->settings().GetInt("Level"), 2);
    EXPECT_EQ(services->wallet().GetBalance("coins"), 3);
    EXPECT_TRUE(log.Contains("Cannot create the data directory"));
    EXPECT_TRUE(log.Contains("memory only"));
    EXPECT_EQ(test::ReadBytes(dir / "blocker"), "x");
}

TEST(Services, InMemoryServicesAreIndependent) {
    DevLog log;
    auto a = Services::InMemory(log);
    auto b = Services::InMemory(log);
    a->settings().SetString("PlayerName", "Rex");
    a->wallet().Add("coins", 10);
    EXPECT_EQ(b->settings().GetString("PlayerName"), "");
    EXPECT_EQ(b->wallet().GetBalance("coins"), 0);
    EXPECT_FALSE(a->persistent());
    // In-memory analytics has no file path.
    EXPECT_TRUE(a->analytics().file().empty());
}

}  // namespace
}  // namespace aq
