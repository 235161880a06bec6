/*
 * Adds up the distance a character walks and plays a step each time it reaches a stride, with the
 * sound chosen by GroundAt. Start collects the water areas once, AddPavement supplies the streets,
 * and the trigger callbacks count the water volumes the character is in. That count changes the
 * ground, the stride and the loudness together.
 */
#include "frontend/Footsteps.h"

#include <algorithm>
#include <cmath>

#include "frontend/SoundBank.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Visual.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Terrain.h"

namespace aq {

AQ_REGISTER(Footsteps) {
    r.field("stride", &Footsteps::stride);
    r.field("volume", &Footsteps::volume);
    r.field("source", &Footsteps::source);
    r.property(
        "inWater", [](const Footsteps& f) { return f.inWater(); }, nullptr);
}

namespace {

bool IsWater(const GameObject& o) {
    return o.CompareTag("Water") || o.CompareTag("Swim");
}

}  // namespace

std::string_view Footsteps::StepOf(Ground ground) {
    switch (ground) {
        case Ground::Sand:
            return "FootstepSand";
        case Ground::Dirt:
            return "FootstepDirt";
        case Ground::City:
            return "FootstepCity";
        case Ground::Water:
            return "Splash";
        case Ground::Grass:
            break;
    }
    return "Footstep";
}

void Footsteps::Start() {
    World& w = world();
    if (!source) source = GetComponent<AudioSource>();
    if (!source) {
        auto& made = gameObject().AddComponent<AudioSource>();
        made.playOnAwake = false;
        source = &made;
    }
    terrain_ = Terrain::activeTerrain(w);
    for (GameObject* o : w.FindGameObjectsWithTag("Water"))
        if (const auto* look = o->GetComponent<Visual>(); look && look->mesh == MeshKind::Water)
            water_.push_back(Shore::Of(*look));
    for (GameObject* o : w.FindGameObjectsWithTag("Swim")) {
        Vec3 s = o->transform().lossyScale();
        // The box size scales the object's size: scale 10 with box size 2 is 20 across, so half is
        // 10. The absolute value below keeps a mirrored object's half size positive.
        if (const auto* box = o->GetComponent<BoxCollider>()) s *= box->size;
        const Vec3 p = o->transform().position();
        deep_.push_back({{p.x, p.z}, {std::abs(s.x) * 0.5f, std::abs(s.z) * 0.5f}});
    }
    last_ = transform().position();
}

Footsteps::Ground Footsteps::GroundAt(Vec3 at) const {
    // This is the character's own state, not a test of the point, so while it is in water any
    // point reads as Water.
    if (inWater_ > 0) return Ground::Water;
    for (const Rect& r : pavement_)
        if (std::abs(at.x - r.centre.x) <= r.half.x && std::abs(at.z - r.centre.y) <= r.half.y)
            return Ground::City;
    // Sand within a couple of metres of the water's edge.
    for (const Shore& s : water_)
        if (s.Outside({at.x, at.z}) < 2.2f) return Ground::Sand;
    // Distance to the rectangle's edge, zero on an axis where the point lies within its span. One
    // metre past a corner on both axes gives about 1.41, which is sand.
    for (const Rect& r : deep_) {
        const float dx = std::max(std::abs(at.x - r.centre.x) - r.half.x, 0.0f),
                    dz = std::max(std::abs(at.z - r.centre.y) - r.half.y, 0.0f);
        if (std::sqrt(dx * dx + dz * dz) < 2.2f) return Ground::Sand;
    }
    // The same slope and blotches that the ground is painted with.
    const float blotch =
        std::sin(at.x * 0.21f + std::sin(at.z * 0.13f) * 2.0f) * std::sin(at.z * 0.17f - at.x * 0.05f);
    if (blotch > 0.75f) return Ground::Dirt;
    // With a unit normal, y below 0.77 means a slope steeper than about 40 degrees.
    if (terrain_ && terrain_->SampleNormal(at).y < 0.77f) return Ground::Dirt;
    return Ground::Grass;
}

void Footsteps::AddPavement(Vec2 centre, Vec2 half) {
    pavement_.push_back({centre, half});
}

void Footsteps::Update() {
    const Vec3 now = transform().position();
    Vec3 moved = now - last_;
    // Moved on before the early returns, so distance covered in a jump or a teleport is never
    // added to a later step.
    last_ = now;
    moved.y = 0;
    const float d = glm::length(moved);
    // A teleport (a respawn, a row's start) is no walk.
    if (d > 3.0f) return;
    const auto* cc = GetComponent<CharacterController>();
    const bool onFeet = inWater_ > 0 || !cc || cc->isGrounded();
    if (!onFeet) return;
    walked_ += d;
    // Strides are longer in water: 1.3 metres becomes 2.08.
    const float every = inWater_ > 0 ? stride * 1.6f : stride;
    if (walked_ < every) return;
    walked_ = 0;
    Step(StepOf(GroundAt(now)), inWater_ > 0 ? 0.6f : 1.0f);
}

void Footsteps::Step(std::string_view event, float scale) {
    if (!source) return;
    // The unsigned product wraps by design. The top 24 bits divided by 2^24 give a fraction from 0
    // up to 1, so vary runs from 0.8 to 1.0 and repeated steps differ in loudness.
    noise_ = noise_ * 1664525u + 1013904223u;
    const float vary = 0.8f + 0.2f * static_cast<float>(noise_ >> 8) / 16777216.0f;
    source->PlayOneShot(SoundBank::Get(event), volume * scale * vary);
}

void Footsteps::OnTriggerEnter(Collider& other) {
    if (!IsWater(other.gameObject())) return;
    // The water may be several volumes: only the way in splashes and starts the stride.
    if (inWater_++ > 0) return;
    Step("Splash", 1.6f);
    walked_ = 0;
}

void Footsteps::OnTriggerExit(Collider& other) {
    // The floor at zero matters: from a count of -1, the next entry would only bring it back to 0
    // and the character would read as dry.
    if (IsWater(other.gameObject())) inWater_ = std::max(0, inWater_ - 1);
}

}  // namespace aq
