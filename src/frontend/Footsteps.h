#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Shore.h"

namespace aq {

class AudioSource;
class Collider;
class Terrain;
class World;

// The paws of a walking character: a step sound every stride, by what it walks on, and splashes
// in the water (one on the way in, then one a stride while it wades or swims).
class Footsteps : public Behaviour {
    AQ_CLASS(Footsteps, Behaviour)
  public:
    enum class Ground { Grass, Sand, Dirt, City, Water };

    float stride = 1.3f;  // metres between two steps
    float volume = 0.45f;
    Ref<AudioSource> source;

    // The sound event of a step on that ground.
    static std::string_view StepOf(Ground ground);

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    // What lies under a point: water, then pavement, then sand along the water, dirt on slopes
    // and in the bare patches, grass elsewhere (as the ground is drawn).
    Ground GroundAt(Vec3 at) const;
    // A paved rectangle on the ground (a street), by its centre and half sizes on x and z.
    void AddPavement(Vec2 centre, Vec2 half);
    bool inWater() const { return inWater_ > 0; }

  private:
    struct Rect {
        Vec2 centre, half;
    };
    void Step(std::string_view event, float scale);
    std::vector<Shore> water_;  // by the shores of the water's looks
    std::vector<Rect> deep_;
    std::vector<Rect> pavement_;
    Ref<Terrain> terrain_;
    int inWater_ = 0;
    float walked_ = 0;
    Vec3 last_{0, 0, 0};
    uint32_t noise_ = 0x9e3779b9u;  // its own, so sound never draws from the world's random
};

}  // namespace aq
