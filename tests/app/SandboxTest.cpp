/*
 * Loads the sandbox scene, plain and with an add-on, and checks what each build creates and how
 * its counter follows scaled time. The add-on counts its runs in a global, which the first test
 * compares before and after each load.
 */
#include <gtest/gtest.h>

#include "content/Sandbox.h"
#include "content/SandboxCounter.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/World.h"

namespace aq {
namespace {

// The sandbox with an add-on that only this scene's builds run.
int gAddOnRuns = 0;
constexpr const char* kSandboxWithAddOn = "SandboxWithTestAddOn";
// Registers the scene during static initialization, before the tests run; the comma expression
// discards the call's result and yields true.
const bool addOnScene =
    (Scenes::Register(kSandboxWithAddOn,
                      [](World& w) {
                          BuildSandbox(w, {[](World& world) {
                                           ++gAddOnRuns;
                                           world.CreateObject("FromAddOn").setTag("Extra");
                                       }});
                      }),
     true);

TEST(Sandbox, BuildsItsObjectsAndTheAddOnsEveryLoad) {
    ASSERT_TRUE(addOnScene);
    World w;
    // The counter outlives a test, so only differences from this value are compared.
    const int before = gAddOnRuns;
    ASSERT_TRUE(w.LoadSceneNow(kSandboxWithAddOn));
    EXPECT_EQ(gAddOnRuns, before + 1);
    EXPECT_NE(w.Find("FromAddOn"), nullptr);
    EXPECT_EQ(w.FindGameObjectsWithTag("Props").size(), 2u);
    ASSERT_TRUE(w.LoadSceneNow(kSandboxWithAddOn));
    EXPECT_EQ(gAddOnRuns, before + 2);
    EXPECT_EQ(w.FindGameObjectsWithTag("Extra").size(), 1u);  // the first build's objects are gone
    ASSERT_TRUE(w.LoadSceneNow(sandbox::kSceneName));
    EXPECT_EQ(gAddOnRuns, before + 2) << "the plain sandbox runs no add-on";
    EXPECT_EQ(w.Find("FromAddOn"), nullptr);
}

TEST(Sandbox, CounterTicksInScaledTimeAndStopsWhenPaused) {
    World w;
    ASSERT_TRUE(w.LoadSceneNow(sandbox::kSceneName));
    auto* counter = w.FindObjectOfType<SandboxCounter>();
    ASSERT_NE(counter, nullptr);
    // The routine starts with Start on the first frame, then ticks every 0.5 s.
    for (int i = 0; i < 65; ++i)
        w.Step(1.0f / 60);
    // 65 frames are about 1.08 s: ticks fall near 0.5 and 1.0, with a few frames to spare and the
    // third not yet due.
    EXPECT_EQ(counter->ticks, 2);
    // Unscaled, the next 120 frames would bring about four more ticks.
    w.time.timeScale = 0;
    for (int i = 0; i < 120; ++i)
        w.Step(1.0f / 60);
    EXPECT_EQ(counter->ticks, 2);
}

}  // namespace
}  // namespace aq
