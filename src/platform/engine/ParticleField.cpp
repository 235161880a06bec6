/*
 * Simulates a world's particles in one capped list. Each step ages and moves the particles already
 * out, then feeds the registered emitters, whose shares go through Emit as do named bursts. Emit
 * scatters particles in a cone, or hands over to EmitPaw for prints. Named looks are shared by all
 * worlds, while particles and emitters belong to one field. When the list is full, new particles
 * are dropped and counted; old ones are not pushed out.
 */
#include "platform/engine/ParticleField.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "platform/engine/ParticleEmitter.h"
#include "platform/engine/World.h"

namespace aq {
namespace {

struct NamedLook {
    std::string name;
    std::vector<ParticleField::Part> parts;
};

// A function-local static is built on first use, so looks can be registered during static
// initialisation too.
std::vector<NamedLook>& Looks() {
    static std::vector<NamedLook> looks;
    return looks;
}

// A teleport is not a run: at most this far counts toward an emitter's per-metre particles in
// one step.
constexpr float kMaxStride = 3.0f;

}  // namespace

Color Particle::color() const {
    const float t = progress();
    return Color{
        startColor.r + (endColor.r - startColor.r) * t, startColor.g + (endColor.g - startColor.g) * t,
        startColor.b + (endColor.b - startColor.b) * t, startColor.a + (endColor.a - startColor.a) * t};
}

ParticleField::ParticleField(World& world) : world_(world) {
    // Reserved up front so that sending particles during play need not reallocate.
    particles_.reserve(kCapacity);
    emitters_.reserve(kMaxEmitters);
    sceneLoads_ = world.sceneLoadCount();
}

void ParticleField::SetCapacity(size_t n) {
    // Requests above kCapacity are cut to it, which keeps the list within the reserved memory.
    // Shrinking discards particles from the end of the list at once.
    capacity_ = std::min(n, kCapacity);
    if (particles_.size() > capacity_) particles_.resize(capacity_);
}

void ParticleField::BeforeGui() {
    if (simulate) Step(world_.time.deltaTime);
}

void ParticleField::EndOfFrame() {
    // The old scene's sparks do not hang in the new one's air.
    if (world_.sceneLoadCount() != sceneLoads_) {
        // Remembered before clearing, so each change of the load count clears the field once.
        sceneLoads_ = world_.sceneLoadCount();
        Clear();
    }
}

void ParticleField::Clear() {
    particles_.clear();
}

void ParticleField::Step(float dt) {
    if (dt <= 0) return;  // paused: everything holds still
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.life) {
            // The last particle fills the gap and i stays put, so the moved one is still aged and
            // moved in this pass. Removal is cheap but does not keep the list in order.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity.y -= p.gravity * dt;
        // Held at zero so that strong drag over a long step stops a particle instead of reversing
        // it: drag 8 over 0.25 s would give a factor of -1.
        p.velocity *= std::max(0.0f, 1.0f - p.drag * dt);
        p.position += p.velocity * dt;
        ++i;
    }
    // Fed after the movement loop, so new particles are first drawn at their birth place with age
    // 0.
    for (ParticleEmitter* e : emitters_)
        Feed(*e, dt);
}

// Works out how many particles an emitter owes for this step and sends them from its present
// position.
void ParticleField::Feed(ParticleEmitter& e, float dt) {
    if (!e.emitting_) return;
    const Transform& t = e.transform();
    const Vec3 at = t.position();
    int count = 0;
    // Handled before the duration test, so a burst that is due goes out whatever the clock says.
    if (e.burstDue_) {
        count += e.burst;
        e.burstDue_ = false;
    }
    if (e.duration > 0 && e.running_ >= e.duration) {
        e.emitting_ = false;
    } else {
        // Rates below one particle a step add up here: 30 a second at 1/60 s adds 0.5, so one
        // leaves every second step.
        e.owed_ += e.rate * dt;
        if (e.perMetre > 0 && e.placed_)
            e.owed_ += e.perMetre * std::min(glm::length(at - e.lastPosition_), kMaxStride);
        e.running_ += dt;
    }
    const int whole = static_cast<int>(e.owed_);
    // Only the fraction carries over; the whole part is counted as sent even if the field turns
    // out to be full.
    e.owed_ -= static_cast<float>(whole);
    count += whole;
    // Updated even when nothing is sent, so the next stride covers one step only.
    e.lastPosition_ = at;
    e.placed_ = true;
    if (count > 0) Emit(e.look, count, at, t.rotation() * e.look.direction);
}

int ParticleField::EmitPaw(const ParticleLook& look, const Vec3& at, const Vec3& way) {
    // A pad lying across the way and four toes ahead of it, the outer ones set back, in parts of
    // the print's size. A flat particle is long along its motion, so the pad creeps sideways
    // (too slowly to be seen: it only orients it).
    constexpr float kCreep = 1e-4f;
    struct Piece {
        float side, ahead, size;
        bool across;
    };
    static constexpr Piece kPieces[] = {{0, -0.12f, 0.7f, true},
                                        {-0.28f, 0.22f, 0.27f, false},
                                        {-0.1f, 0.36f, 0.29f, false},
                                        {0.1f, 0.36f, 0.29f, false},
                                        {0.28f, 0.22f, 0.27f, false}};
    // A print is laid whole or not at all, and a refused one counts as a single drop.
    if (particles_.size() + std::size(kPieces) > capacity_) {
        dropped_ += 1;
        return 0;
    }
    Vec3 f(way.x, 0, way.z);
    // The print lies level, so height is ignored; a way that is straight up or down falls back to
    // +Z.
    f = glm::length(f) > 1e-6f ? glm::normalize(f) : Vec3(0, 0, 1);
    // The right-hand side of the way: for f = +Z this is +X.
    const Vec3 side(f.z, 0, -f.x);
    const float size = look.startSize;
    // Drawn once for all five pieces, so the print disappears as a whole.
    const float life = std::max(0.01f, random_.RangeFloat(look.lifetime.x, look.lifetime.y));
    for (const Piece& piece : kPieces) {
        Particle p;
        p.position = at + (side * piece.side + f * piece.ahead) * size;
        p.velocity = (piece.across ? side : f) * kCreep;
        p.life = life;
        p.startSize = size * piece.size;
        // Each piece shrinks or grows in the look's own ratio: from 0.2 to 0.1, the 0.7 pad goes
        // from 0.14 to 0.07.
        p.endSize = look.startSize > 0 ? look.endSize / look.startSize * p.startSize : 0.0f;
        p.flat = true;
        p.startColor = look.startColor;
        p.endColor = look.endColor;
        p.additive = look.additive;
        particles_.push_back(p);
    }
    return 1;
}

// Returns how many were really sent, which may be fewer than asked. For paw looks the number
// counts prints, not the particles in them.
int ParticleField::Emit(const ParticleLook& look, int count, const Vec3& at, const Vec3& direction) {
    if (!simulate || count <= 0) return 0;
    if (look.flat && look.paw) {
        int sent = 0;
        for (int i = 0; i < count; ++i)
            sent += EmitPaw(look, at, direction);
        return sent;
    }
    const float len = glm::length(direction);
    const Vec3 d = len > 1e-6f ? direction / len : Vec3(0, 1, 0);
    // A frame round the cone's axis.
    const Vec3 helper = std::abs(d.y) < 0.99f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
    // The helper is switched when d is nearly vertical, since crossing two parallel vectors would
    // leave nothing to normalise.
    const Vec3 x = glm::normalize(glm::cross(helper, d));
    const Vec3 y = glm::cross(d, x);
    const float cosMax = std::cos(std::clamp(look.spread, 0.0f, 180.0f) * math::kDeg2Rad);
    int sent = 0;
    for (int i = 0; i < count; ++i) {
        if (particles_.size() >= capacity_) {
            // The rest of the request is counted in one go: with room for 4 of 10, 4 are sent and
            // 6 dropped.
            dropped_ += static_cast<size_t>(count - i);
            break;
        }
        Particle p;
        // Drawing the cosine evenly spreads directions evenly over the cone's cap; an even angle
        // would crowd them at the axis. A spread of 180 gives the range -1 to 1, the full sphere.
        const float c = 1 - random_.Value01() * (1 - cosMax);
        const float s = std::sqrt(std::max(0.0f, 1 - c * c));
        const float phi = random_.Value01() * 2 * math::kPi;
        const Vec3 way = d * c + (x * std::cos(phi) + y * std::sin(phi)) * s;
        p.position = at;
        if (look.radius > 0) {
            const float zc = random_.RangeFloat(-1, 1), az = random_.Value01() * 2 * math::kPi;
            const float zs = std::sqrt(std::max(0.0f, 1 - zc * zc));
            // The cube root fills the ball evenly: half the radius holds only an eighth of the
            // volume, so it should get an eighth of the draws.
            p.position +=
                Vec3(zs * std::cos(az), zc, zs * std::sin(az)) * (look.radius * std::cbrt(random_.Value01()));
        }
        p.velocity = way * random_.RangeFloat(look.speed.x, look.speed.y);
        // The floor keeps life above zero, even for a look whose lifetime is zero.
        p.life = std::max(0.01f, random_.RangeFloat(look.lifetime.x, look.lifetime.y));
        p.gravity = look.gravity;
        p.drag = look.drag;
        p.startSize = look.startSize;
        p.endSize = look.endSize;
        p.stretch = look.stretch;
        p.lightRange = look.lightRange;
        p.flat = look.flat;
        p.startColor = look.startColor;
        p.endColor = look.endColor;
        p.additive = look.additive;
        particles_.push_back(p);
        ++sent;
    }
    return sent;
}

void ParticleField::Add(ParticleEmitter& e) {
    // Adding twice has no effect, so an emitter is not fed double in a step.
    if (std::find(emitters_.begin(), emitters_.end(), &e) != emitters_.end()) return;
    if (emitters_.size() >= kMaxEmitters) return;  // past this many, the extra ones stay dark
    emitters_.push_back(&e);
}

void ParticleField::Remove(ParticleEmitter& e) {
    auto it = std::find(emitters_.begin(), emitters_.end(), &e);
    if (it == emitters_.end()) return;
    // In order, so emitters keep feeding in the order they were switched on.
    emitters_.erase(it);
}

// A name already known has its parts replaced, so the latest registration wins and names stay
// unique.
void ParticleField::RegisterLook(std::string name, std::vector<Part> parts) {
    for (NamedLook& n : Looks())
        if (n.name == name) {
            n.parts = std::move(parts);
            return;
        }
    Looks().push_back({std::move(name), std::move(parts)});
}

// Sends each part of a named look at one spot. False means that nothing came out: no field,
// simulation off, an unknown name or no room. Only the unknown name is logged, and only once a
// simulating field is found.
bool ParticleField::Burst(World& world, std::string_view name, const Vec3& at, const Vec3& direction) {
    ParticleField* field = world.findSystem<ParticleField>();
    if (!field || !field->simulate) return false;
    for (const NamedLook& n : Looks()) {
        if (n.name != name) continue;
        int sent = 0;
        for (const Part& part : n.parts)
            sent += field->Emit(part.look, part.count, at, direction);
        return sent > 0;
    }
    world.log.Write("no particle look named \"" + std::string(name) + "\"");
    return false;
}

}  // namespace aq
