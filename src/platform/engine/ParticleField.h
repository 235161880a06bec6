#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/ParticleLook.h"
#include "platform/engine/Random.h"
#include "platform/engine/WorldSystem.h"

namespace aq {

class ParticleEmitter;
class World;

struct Particle {
    Vec3 position{0, 0, 0};
    Vec3 velocity{0, 0, 0};
    float age = 0;
    float life = 1;
    float gravity = 0;
    float drag = 0;
    float startSize = 0, endSize = 0;
    float stretch = 0;
    float lightRange = 0;
    bool flat = false;
    Color startColor{1, 1, 1, 1}, endColor{1, 1, 1, 0};
    bool additive = true;

    float progress() const { return life > 0 ? age / life : 1.0f; }
    float size() const { return startSize + (endSize - startSize) * progress(); }
    Color color() const;
};

// Every particle of a world, in one pool made once at its capacity: emitting into a full pool
// drops the new ones, so nothing is allocated while the game runs. It moves only once something
// draws the world (`simulate`); until then emitting costs a test and a return. Its own random
// generator keeps the game's sequence the same with or without a window.
class ParticleField : public WorldSystem {
  public:
    static constexpr size_t kCapacity = 2048;
    static constexpr size_t kMaxEmitters = 512;

    explicit ParticleField(World& world);

    // Off: emitters and bursts send nothing, and the step does nothing.
    bool simulate = false;

    int order() const override { return 50; }
    void BeforeGui() override;
    void EndOfFrame() override;

    // Ages, moves and removes particles, then lets the emitters send theirs. dt in seconds.
    void Step(float dt);
    // Sends `count` particles of `look` from `at`, leaving around `direction`; returns how many
    // found room.
    int Emit(const ParticleLook& look, int count, const Vec3& at, const Vec3& direction);
    void Clear();
    void Seed(uint64_t seed) { random_.Seed(seed); }
    // Fewer than kCapacity (tests); never more.
    void SetCapacity(size_t n);

    size_t capacity() const { return capacity_; }
    const std::vector<Particle>& particles() const { return particles_; }
    const std::vector<ParticleEmitter*>& emitters() const { return emitters_; }
    size_t dropped() const { return dropped_; }

    // Named effects without an object of their own (a hit's sparks and dust): `count` particles
    // of each look. Registering a name again replaces it.
    struct Part {
        ParticleLook look;
        int count = 0;
    };
    static void RegisterLook(std::string name, std::vector<Part> parts);
    // Sends the named effect from `at` in the world's field. False when nothing is simulating,
    // or when there is no such effect (then a log line says so).
    static bool Burst(World& world, std::string_view name, const Vec3& at, const Vec3& direction = {0, 1, 0});

  private:
    friend class ParticleEmitter;
    void Add(ParticleEmitter& e);
    void Remove(ParticleEmitter& e);
    void Feed(ParticleEmitter& e, float dt);
    // One paw print of `look` at `at`, its toes toward `way`: 1, or 0 when the pool has no room.
    int EmitPaw(const ParticleLook& look, const Vec3& at, const Vec3& way);

    World& world_;
    Random random_{0x5eed};
    std::vector<Particle> particles_;
    std::vector<ParticleEmitter*> emitters_;
    size_t capacity_ = kCapacity;
    size_t dropped_ = 0;
    int sceneLoads_ = 0;
};

}  // namespace aq
