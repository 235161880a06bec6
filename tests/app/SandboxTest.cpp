#include <gtest/gtest.h>

#include "content/Sandbox.h"
#include "content/SandboxCounter.h"
#include "platform/engine/World.h"

namespace aq {
namespace {

int gExtraRuns = 0;
const bool extraRegistered = (RegisterSandboxExtra([](World& w) {
                                  ++gExtraRuns;
                                  w.CreateObject("FromExtra").setTag("Extra");
                              }),
                              true);

TEST(Sandbox, BuildsItsObjectsAndTheExtrasEveryLoad) {
    ASSERT_TRUE(extraRegistered);
    World w;
    const int before = gExtraRuns;
    ASSERT_TRUE(w.LoadSceneNow(sandbox::kSceneName));
    EXPECT_EQ(gExtraRuns, before + 1);
    EXPECT_NE(w.Find("FromExtra"), nullptr);
    EXPECT_EQ(w.FindGameObjectsWithTag("Props").size(), 2u);
    ASSERT_TRUE(w.LoadSceneNow(sandbox::kSceneName));
    EXPECT_EQ(gExtraRuns, before + 2);
    EXPECT_EQ(w.FindGameObjectsWithTag("Extra").size(), 1u);  // the first build's objects are gone
}

TEST(Sandbox, CounterTicksInScaledTimeAndStopsWhenPaused) {
    World w;
    ASSERT_TRUE(w.LoadSceneNow(sandbox::kSceneName));
    auto* counter = w.FindObjectOfType<SandboxCounter>();
    ASSERT_NE(counter, nullptr);
    // The routine starts with Start on the first frame, then ticks every 0.5 s.
    for (int i = 0; i < 65; ++i)
        w.Step(1.0f / 60);
    EXPECT_EQ(counter->ticks, 2);
    w.time.timeScale = 0;
    for (int i = 0; i < 120; ++i)
        w.Step(1.0f / 60);
    EXPECT_EQ(counter->ticks, 2);
}

}  // namespace
}  // namespace aq
