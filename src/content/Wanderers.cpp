/*
 * Benchmarks a crowd of capsules that wander on a plane, turn when they bump and pass through
 * trigger spheres. RunWanderersBench builds the world, steps it through a warm-up and a measured
 * window, then writes a result line to one stream and a line of checks to the other. The
 * behaviours share one Run, where they leave times and counts. Creation order matters: the frame
 * markers must enclose the animals to time the script phase, and the animals draw from one seeded
 * generator in the order they update.
 */
#include "content/Wanderers.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <ostream>
#include <sstream>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace aq {

namespace {

// The window runs from the start of frame 60 to the start of frame 660, so 661 frames are stepped
// to get 600 intervals.
constexpr int kWarmUp = 60;
constexpr int kMeasured = 600;
constexpr int kMaxAnimals = 200000;
constexpr int kMaxTriggers = 100000;
constexpr float kMargin = 0.001f;
// The peer's move sinks this deep into what it meets before it pushes back out (see MoveAndCollide).
constexpr float kSink = 0.04f;

// O'Neill's pcg32 (XSH-RR 64 to 32), the generator the world's definition names.
struct Pcg {
    uint64_t state = 0, inc = 0;
    Pcg(uint64_t initState, uint64_t initSeq) {
        // The increment must be odd for the generator to reach its full period, hence the forced
        // low bit.
        inc = (initSeq << 1u) | 1u;
        Next();
        state += initState;
        Next();
    }
    uint32_t Next() {
        uint64_t old = state;
        state = old * 6364136223846793005ULL + inc;
        auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
        auto rot = static_cast<uint32_t>(old >> 59u);
        // Rotates right by the top five bits of the old state. Masking the left shift keeps it at
        // 0 when rot is 0, where a shift by 32 would be undefined.
        return (xorshifted >> rot) | (xorshifted << ((-rot) & 31u));
    }
    // The remainder is 0 to 89, so a draw is a whole number of degrees from 45 to 134.
    int Draw() { return 45 + static_cast<int>(Next() % 90u); }
};

Pcg MakePcg() {
    // The seed is fixed, so every run and WanderersDraws start the same sequence.
    return Pcg(12345u, 1442695040888963407ULL);
}

using Clock = std::chrono::steady_clock;
int64_t NowUs() {
    return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now().time_since_epoch()).count();
}
// This thread's processor time: on a shared machine, the cost without the waits for the core.
int64_t CpuUs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

struct Run {
    Pcg rng = MakePcg();
    int frame = 0;
    // Gains one entry per frame, so the index is the frame number.
    std::vector<int64_t> frameStart;        // t_f
    int64_t cpuAtWindow = 0, cpuAtEnd = 0;  // processor time at t_W and t_{W+M}
    int64_t scriptUs = 0;                   // script phase, measured frames
    int64_t enters = 0, exits = 0, windowEnters = 0, windowExits = 0;
    int64_t bumps = 0, draws = 0, groundHits = 0;
    int firstDrawFrame = -1;
    Collider* ground = nullptr;
    std::vector<Vec3> stepPositions;  // where the animals were at the latest physics step
};

// Marks the start of the script phase: created before the animals, so it runs just before animal 0.
class FrameStart : public Behaviour {
  public:
    Run* run = nullptr;
    void Update() override {
        // The count already includes the running frame, so the first frame becomes 0.
        run->frame = static_cast<int>(world().time.frameCount) - 1;
        run->frameStart.push_back(NowUs());
        // Processor time is read at the same two frame starts that bound the wall-clock window, so
        // both are divided by the same 600 frames.
        if (run->frame == kWarmUp) run->cpuAtWindow = CpuUs();
        if (run->frame == kWarmUp + kMeasured) run->cpuAtEnd = CpuUs();
    }
};

// Marks the end of the script phase, after the last animal.
class FrameEnd : public Behaviour {
  public:
    Run* run = nullptr;
    void Update() override {
        if (run->frame > kWarmUp && run->frame <= kWarmUp + kMeasured)
            run->scriptUs += NowUs() - run->frameStart.back();
    }
};

class TriggerCount : public Behaviour {
  public:
    Run* run = nullptr;
    // Physics runs before the frame's scripts: this frame is frameCount - 1.
    bool InWindow() const {
        int64_t f = world().time.frameCount - 1;
        return f > kWarmUp && f <= kWarmUp + kMeasured;
    }
    void OnTriggerEnter(Collider&) override {
        ++run->enters;
        if (InWindow()) ++run->windowEnters;
    }
    void OnTriggerExit(Collider&) override {
        ++run->exits;
        if (InWindow()) ++run->windowExits;
    }
};

class Wanderer : public Behaviour {
  public:
    Run* run = nullptr;
    CapsuleCollider* shape = nullptr;
    Rigidbody* body = nullptr;
    PhysicsWorld* physics = nullptr;
    // Heading in radians: 0 faces -z and a quarter turn faces -x. With draws of 45 to 134 degrees
    // every walk leads towards -x, at a slant of up to about 45 degrees to either side.
    double theta = 0;
    // 0 is idle and 1 is walking; each animal begins idle.
    int state = 0;
    double wait = 0;
    float speed = 4;
    double idleDuration = 2;
    double moveDuration = 3;

    void Update() override {
        const float dt = world().time.deltaTime;
        if (state == 1) {
            Vec3 forward(static_cast<float>(-std::sin(theta)), 0, static_cast<float>(-std::cos(theta)));
            Collider* hit = MoveAndCollide(forward * (speed * dt));
            if (hit == run->ground) ++run->groundHits;
            // A bump picks a new heading and restarts the walk's clock, so the time check below
            // cannot end the walk in the same frame.
            if (hit && hit != run->ground) {
                ++run->bumps;
                RandomTurn();
            }
        }
        if (wait >= idleDuration && state == 0)
            RandomTurn();
        else if (wait >= moveDuration && state == 1)
            state = 0, wait = 0;
        // Added after the checks, so at 60 frames a second the 2 s idle ends near frame 120. All
        // animals wait equally long at first and so turn in the same frame, the first animal
        // taking the first draw.
        wait += static_cast<double>(dt);
    }

  private:
    // The peer's move (Godot 3.2 on Bullet), as its runs show it: the cast lets the capsule sink up
    // to kSink into the animal it meets (Bullet's allowed cast penetration), then the recovery
    // pushes it straight out along the contact normal to the safe margin. So a walk into a
    // neighbour ends beside it, slid along its side, and counts as meeting it; a grazing walk that
    // never sinks that deep passes. Anything else stops at its first contact, a margin short.
    Collider* MoveAndCollide(const Vec3& motion) {
        float len = glm::length(motion);
        // A zero step has no direction and would divide by zero below.
        if (len <= 0) return nullptr;
        Vec3 dir = motion / len;
        RaycastHit hit;
        Vec3 pos = transform().position();
        Collider* met = nullptr;
        // The sweep looks one margin beyond the step, so that a contact the animal would end too
        // close to is found as well. Trigger spheres are ignored and never block a walk.
        if (!physics->Sweep(*shape, dir, len + kMargin, hit, QueryTriggers::Ignore)) {
            pos += motion;
        } else if (auto* other = ComponentCast<CapsuleCollider>(hit.collider)) {
            // Upright capsules at one height: only the offset across the ground matters.
            const Vec3 o = other->transform().position();
            const float touch = shape->radius + other->radius;
            const float sunk = touch - kSink;
            Vec3 d(pos.x - o.x, 0, pos.z - o.z);
            // Solves for the distance s at which the centres come within sunk: s * s + 2 * p * s +
            // q = 0, where the smaller root is the entry. Head-on from 1.02 apart with sunk 0.96,
            // p is -1.02 and q is 0.1188, so s is 0.06, inside a step of about 0.067. A q of 0 or
            // less means already that deep, so no advance; a path that leads away or misses takes
            // the whole step.
            const float p = glm::dot(d, dir), q = glm::dot(d, d) - sunk * sunk;
            float s = len;
            if (q <= 0)
                s = 0;
            else if (p < 0 && p * p >= q)
                s = std::min(len, -p - std::sqrt(p * p - q));
            d += dir * s;
            const float apart = glm::length(d);
            if (apart < touch + kMargin) {
                // Scales the offset about the neighbour's centre, so 0.96 apart becomes 1.001 in
                // the same direction. The lower bound avoids dividing by zero when the centres
                // coincide.
                d *= (touch + kMargin) / std::max(apart, 1e-6f);
                met = hit.collider;
            }
            pos = Vec3(o.x + d.x, pos.y, o.z + d.z);
        } else {
            // The clamp keeps a contact nearer than the margin from moving the animal backwards.
            pos += dir * std::clamp(hit.distance - kMargin, 0.0f, len);
            met = hit.collider;
        }
        transform().setPosition(pos);
        physics->SyncNow(*shape);  // the animals after it sweep against where it is now
        return met;
    }
    void RandomTurn() {
        int d = run->rng.Draw();
        ++run->draws;
        if (run->firstDrawFrame < 0) run->firstDrawFrame = run->frame;
        // The draw replaces the heading rather than adding to it.
        theta = d * 3.14159265358979323846 / 180.0;
        wait = 0;
        state = 1;
    }
};

// Keeps the animals' positions as each physics step saw them.
class StepCensus : public Behaviour {
  public:
    Run* run = nullptr;
    std::vector<Transform*> animals;
    void FixedUpdate() override {
        run->stepPositions.resize(animals.size());
        for (size_t i = 0; i < animals.size(); ++i)
            run->stepPositions[i] = animals[i]->position();
    }
};

}  // namespace

// Returns the first draws of the sequence from a fresh generator, leaving any run's own generator
// untouched; a count of zero or less gives an empty list.
std::vector<int> WanderersDraws(int count) {
    Pcg rng = MakePcg();
    std::vector<int> out;
    for (int i = 0; i < count; ++i)
        out.push_back(rng.Draw());
    return out;
}

int RunWanderersBench(int n, int t, std::ostream& out, std::ostream& diag) {
    if (n < 1 || n > kMaxAnimals || t < 0 || t > kMaxTriggers) {
        // A refusal goes to the diagnostic stream alone and returns 2, so the result stream stays
        // empty.
        diag << "animal-quest: --bench wanderers needs 1 to " << kMaxAnimals << " animals and 0 to "
             << kMaxTriggers << " triggers (got " << n << " and " << t << ")\n";
        return 2;
    }
    // Declared before the world and so destroyed after it, which keeps the behaviours' pointers to
    // it valid.
    Run run;
    // Reserved up front so that storing a time never reallocates inside the window.
    run.frameStart.reserve(kWarmUp + kMeasured + 2);
    World world;
    world.time.fixedDeltaTime = 0.02f;
    PhysicsWorld& physics = world.system<PhysicsWorld>();

    world.BeginBuild();
    world.CreateObject("FrameStart").AddComponent<FrameStart>().run = &run;
    GameObject& ground = world.CreateObject("Ground");
    ground.transform().setPosition(Vec3(0, -1, 0));
    auto& groundBox = ground.AddComponent<BoxCollider>();
    // Centred at y -1 and 2 high, the box has its top at 0.
    groundBox.size = Vec3(2000, 2, 2000);
    run.ground = &groundBox;

    // The smallest near-square grid that holds n: 10 animals give 4 columns and 3 rows. With a
    // spacing of 3, x0 and z0 are the half extents, here 4.5 and 3.
    const int cols = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
    const int rows = (n + cols - 1) / cols;
    const double x0 = (cols - 1) * 1.5, z0 = (rows - 1) * 1.5;
    if (t > 0) {
        const int tcols = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(t))));
        const int trows = (t + tcols - 1) / tcols;
        for (int j = 0; j < t; ++j) {
            GameObject& o = world.CreateObject("Trigger " + std::to_string(j));
            // Triggers sit at the centres of their own grid's cells over the animals' rectangle:
            // with x0 4.5 and two columns, x is -2.25 and 2.25. The overlap count at the end
            // repeats this formula and must stay in step with it.
            double x = -x0 + ((j % tcols) + 0.5) * 2 * x0 / tcols;
            double z = -z0 + ((j / tcols) + 0.5) * 2 * z0 / trows;
            o.transform().setPosition(Vec3(static_cast<float>(x), 1.1f, static_cast<float>(z)));
            auto& s = o.AddComponent<SphereCollider>();
            s.radius = 5;
            s.isTrigger = true;
            o.AddComponent<TriggerCount>().run = &run;
        }
    }
    std::vector<Transform*> animals;
    std::vector<Vec3> starts;
    for (int i = 0; i < n; ++i) {
        GameObject& o = world.CreateObject("Animal " + std::to_string(i));
        int col = i % cols, row = i / cols;
        Vec3 p(static_cast<float>((col - (cols - 1) / 2.0) * 3), 1.1f,
               static_cast<float>((row - (rows - 1) / 2.0) * 3));
        o.transform().setPosition(p);
        auto& cap = o.AddComponent<CapsuleCollider>();
        cap.radius = 0.5f;
        cap.height = 2.0f;
        cap.direction = CapsuleCollider::YAxis;
        auto& rb = o.AddComponent<Rigidbody>();
        rb.isKinematic = true;
        rb.useGravity = false;
        auto& w = o.AddComponent<Wanderer>();
        w.run = &run;
        w.shape = &cap;
        w.body = &rb;
        w.physics = &physics;
        animals.push_back(&o.transform());
        starts.push_back(p);
    }
    world.CreateObject("FrameEnd").AddComponent<FrameEnd>().run = &run;
    auto& census = world.CreateObject("StepCensus").AddComponent<StepCensus>();
    census.run = &run;
    census.animals = animals;
    world.EndBuild();

    const float dt = 1.0f / 60.0f;
    int oddDeltas = 0;
    uint64_t stepsAtWindow = 0;
    for (int f = 0; f <= kWarmUp + kMeasured; ++f) {
        // Read before frame 61 is stepped, so the difference covers the steps of frames 61 to 660.
        if (f == kWarmUp + 1) stepsAtWindow = physics.stepCount();
        world.Step(dt);
        // An exact comparison is meant here: the world should report the very delta it was given.
        if (f > kWarmUp && world.time.deltaTime != dt) ++oddDeltas;
    }
    const uint64_t windowSteps = physics.stepCount() - stepsAtWindow;

    std::vector<int64_t> d;
    for (int k = 0; k < kMeasured; ++k)
        d.push_back(run.frameStart[kWarmUp + k + 1] - run.frameStart[kWarmUp + k]);
    const double meanUs =
        static_cast<double>(run.frameStart[kWarmUp + kMeasured] - run.frameStart[kWarmUp]) / kMeasured;
    std::vector<int64_t> sorted = d;
    std::sort(sorted.begin(), sorted.end());
    // Nearest rank: of 600 sorted times, p50 is index 299 and p99 is index 593.
    auto rank = [&](double p) { return sorted[static_cast<size_t>(std::ceil(p * kMeasured)) - 1]; };

    // Where things ended, and the overlaps as the last physics step saw them.
    double sumMove = 0, maxMove = 0, maxDy = 0;
    int movedOverOne = 0;
    for (int i = 0; i < n; ++i) {
        Vec3 p = animals[static_cast<size_t>(i)]->position();
        Vec3 s = starts[static_cast<size_t>(i)];
        double h = std::hypot(p.x - s.x, p.z - s.z);
        sumMove += h;
        maxMove = std::max(maxMove, h);
        if (h > 1) ++movedOverOne;
        maxDy = std::max(maxDy, static_cast<double>(std::abs(p.y - s.y)));
    }
    // Uses the positions of the last physics step because scripts move the animals afterwards, and
    // the trigger events know nothing of those later moves. The limit 5.5 is the sphere's radius
    // of 5 plus the capsule's 0.5; both centres start at height 1.1, so the distance across the
    // ground is enough.
    int64_t overlapsEnd = 0;
    if (t > 0) {
        const int tcols = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(t))));
        const int trows = (t + tcols - 1) / tcols;
        for (int j = 0; j < t; ++j) {
            double x = -x0 + ((j % tcols) + 0.5) * 2 * x0 / tcols;
            double z = -z0 + ((j / tcols) + 0.5) * 2 * z0 / trows;
            for (const Vec3& p : run.stepPositions)
                if (std::hypot(p.x - x, p.z - z) < 5.5) ++overlapsEnd;
        }
    }

    std::ostringstream line;
    line.setf(std::ios::fixed);
    line.precision(1);
    line << "{\"engine\":\"animal-quest\",\"N\":" << n << ",\"T\":" << t << ",\"frames\":" << kMeasured
         << ",\"mean_frame_us\":" << meanUs << ",\"p50_us\":" << rank(0.50) << ",\"p99_us\":" << rank(0.99)
         << ",\"enter_events\":" << run.enters << ",\"exit_events\":" << run.exits << "}";
    out << line.str() << std::endl;

    std::ostringstream dl;
    dl.setf(std::ios::fixed);
    dl.precision(4);
#ifdef NDEBUG
    const bool debugBuild = false;
#else
    const bool debugBuild = true;
#endif
    // Enters less exits is the number of overlaps still open, so overlaps_match checks the trigger
    // events against the geometry: 120 enters and 100 exits must leave 20 overlaps.
    dl << "{\"odd_deltas\":" << oddDeltas << ",\"physics_steps\":" << windowSteps
       << ",\"mean_disp\":" << sumMove / n << ",\"max_disp\":" << maxMove
       << ",\"moved_gt_1\":" << movedOverOne << ",\"max_dy\":" << maxDy << ",\"bump_turns\":" << run.bumps
       << ",\"draws\":" << run.draws << ",\"first_draw_frame\":" << run.firstDrawFrame
       << ",\"ground_hits\":" << run.groundHits << ",\"window_enter\":" << run.windowEnters
       << ",\"window_exit\":" << run.windowExits << ",\"overlaps_end\":" << overlapsEnd
       << ",\"overlaps_match\":" << ((run.enters - run.exits == overlapsEnd) ? "true" : "false")
       << ",\"script_us_mean\":" << static_cast<double>(run.scriptUs) / kMeasured
       << ",\"cpu_frame_us\":" << static_cast<double>(run.cpuAtEnd - run.cpuAtWindow) / kMeasured
       << ",\"physics_server\":\"bullet\",\"debug\":" << (debugBuild ? "true" : "false") << "}";
    diag << dl.str() << std::endl;
    return 0;
}

}  // namespace aq
