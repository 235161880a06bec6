/*
 * Checks how a ParticleField is fed by emitters and by direct calls, and how it moves, limits and
 * drops its particles. Emitters send when their world takes a Step and the field's simulate flag
 * is on, while Emit and Burst add particles straight away. The field belongs to its world as a
 * system, so a world Step also ages what is already there. Chosen frame times, lifetimes and seeds
 * make counts and positions repeatable.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/ParticleEmitter.h"
#include "platform/engine/ParticleField.h"
#include "platform/engine/World.h"

namespace aq {
namespace {

// A world whose particles move (as once a window draws it), stepped by exact binary fractions.
struct Fx {
    World w;
    ParticleField& field = w.system<ParticleField>();
    // Without this flag emitters and Burst add nothing, as the last test shows.
    Fx() { field.simulate = true; }
    ParticleEmitter& Emitter(int burst, float rate, Vec2 life = {1, 1}) {
        auto& e = w.CreateObject("Emitter").AddComponent<ParticleEmitter>();
        e.burst = burst;
        e.rate = rate;
        e.look.lifetime = life;
        return e;
    }
    void Run(int frames, float dt = 0.125f) {
        for (int i = 0; i < frames; ++i)
            w.Step(dt);
    }
};

TEST(ParticleField, EmittersSendTheirBurstRateAndDistance) {
    struct Case {
        const char* what;
        int burst;
        float rate, perMetre, duration, metresPerFrame;
        int frames;
        size_t expected;
    };
    // At 10/s a 0.125 s frame owes 1.25 particles; keeping the fraction gives 5 after four frames,
    // while dropping it would give 4. The teleport moves 100 m in its second frame but is counted
    // as 3 m, which at one per metre gives 3.
    const Case cases[] = {
        {"burst alone", 30, 0, 0, 0, 0, 1, 30},
        {"nothing asked", 0, 0, 0, 0, 0, 4, 0},
        {"rate, fractions carried", 0, 10, 0, 0, 0, 4, 5},  // 10/s for 0.5 s
        {"burst then rate", 7, 8, 0, 0, 0, 4, 7 + 4},       // 8/s for 0.5 s
        {"rate stops after its duration", 0, 8, 0, 0.25f, 0, 6, 2},
        {"per metre while moving", 0, 0, 4, 0, 0.5f, 5, 8},  // 2 m after the first placement
        {"per metre standing still", 0, 0, 4, 0, 0, 5, 0},
        {"a teleport counts a few metres", 0, 0, 1, 0, 100, 2, 3},
    };
    for (const Case& c : cases) {
        Fx fx;
        // A lifetime of 10 s outlasts the longest case, 0.75 s, so the number alive equals the
        // number sent.
        ParticleEmitter& e = fx.Emitter(c.burst, c.rate, {10, 10});
        e.perMetre = c.perMetre;
        e.duration = c.duration;
        for (int f = 0; f < c.frames; ++f) {
            // Moving before the Step makes the first Step see the first placement, so five frames
            // of 0.5 m count as four moves: 2 m at 4 per metre, or 8.
            e.transform().Translate(Vec3(c.metresPerFrame, 0, 0), Space::World);
            fx.w.Step(0.125f);
        }
        EXPECT_EQ(fx.field.particles().size(), c.expected) << c.what;
    }
}

TEST(ParticleField, PoolNeverGrowsPastItsCapacity) {
    Fx fx;
    fx.field.SetCapacity(100);
    const Particle* storage = fx.field.particles().data();
    // The burst alone is five times the limit, and the 5 s lifetime exceeds the 2.5 s run, so
    // nothing expires to make room.
    fx.Emitter(500, 4000, {5, 5});
    for (int i = 0; i < 20; ++i) {
        fx.w.Step(0.125f);
        ASSERT_LE(fx.field.particles().size(), 100u);
    }
    EXPECT_EQ(fx.field.particles().size(), 100u);
    EXPECT_GT(fx.field.dropped(), 0u);
    // Made once at its full size: emitting never moved it.
    EXPECT_EQ(fx.field.particles().data(), storage);
    EXPECT_GE(fx.field.particles().capacity(), ParticleField::kCapacity);
}

TEST(ParticleField, ParticlesDieAtTheirLifetimeAndFreezeWhilePaused) {
    Fx fx;
    ParticleEmitter& e = fx.Emitter(12, 0, {0.5f, 0.5f});
    fx.Run(1);  // born this step, age 0
    ASSERT_EQ(fx.field.particles().size(), 12u);
    fx.Run(3);  // 0.375 s old
    EXPECT_EQ(fx.field.particles().size(), 12u);
    fx.w.time.timeScale = 0;
    // Ten frames make 1.25 s, well past the 0.5 s lifetime, so the particles would be gone if
    // their age followed unscaled time.
    fx.Run(10);
    EXPECT_EQ(fx.field.particles().size(), 12u) << "a paused game holds its sparks";
    fx.w.time.timeScale = 1;
    fx.Run(1);  // 0.5 s: their lifetime
    EXPECT_TRUE(fx.field.particles().empty());
    // Switching the emitter off and on bursts again; off alone sends nothing.
    e.gameObject().SetActive(false);
    fx.Run(2);
    EXPECT_TRUE(fx.field.particles().empty());
    e.gameObject().SetActive(true);
    fx.Run(1);
    EXPECT_EQ(fx.field.particles().size(), 12u);
}

TEST(ParticleField, MotionFollowsGravityDragSizeAndColourOverLife) {
    Fx fx;
    ParticleLook look;
    look.speed = {2, 2};
    look.spread = 0;
    look.direction = {1, 0, 0};
    look.gravity = 8;
    look.lifetime = {1, 1};
    look.startSize = 1;
    look.endSize = 0;
    look.startColor = {1, 0, 0, 1};
    look.endColor = {0, 0, 1, 0};
    ASSERT_EQ(fx.field.Emit(look, 1, {0, 10, 0}, look.direction), 1);
    // Steps the field directly, without the world. Half of the 1 s lifetime passes, so size and
    // colour stand midway, and x moves 2 * 0.5 = 1.
    fx.field.Step(0.5f);
    const Particle& p = fx.field.particles().at(0);
    EXPECT_NEAR(p.position.x, 1.0f, 1e-4f);
    EXPECT_NEAR(p.position.y, 10 - 2.0f, 1e-4f);  // v = -4 after the half second, then moved by it
    EXPECT_NEAR(p.size(), 0.5f, 1e-5f);
    EXPECT_NEAR(p.color().r, 0.5f, 1e-5f);
    EXPECT_NEAR(p.color().a, 0.5f, 1e-5f);
    look.drag = 1;
    look.gravity = 0;
    fx.field.Clear();
    fx.field.Emit(look, 1, {0, 0, 0}, look.direction);
    fx.field.Step(0.5f);
    // Drag takes off a linear share of the speed for the step: 2 * (1 - 1 * 0.5) = 1, where an
    // exponential decay would leave about 1.21.
    EXPECT_NEAR(fx.field.particles().at(0).velocity.x, 1.0f, 1e-5f);
}

TEST(ParticleField, ConesAndBallsKeepTheirShape) {
    Fx fx;
    ParticleLook look;
    look.speed = {1, 1};
    look.spread = 30;
    look.radius = 0.5f;
    // The direction has length 5, yet speeds must come out as 1, so it counts for heading alone. A
    // spread of 30 is the largest angle from that axis, which bounds z from below by cos 30, about
    // 0.87.
    fx.field.Emit(look, 200, {3, 0, 0}, {0, 0, 5});
    ASSERT_EQ(fx.field.particles().size(), 200u);
    for (const Particle& p : fx.field.particles()) {
        EXPECT_LE(glm::length(p.position - Vec3(3, 0, 0)), 0.5f + 1e-4f);
        EXPECT_NEAR(glm::length(p.velocity), 1.0f, 1e-4f);
        EXPECT_GE(p.velocity.z, std::cos(30 * math::kDeg2Rad) - 1e-4f);
    }
}

std::vector<Vec3> Positions(uint64_t seed) {
    Fx fx;
    fx.field.Seed(seed);
    // Lifetimes from 0.2 to 0.9 s in a 0.5 s run let some particles die and others live, so
    // removal takes part in the comparison too.
    ParticleEmitter& e = fx.Emitter(20, 30, {0.2f, 0.9f});
    e.look.spread = 60;
    e.look.radius = 0.3f;
    e.look.speed = {1, 4};
    e.look.gravity = 3;
    for (int i = 0; i < 30; ++i) {
        e.transform().Translate(Vec3(0.1f, 0, 0), Space::World);
        fx.w.Step(1.0f / 60);
    }
    std::vector<Vec3> out;
    for (const Particle& p : fx.field.particles())
        out.push_back(p.position);
    return out;
}

TEST(ParticleField, SameSeedSameRunAndTheGamesRandomUntouched) {
    const std::vector<Vec3> a = Positions(3), b = Positions(3), c = Positions(4);
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);

    World plain, withFx;
    withFx.system<ParticleField>().simulate = true;
    withFx.CreateObject("E").AddComponent<ParticleEmitter>().burst = 50;
    plain.Step(0.1f);
    withFx.Step(0.1f);
    // The next number drawn matches only if emitting left the world's own generator alone.
    EXPECT_EQ(plain.random.NextU32(), withFx.random.NextU32());
}

TEST(ParticleField, UnwatchedWorldsSendNothingAndUnknownLooksSaySo) {
    World w;  // headless: nothing draws it
    auto& e = w.CreateObject("E").AddComponent<ParticleEmitter>();
    e.burst = 40;
    e.rate = 100;
    ParticleField::RegisterLook("TestPuff", {{ParticleLook{}, 4}, {ParticleLook{}, 5}});
    for (int i = 0; i < 10; ++i)
        w.Step(0.1f);
    EXPECT_FALSE(ParticleField::Burst(w, "TestPuff", {0, 0, 0}));
    EXPECT_TRUE(w.system<ParticleField>().particles().empty());

    w.system<ParticleField>().simulate = true;
    EXPECT_TRUE(ParticleField::Burst(w, "TestPuff", {0, 0, 0}));
    // Both parts of the look are sent, 4 + 5. The emitter's 40 are absent because no Step has run
    // since simulate was turned on.
    EXPECT_EQ(w.system<ParticleField>().particles().size(), 9u);
    EXPECT_FALSE(ParticleField::Burst(w, "NoSuchPuff", {0, 0, 0}));
    EXPECT_TRUE(w.log.Contains("no particle look named \"NoSuchPuff\""));
    // A removed emitter leaves the field's list at once.
    w.Destroy(&e.gameObject());
    w.Step(0.1f);
    EXPECT_TRUE(w.system<ParticleField>().emitters().empty());
}

}  // namespace
}  // namespace aq
