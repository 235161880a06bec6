#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/World.h"
#include "platform/services/Services.h"

namespace aq::test {

// A world on an in-memory save, for tests that build and play the level.
struct LevelRig : ::testing::Test {
    World w;
    std::unique_ptr<Services> services = Services::InMemory(w.log);
    void SetUp() override { w.setServices(services.get()); }
    void TearDown() override { w.setServices(nullptr); }
    void Run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i)
            w.Step(1.0f / 60);
    }
    // The save of a player past the tutorial, on `row` at `level`.
    void SaveRow(int row, int level) {
        services->settings().SetInt("Tutorial", 1);
        services->settings().SetInt("CurrentQuest", row);
        services->settings().SetInt("Level", level);
    }
};

}  // namespace aq::test
