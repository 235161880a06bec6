#pragma once

#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace aq {

class Transform;

// Moves its object along a smooth path through waypoints at a constant speed once started, and
// tells its own object "EndRace" when it arrives, once.
class PathMover : public Behaviour {
    AQ_CLASS(PathMover, Behaviour)
  public:
    std::vector<Ref<Transform>> waypoints;
    float speed = 8;
    bool moving = false;
    bool startOnAwake = false;
    bool faceAlongPath = true;
    bool reachedEnd = false;
    float travelled = 0;  // distance along the path
    std::string endMessage = "EndRace";

    void Start() override;
    void Update() override;

    void StartMoving();
    void StopMoving() { moving = false; }
    // The path's length and its point at a distance along it.
    float Length();
    Vec3 PointAt(float dist);

  private:
    void Build();
    std::vector<Vec3> samples_;
    std::vector<float> lengths_;  // cumulative, one per sample
};

}  // namespace aq
