/*
 * Checks the order in which a World runs its hooks within a frame and how frame time reaches them.
 * A Recorder component and small world systems append a name to one shared list as their hooks
 * run, and the tests compare that list, or counts taken from it, after calls to Step. Because the
 * list outlives a fixture, it has to be emptied before each test, and again wherever an earlier
 * frame's entries would blur the result.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <utility>

#include "platform/engine/World.h"

namespace aq::test {

std::vector<std::string>& Order() {
    static std::vector<std::string> list;
    return list;
}

// Notes every per-frame hook, a routine step and an invocation in one list.
class Recorder : public Behaviour {
    AQ_CLASS(Recorder, Behaviour)
  public:
    int fixedSteps = 0;
    // Starts at an impossible delta, so the case with time scale 0 can tell an Update that got 0
    // from one that never ran.
    float lastDelta = -1;
    void Start() override {
        Order().push_back("Start");
        StartRoutine(Steps());
        // Due at once and then a second later; OneFrameRunsInTheDocumentedOrder covers just 0.07
        // s, so the repeat does not show in its list.
        InvokeRepeating("Invoked", 0, 1);
    }
    void FixedUpdate() override {
        ++fixedSteps;
        Order().push_back("FixedUpdate");
    }
    void Update() override {
        lastDelta = time().deltaTime;
        Order().push_back("Update");
    }
    void LateUpdate() override { Order().push_back("LateUpdate"); }
    void OnGUI() override { Order().push_back("OnGUI"); }
    void OnDestroy() override { Order().push_back("OnDestroy"); }
    void Invoked() { Order().push_back("Invoked"); }
    Routine Steps() {
        for (;;) {
            // The wait comes before the note, so the frame that starts the routine leaves no
            // entry.
            co_await NextFrame();
            Order().push_back("Routine");
        }
    }
};

AQ_REGISTER(Recorder) {
    // InvokeRepeating looks the method up by this string, so it must match the one used in Start.
    r.method("Invoked", &Recorder::Invoked);
}

// A world system noting its own hooks.
class RecorderSystem : public WorldSystem {
  public:
    explicit RecorderSystem(World&) {}
    void FixedStep(float) override { Order().push_back("system FixedStep"); }
    void BeforeUpdate() override { Order().push_back("system BeforeUpdate"); }
    void BeforeGui() override { Order().push_back("system BeforeGui"); }
    void EndOfFrame() override { Order().push_back("system EndOfFrame"); }
};

// Systems made by another system's hook while the systems are walked (as a click that enables
// the first 2D collider makes the pointer picker): some run before it, some after.
template <int N>
class LateSystem : public WorldSystem {
  public:
    explicit LateSystem(World&) {}
    // Of the eight instances 0 to 7, the odd ones ask for -1 and the even ones for 1, which puts
    // new systems on both sides of the one being walked.
    int order() const override { return N % 2 ? -1 : 1; }
    void BeforeUpdate() override { Order().push_back("late BeforeUpdate"); }
    void BeforeGui() override { Order().push_back("late BeforeGui"); }
};

class MakerSystem : public WorldSystem {
  public:
    explicit MakerSystem(World& w) : w_(w) {}
    void BeforeUpdate() override {
        Order().push_back("maker BeforeUpdate");
        if (made_) return;
        made_ = true;
        MakeAll(std::make_integer_sequence<int, 8>{});
    }

  private:
    // Expands to one system call for each N; LateSystem<0> to LateSystem<7> are distinct types, so
    // eight systems appear rather than one found eight times.
    template <int... N>
    void MakeAll(std::integer_sequence<int, N...>) {
        (w_.system<LateSystem<N>>(), ...);
    }
    World& w_;
    bool made_ = false;
};

namespace {

class FrameOrder : public ::testing::Test {
  protected:
    void SetUp() override { Order().clear(); }
    // Declaration order matters: the object needs the world and the component needs the object.
    World w;
    GameObject& obj = w.CreateObject("Recorder");
    Recorder& rec = obj.AddComponent<Recorder>();
};

TEST_F(FrameOrder, OneFrameRunsInTheDocumentedOrder) {
    w.system<RecorderSystem>();
    w.Step(0.03f);  // one fixed step of 0.02, 0.01 left over
    // Drops the first frame, whose Start and first invocation would hide the regular order.
    Order().clear();
    w.Step(0.03f);  // 0.04 accumulated: two fixed steps
    w.Destroy(&obj);
    w.Step(0.01f);  // none
    const std::vector<std::string> want{
        // second frame
        "FixedUpdate", "system FixedStep", "FixedUpdate", "system FixedStep", "system BeforeUpdate", "Update",
        "Routine", "LateUpdate", "system BeforeGui", "OnGUI", "system EndOfFrame",
        // third frame: the removal at its end, before the systems' end of frame
        "system BeforeUpdate", "Update", "Routine", "LateUpdate", "system BeforeGui", "OnGUI", "OnDestroy",
        "system EndOfFrame"};
    EXPECT_EQ(Order(), want);
}

TEST_F(FrameOrder, ASystemMadeDuringTheSystemsHooksJoinsAfterThem) {
    w.system<MakerSystem>();
    w.system<RecorderSystem>();  // walked after the maker
    w.Step(0.01f);
    auto count = [](const char* what) { return std::count(Order().begin(), Order().end(), what); };
    EXPECT_EQ(count("maker BeforeUpdate"), 1) << "the walk goes on once, unmoved";
    EXPECT_EQ(count("system BeforeUpdate"), 1) << "and reaches the systems after the maker";
    EXPECT_EQ(count("late BeforeUpdate"), 0) << "made during that hook: not in it";
    EXPECT_EQ(count("late BeforeGui"), 8) << "but in every later one";
    EXPECT_EQ(&w.system<LateSystem<3>>(), w.findSystem<LateSystem<3>>()) << "found at once, made once";
    Order().clear();
    w.Step(0.01f);
    EXPECT_EQ(count("maker BeforeUpdate"), 1);
    EXPECT_EQ(count("late BeforeUpdate"), 8);
}

TEST_F(FrameOrder, StartInvocationsAndRoutinesOnTheFirstFrame) {
    // A 0.01 s frame is shorter than the 0.02 s fixed step, which is why FixedUpdate is missing
    // from the list.
    w.Step(0.01f);
    EXPECT_EQ(Order(), (std::vector<std::string>{"Start", "Update", "Invoked", "LateUpdate", "OnGUI"}))
        << "started in Start: the invocation is due at once, the routine waits a frame";
}

TEST_F(FrameOrder, FixedStepsFollowScaledTime) {
    struct Case {
        float scale;
        int steps;
    };
    // A world per case keeps leftover fixed time from carrying over. 64 steps of 1/64 make one
    // second: at scale 1 that holds 50 fixed steps of 0.02, at 0.5 it holds 25.
    for (const Case c : {Case{1, 50}, Case{0.5f, 25}, Case{0, 0}}) {
        World world;
        auto& r = world.CreateObject("R").AddComponent<Recorder>();
        world.time.timeScale = c.scale;
        for (int i = 0; i < 64; ++i)
            world.Step(1.0f / 64);
        EXPECT_EQ(r.fixedSteps, c.steps) << "time scale " << c.scale;
        EXPECT_EQ(r.lastDelta, c.scale / 64) << "Update still runs, with the scaled delta";
    }
}

TEST_F(FrameOrder, ALongStallIsClampedAndBadFrameTimesCountAsZero) {
    w.Step(5.0f);
    EXPECT_FLOAT_EQ(static_cast<float>(w.time.time), w.time.maximumDeltaTime);
    const double before = w.time.time;
    // Both bad values still count as frames, hence a frameCount of 3, but add nothing to the
    // clock.
    w.Step(-1.0f);
    w.Step(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(w.time.time, before);
    EXPECT_EQ(w.time.frameCount, 3);
    w.time.timeScale = -2;  // never runs the clock backwards
    w.Step(0.1f);
    EXPECT_EQ(w.time.time, before);
    EXPECT_EQ(w.time.timeScale, 0);
}

}  // namespace
}  // namespace aq::test
