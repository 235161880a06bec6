// The engine's frame against a plain loop doing the same work, a routine resume, a tag look-up,
// and a count of heap allocations per steady-state frame (support/AllocationCount).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>
#include <vector>

#include "platform/engine/World.h"
#include "support/AllocationCount.h"

namespace aq {

// The per-object work both sides do: advance a phase and wrap it.
struct Phase {
    float phase = 0;
    float speed = 1;
    void Advance(float dt) {
        phase += speed * dt;
        if (phase > 1) phase -= 1;
    }
};

class Spinner : public Behaviour {
    AQ_CLASS(Spinner, Behaviour)
  public:
    Phase p;
    void Update() override { p.Advance(time().deltaTime); }
};

// A behaviour that uses the rest of the per-frame engine: a tag look-up, a message by name,
// a routine that waits and an invocation that repeats.
class Busy : public Behaviour {
    AQ_CLASS(Busy, Behaviour)
  public:
    int found = 0;
    int pings = 0;
    int wakes = 0;
    std::vector<GameObject*> enemies;
    void Start() override {
        enemies.reserve(16);
        StartRoutine(Pulse());
        InvokeRepeating("Ping", 0.05f, 0.05f);
    }
    void Update() override {
        world().FindGameObjectsWithTag("Enemy", enemies);
        found += static_cast<int>(enemies.size());
        if (world().FindWithTag("Player")) gameObject().SendMessage("Ping");
    }
    void Ping() { ++pings; }
    Routine Pulse() {
        for (;;) {
            co_await Wait(0.1);
            ++wakes;
            co_await NextFrame();
        }
    }
};

class Resumer : public Behaviour {
    AQ_CLASS(Resumer, Behaviour)
  public:
    int64_t steps = 0;
    Routine EveryFrame() {
        for (;;) {
            co_await Wait(0);
            ++steps;
        }
    }
};

AQ_REGISTER(Resumer) {}
AQ_REGISTER(Spinner) {}
AQ_REGISTER(Busy) {
    r.method("Ping", &Busy::Ping);
}
namespace {

constexpr float kDt = 1.0f / 60;

void Warm(World& w) {
    for (int i = 0; i < 300; ++i)
        w.Step(kDt);  // lists compacted, queues at their size
}

void ReportAllocations(benchmark::State& state, size_t before) {
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(AllocationCount() - before) /
                                                        static_cast<double>(state.iterations()));
}

void BM_EmptyFrame(benchmark::State& state) {
    // The fixed cost of a frame: clock, input edges, the empty passes.
    World w;
    Warm(w);
    const size_t before = AllocationCount();
    for (auto _ : state)
        w.Step(kDt);
    ReportAllocations(state, before);
}
BENCHMARK(BM_EmptyFrame);

void BM_Frame(benchmark::State& state) {
    World w;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i)
        w.CreateObject("Spinner").AddComponent<Spinner>().p.speed = 1 + 0.001f * i;
    Warm(w);
    const size_t before = AllocationCount();
    for (auto _ : state)
        w.Step(kDt);
    ReportAllocations(state, before);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_Frame)->Arg(100)->Arg(1000)->Arg(10000);

void BM_PlainLoop(benchmark::State& state) {
    // The same objects as separate heap blocks, as the engine has them, reached through pointers.
    const int n = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<Phase>> items;
    for (int i = 0; i < n; ++i)
        items.push_back(std::make_unique<Phase>(Phase{0, 1 + 0.001f * i}));
    for (auto _ : state) {
        for (auto& p : items)
            p->Advance(kDt);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_PlainLoop)->Arg(100)->Arg(1000)->Arg(10000);

void BM_FrameWithEverything(benchmark::State& state) {
    // Behaviours that look up tags, send messages, run routines and repeat invocations.
    World w;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < 10; ++i)
        w.CreateObject("Enemy").setTag("Enemy");
    w.CreateObject("Player").setTag("Player");
    for (int i = 0; i < n; ++i)
        w.CreateObject("Busy").AddComponent<Busy>();
    Warm(w);
    const size_t before = AllocationCount();
    for (auto _ : state)
        w.Step(kDt);
    ReportAllocations(state, before);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FrameWithEverything)->Arg(100)->Arg(1000);

void BM_RoutineResume(benchmark::State& state) {
    // Each frame resumes every routine once; the time per item is one resume.
    World w;
    const int n = static_cast<int>(state.range(0));
    auto& r = w.CreateObject("Resumer").AddComponent<Resumer>();
    for (int i = 0; i < n; ++i)
        r.StartRoutine(r.EveryFrame());
    Warm(w);
    const size_t before = AllocationCount();
    for (auto _ : state)
        w.Step(kDt);
    ReportAllocations(state, before);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_RoutineResume)->Arg(1000);

void BM_TagLookup(benchmark::State& state) {
    // Ten matches in scenes of growing size: the cost follows the matches.
    World w;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i)
        w.CreateObject("Prop").setTag(i % (n / 10) == 0 ? "Enemy" : "Props");
    std::vector<GameObject*> out;
    out.reserve(16);
    const size_t before = AllocationCount();
    for (auto _ : state) {
        w.FindGameObjectsWithTag("Enemy", out);
        benchmark::DoNotOptimize(out.data());
        benchmark::DoNotOptimize(w.FindWithTag("Enemy"));
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_TagLookup)->Arg(1000)->Arg(10000);

}  // namespace
}  // namespace aq

BENCHMARK_MAIN();
