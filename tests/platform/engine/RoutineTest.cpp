#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/RoutineFrames.h"
#include "platform/engine/World.h"

namespace aq::test {

// Routines for the tests below; each notes the clock when it passes a step.
class Runner : public Behaviour {
    AQ_CLASS(Runner, Behaviour)
  public:
    std::vector<double> marks;
    std::vector<int64_t> frames;
    int steps = 0;
    bool flag = false;
    std::shared_ptr<int> frameAlive;  // a local of a routine frame shares this; released when it dies

    void Mark() {
        marks.push_back(time().time);
        frames.push_back(time().frameCount);
    }

    Routine Waits(double seconds, int count) {
        for (int i = 0; i < count; ++i) {
            co_await Wait(seconds);
            Mark();
        }
    }
    Routine TinyThenLong() {
        for (int i = 0; i < 100; ++i) {
            co_await Wait(0.001);
            Mark();
        }
        co_await Wait(0.5);
        Mark();
    }
    Routine Realtime(double seconds) {
        co_await WaitRealtime(seconds);
        Mark();
    }
    Routine Forever() {
        std::shared_ptr<int> keep = frameAlive;
        for (;;) {
            co_await Wait(0);
            ++steps;
        }
    }
    Routine Frames(int count) {
        for (int i = 0; i < count; ++i) {
            co_await NextFrame();
            Mark();
        }
    }
    Routine UntilFlag() {
        co_await WaitUntil([this] { return flag; });
        Mark();
        co_await WaitWhile([this] { return flag; });
        Mark();
    }
    Routine Child(double seconds) {
        co_await Wait(seconds);
        Mark();
    }
    Routine Parent() {
        co_await Wait(0.25);
        Mark();
        co_await Child(0.25);
        Mark();  // at once, in the frame the child ended
        co_await Wait(0.25);
        Mark();
    }
    Routine Instant() { co_return; }
    Routine ParentOfInstant() {
        co_await Instant();
        Mark();
    }
    // The safe spellings of the forms that trip g++ 12: a predicate that owns memory is named
    // before the co_await, and a child routine may take a computed string argument.
    Routine Captures(std::string name) {
        const std::string wanted = name + "!";
        auto ready = [wanted, this] { return flag && wanted.size() > 1; };
        co_await WaitUntil(ready);
        auto named = Wait(0.25);
        co_await named;
        co_await Named(name + " and a tail long enough to live on the heap");
        Mark();
    }
    Routine Named(std::string text) {
        co_await NextFrame();
        if (text.size() > 20) ++steps;
    }
    Routine StopsItself() {
        co_await NextFrame();
        ++steps;
        StopAllRoutines();
        co_await NextFrame();
        ++steps;  // never reached
    }
    // A frame of about `Bytes` bytes: the array lives across the wait.
    template <size_t Bytes>
    Routine Sized() {
        [[maybe_unused]] volatile char pad[Bytes] = {};
        co_await Wait(0.01);
        pad[Bytes - 1] = 1;
        ++steps;
    }
    Routine Deactivates() {
        co_await NextFrame();
        gameObject().SetActive(false);
        ++steps;  // runs on to the next suspension, then the routine ends
        co_await NextFrame();
        ++steps;
    }
};

AQ_REGISTER(Runner) {}

namespace {

constexpr float kDt = 1.0f / 64;  // exact in binary, so clock values compare exactly

class Routines : public ::testing::Test {
  protected:
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            w.Step(kDt);
    }
    World w;
    GameObject& obj = w.CreateObject("Runner");
    Runner& run = obj.AddComponent<Runner>();
};

TEST_F(Routines, ASequenceOfWaitsLastsTheSumOfItsWaits) {
    // 0.3 s is not a whole number of frames: each wait chains from the last one's ideal end,
    // so the error never builds up past one frame.
    run.StartRoutine(run.Waits(0.3, 10));
    Frames(200);
    ASSERT_EQ(run.marks.size(), 10u);
    for (size_t i = 0; i < run.marks.size(); ++i) {
        const double ideal = 0.3 * static_cast<double>(i + 1);
        EXPECT_GE(run.marks[i], ideal - 1e-9);
        EXPECT_LT(run.marks[i], ideal + kDt) << "wait " << i;
    }
}

TEST_F(Routines, ARoutineStartedMidRunCountsFromItsStart) {
    Frames(10);
    run.StartRoutine(run.Waits(0.5, 2));
    Frames(64);
    ASSERT_EQ(run.frames.size(), 2u);
    EXPECT_EQ(run.frames[0], 10 + 32);
    EXPECT_EQ(run.frames[1], 10 + 64);
}

TEST_F(Routines, WaitsStretchWithTheTimeScale) {
    w.time.timeScale = 0.5f;
    run.StartRoutine(run.Waits(1.0, 1));
    Frames(127);
    EXPECT_TRUE(run.marks.empty());
    Frames(1);  // two real seconds
    EXPECT_EQ(run.marks.size(), 1u);
}

TEST_F(Routines, WaitsFreezeAtTimeScaleZeroAndGoOnAfterwards) {
    run.StartRoutine(run.Waits(0.5, 1));
    Frames(16);
    w.time.timeScale = 0;
    Frames(500);
    EXPECT_TRUE(run.marks.empty());
    w.time.timeScale = 1;
    Frames(15);
    EXPECT_TRUE(run.marks.empty());
    Frames(1);
    EXPECT_EQ(run.marks.size(), 1u);
}

TEST_F(Routines, RealtimeWaitsIgnoreTheTimeScale) {
    w.time.timeScale = 0;
    run.StartRoutine(run.Realtime(0.5));
    Frames(31);
    EXPECT_TRUE(run.marks.empty());
    Frames(1);
    EXPECT_EQ(run.marks.size(), 1u);
}

TEST_F(Routines, ARoutineResumesAtMostOncePerFrame) {
    run.StartRoutine(run.Forever());
    Frames(10);
    EXPECT_EQ(run.steps, 10);
}

TEST_F(Routines, TinyWaitsDoNotBankTimeForALaterWait) {
    run.StartRoutine(run.TinyThenLong());  // tiny waits go one a frame, far slower than asked
    Frames(140);
    ASSERT_EQ(run.frames.size(), 101u);
    EXPECT_EQ(run.frames[99], 100);
    // Counted from the previous frame at the earliest, so at most one frame short of 32.
    EXPECT_GE(run.frames[100], 100 + 31);
    EXPECT_LE(run.frames[100], 100 + 32);
}

TEST_F(Routines, NextFrameAndConditions) {
    run.StartRoutine(run.Frames(3));
    Frames(3);
    EXPECT_EQ(run.frames, (std::vector<int64_t>{1, 2, 3}));
    run.frames.clear();
    run.StartRoutine(run.UntilFlag());
    Frames(5);
    EXPECT_TRUE(run.frames.empty());
    run.flag = true;
    Frames(1);
    run.flag = false;
    Frames(1);
    EXPECT_EQ(run.frames, (std::vector<int64_t>{9, 10}));
}

TEST_F(Routines, ANestedRoutineKeepsTheParentsClock) {
    run.StartRoutine(run.Parent());
    Frames(64);
    ASSERT_EQ(run.marks.size(), 4u);
    EXPECT_EQ(run.marks, (std::vector<double>{0.25, 0.5, 0.5, 0.75}));
}

TEST_F(Routines, AParentOfARoutineThatEndsAtOnceGoesOnNextFrame) {
    run.StartRoutine(run.ParentOfInstant());
    EXPECT_TRUE(run.marks.empty());
    Frames(1);
    EXPECT_EQ(run.frames, (std::vector<int64_t>{1}));
    EXPECT_EQ(w.routineCount(), 0u);
}

TEST_F(Routines, CapturingPredicatesAndNamedAwaitablesAreSafe) {
    run.StartRoutine(run.Captures(std::string(40, 'x')));  // long enough to live on the heap
    Frames(3);
    run.flag = true;
    Frames(20);
    EXPECT_EQ(run.marks.size(), 1u);
    EXPECT_EQ(run.steps, 1);
}

TEST_F(Routines, ARoutineDiesWithItsOwnersDeactivationAndDoesNotComeBack) {
    auto alive = std::make_shared<int>(0);
    run.frameAlive = alive;
    run.StartRoutine(run.Forever());
    run.frameAlive.reset();
    Frames(3);
    EXPECT_EQ(alive.use_count(), 2);
    obj.SetActive(false);
    EXPECT_EQ(alive.use_count(), 1) << "the routine's frame is freed at once";
    EXPECT_EQ(w.routineCount(), 0u);
    obj.SetActive(true);
    Frames(3);
    EXPECT_EQ(run.steps, 3);
}

TEST_F(Routines, AnAncestorsDeactivationEndsItToo) {
    GameObject& root = w.CreateObject("Root");
    obj.transform().SetParent(&root.transform());
    run.StartRoutine(run.Forever());
    root.SetActive(false);
    EXPECT_EQ(w.routineCount(), 0u);
}

TEST_F(Routines, ADisabledBehavioursRoutinesGoOn) {
    run.StartRoutine(run.Forever());
    run.setEnabled(false);
    Frames(4);
    EXPECT_EQ(run.steps, 4);
}

TEST_F(Routines, ARoutineDiesWithItsOwnersRemoval) {
    auto alive = std::make_shared<int>(0);
    run.frameAlive = alive;
    run.StartRoutine(run.Forever());
    run.frameAlive.reset();
    w.Destroy(&obj);
    Frames(1);
    EXPECT_EQ(alive.use_count(), 1);
    EXPECT_EQ(w.routineCount(), 0u);
}

TEST_F(Routines, StoppingFromInsideTheRoutineOrByDeactivatingItsObject) {
    run.StartRoutine(run.StopsItself());
    Frames(5);
    EXPECT_EQ(run.steps, 1);
    EXPECT_EQ(w.routineCount(), 0u);
    run.steps = 0;
    run.StartRoutine(run.Deactivates());
    Frames(5);
    EXPECT_EQ(run.steps, 1);
    EXPECT_EQ(w.routineCount(), 0u);
}

TEST_F(Routines, StopRoutineEndsOnlyThatOne) {
    const RoutineId a = run.StartRoutine(run.Forever());
    run.StartRoutine(run.Waits(0.25, 1));
    run.StopRoutine(a);
    Frames(16);
    EXPECT_EQ(run.steps, 0);
    EXPECT_EQ(run.marks.size(), 1u);
}

TEST_F(Routines, AnInactiveObjectCannotStartOne) {
    obj.SetActive(false);
    EXPECT_EQ(run.StartRoutine(run.Forever()), 0u);
    EXPECT_TRUE(w.log.Contains("routine not started"));
    EXPECT_EQ(w.routineCount(), 0u);
}

TEST_F(Routines, AFinishedRoutinesFrameIsTakenByTheNextOfItsSize) {
    // Levels start bites, waits and knock-backs every few seconds: after the first of each
    // size, starting one must not ask the heap again.
    const struct {
        const char* what;
        Routine (*make)(Runner&);
    } kinds[] = {
        {"small", [](Runner& r) { return r.Sized<8>(); }},
        {"middling", [](Runner& r) { return r.Sized<1000>(); }},
        {"large", [](Runner& r) { return r.Sized<3900>(); }},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.what);
        // Two at once need two frames; from then on the kept ones go round.
        run.StartRoutine(k.make(run));
        run.StartRoutine(k.make(run));
        Frames(2);
        const size_t heap = RoutineFrames::fromHeap();
        const int before = run.steps;
        for (int i = 0; i < 50; ++i) {
            run.StartRoutine(k.make(run));
            run.StartRoutine(k.make(run));
            Frames(2);
        }
        EXPECT_EQ(run.steps, before + 100) << "every routine ran to its end";
        EXPECT_EQ(RoutineFrames::fromHeap(), heap);
        EXPECT_GE(RoutineFrames::kept(), 2u);
    }
}

TEST_F(Routines, AStoppedRoutinesFrameIsKeptToo) {
    run.StartRoutine(run.Sized<200>());
    Frames(2);
    const size_t heap = RoutineFrames::fromHeap();
    for (int i = 0; i < 20; ++i) {
        const RoutineId id = run.StartRoutine(run.Sized<200>());
        run.StopRoutine(id);
    }
    EXPECT_EQ(RoutineFrames::fromHeap(), heap);
}

}  // namespace
}  // namespace aq::test
