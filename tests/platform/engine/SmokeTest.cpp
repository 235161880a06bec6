/*
 * Takes one object through the engine's main paths in a single test: updates, a routine with
 * waits, a message sent by method name, and removal at the end of a frame.
 */
#include <gtest/gtest.h>

#include "platform/engine/Scenes.h"
#include "platform/engine/World.h"

namespace aq {
namespace {

class Counter : public Behaviour {
    AQ_CLASS(Counter, Behaviour)
  public:
    int updates = 0;
    int bumps = 0;
    std::vector<double> wakes;
    void Update() override { ++updates; }
    void Bump() { ++bumps; }
    Routine Waits() {
        for (int i = 0; i < 3; ++i) {
            co_await Wait(0.5);
            wakes.push_back(time().time);
        }
    }
};

}  // namespace

AQ_REGISTER(Counter) {
    r.field("updates", &Counter::updates);
    r.method("Bump", &Counter::Bump);
}

namespace {

TEST(EngineSmoke, FrameRoutineAndMessages) {
    World w;
    GameObject& o = w.CreateObject("A");
    auto& c = o.AddComponent<Counter>();
    c.StartRoutine(c.Waits());
    for (int i = 0; i < 120; ++i)
        w.Step(1.0f / 60);
    EXPECT_EQ(c.updates, 120);
    ASSERT_EQ(c.wakes.size(), 3u);
    // Three waits of 0.5 s ideally end at 1.5 s. A routine resumes only on a frame, so it may be
    // up to 1/60 s late.
    EXPECT_NEAR(c.wakes[2], 1.5, 1.0 / 60 + 1e-6);
    // The result is the number of receivers, here the one Counter.
    EXPECT_EQ(o.SendMessage("Bump"), 1);
    EXPECT_EQ(c.bumps, 1);
    Ref<Counter> ref(c);
    w.Destroy(&o);
    EXPECT_TRUE(ref);
    w.Step(1.0f / 60);
    EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace aq
