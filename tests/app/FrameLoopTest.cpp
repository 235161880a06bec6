/*
 * Runs a FrameLoop over a World with in-memory services and checks how far each pace moves
 * unscaled time and what ends a run. The tests steer the loop through its hooks: a false from
 * beforeFrame closes the window, and afterFrame can quit the app after a chosen frame.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "app/AdTicker.h"
#include "app/FrameLoop.h"
#include "platform/engine/World.h"
#include "platform/services/Services.h"

namespace aq {
namespace {

using Pace = FrameLoop::Pace;

struct Loop : ::testing::Test {
    Loop() { world.setServices(services.get()); }
    ~Loop() override { world.setServices(nullptr); }
    // Must be declared before services, whose initializer takes world.log; services is then
    // destroyed first, after the destructor has detached it.
    World world;
    std::unique_ptr<Services> services = Services::InMemory(world.log);
};

TEST_F(Loop, FixedPaceStepsASixtiethAndRealTimeStepsTheTimeSinceTheLastFrame) {
    struct Case {
        Pace pace;
        bool realTime;
    };
    for (const Case c : {Case{Pace::Fixed, false}, Case{Pace::RealTime, true}}) {
        FrameLoop loop(world, c.pace);
        // A slow frame: the window waits for events or vsync.
        loop.beforeFrame = [] {
            // Longer than a sixtieth, so the paces differ: two real frames take at least 0.08 s.
            std::this_thread::sleep_for(std::chrono::milliseconds(40));
            return true;
        };
        // Both cases share one world, so the second starts with time already on its clock.
        const float before = world.time.unscaledTime;
        ASSERT_EQ(loop.Run(2), 2);
        if (c.realTime) {
            EXPECT_GE(world.time.unscaledDeltaTime, 0.04f);
            EXPECT_GE(world.time.unscaledTime - before, 0.08f);
        } else {
            EXPECT_FLOAT_EQ(world.time.unscaledDeltaTime, FrameLoop::kFrameSeconds);
            EXPECT_FLOAT_EQ(world.time.unscaledTime - before, 2 * FrameLoop::kFrameSeconds);
        }
        EXPECT_EQ(loop.framesRun(), 2);
        EXPECT_NE(world.findSystem<AdTicker>(), nullptr);
    }
}

TEST_F(Loop, RunUntilQuitEndsWhenTheGameQuitsOrTheWindowCloses) {
    for (const bool closeWindow : {false, true}) {
        // The first pass leaves the shared app quit, which would end the second loop early.
        services->app().ClearQuit();
        FrameLoop loop(world, Pace::RealTime);
        int frames = 0;
        // After three frames the fourth call returns false and that frame is not counted, giving
        // 3; a quit inside the fifth afterFrame still counts that frame, giving 5.
        loop.beforeFrame = [&] { return !(closeWindow && frames == 3); };
        loop.afterFrame = [&] {
            if (++frames == 5) services->app().Quit();
        };
        EXPECT_EQ(loop.RunUntilQuit(), closeWindow ? 3 : 5);
        EXPECT_TRUE(loop.quitRequested());
        EXPECT_EQ(loop.Run(1), 0);  // nothing runs once it has ended
    }
}

}  // namespace
}  // namespace aq
