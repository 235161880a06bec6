/*
 * Checks calls that are asked for by name and made later: when they come, how scaled time moves
 * them, and what cancels them. Ticker notes the frame number of each call, and the fixture steps
 * its world in equal frames, so delays in seconds can be compared as frame numbers.
 */
#include <gtest/gtest.h>

#include "platform/engine/World.h"

namespace aq::test {

// Counts the calls made to it by name and when they came.
class Ticker : public Behaviour {
    AQ_CLASS(Ticker, Behaviour)
  public:
    std::vector<int64_t> calls;
    void Tick() { calls.push_back(time().frameCount); }
    void TickAndStop() {
        Tick();
        if (calls.size() == 2) CancelInvoke("TickAndStop");
    }
};

AQ_REGISTER(Ticker) {
    r.method("Tick", &Ticker::Tick);
    r.method("TickAndStop", &Ticker::TickAndStop);
}

namespace {

// A power of two, so sums of frames are exact: 0.5 s is frame 32, and 0.25 s more is frame 48.
constexpr float kDt = 1.0f / 64;

class Invocations : public ::testing::Test {
  protected:
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            w.Step(kDt);
    }
    World w;
    GameObject& obj = w.CreateObject("Ticker");
    Ticker& t = obj.AddComponent<Ticker>();
};

TEST_F(Invocations, RepeatedInvocationFirstAfterTheDelayThenEveryInterval) {
    t.InvokeRepeating("Tick", 0.5f, 0.25f);
    EXPECT_TRUE(t.IsInvoking("Tick"));
    Frames(32 + 16 * 3);
    EXPECT_EQ(t.calls, (std::vector<int64_t>{32, 48, 64, 80}));
}

TEST_F(Invocations, AnIntervalThatIsNotWholeFramesDoesNotDrift) {
    t.InvokeRepeating("Tick", 0.1f, 0.1f);
    // 645 frames are about 10.08 s, so call 100 at 10.0 s is in and the next at 10.1 s is out.
    // Rounding each interval up to 7 whole frames would give only 92.
    Frames(645);  // a little over ten seconds
    EXPECT_EQ(t.calls.size(), 100u);
}

TEST_F(Invocations, ASingleInvocationCallsOnce) {
    t.Invoke("Tick", 0.25f);
    Frames(100);
    EXPECT_EQ(t.calls, (std::vector<int64_t>{16}));
    EXPECT_FALSE(t.IsInvoking("Tick"));
}

TEST_F(Invocations, ScaledTimeStretchesAndZeroFreezes) {
    t.InvokeRepeating("Tick", 0.25f, 0.25f);
    w.time.timeScale = 0.5f;
    Frames(32);
    EXPECT_EQ(t.calls.size(), 1u);
    w.time.timeScale = 0;
    Frames(200);
    EXPECT_EQ(t.calls.size(), 1u);
}

TEST_F(Invocations, CancelStopsItEvenFromInsideTheCall) {
    t.InvokeRepeating("TickAndStop", 0, 0.25f);
    Frames(100);
    EXPECT_EQ(t.calls.size(), 2u);
    t.InvokeRepeating("Tick", 0, 0.25f);
    t.CancelInvoke();
    Frames(100);
    EXPECT_EQ(t.calls.size(), 2u);
}

TEST_F(Invocations, GoOnWhileTheObjectIsHiddenAndEndWithIt) {
    t.InvokeRepeating("Tick", 0.25f, 0.25f);
    obj.SetActive(false);
    Frames(32);
    EXPECT_EQ(t.calls.size(), 2u);
    // Removing the object takes t with it, so the last check asks the world and not the ticker.
    w.Destroy(&obj);
    Frames(64);
    EXPECT_EQ(w.AllObjects().size(), 0u);
}

TEST_F(Invocations, AMissingOperationIsLoggedNotFatal) {
    t.Invoke("NoSuchThing", 0);
    Frames(1);
    EXPECT_TRUE(w.log.Contains("no operation NoSuchThing on Ticker"));
}

}  // namespace
}  // namespace aq::test
