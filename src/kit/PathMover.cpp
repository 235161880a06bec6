/*
 * Turns waypoints into a sampled curve and moves the object along it by distance. Build fills
 * samples_ and the matching running totals in lengths_, PointAt searches those totals for a
 * position, and Update advances travelled and places the object there. StartMoving rebuilds the
 * curve each time, while Length and PointAt build it only when there are no samples, so waypoints
 * moved during a run have no effect on it.
 */
#include "kit/PathMover.h"

#include <algorithm>

#include "platform/engine/World.h"

namespace aq {

AQ_REGISTER(PathMover) {
    r.field("waypoints", &PathMover::waypoints);
    r.field("speed", &PathMover::speed);
    r.field("moving", &PathMover::moving);
    r.field("startOnAwake", &PathMover::startOnAwake);
    r.field("faceAlongPath", &PathMover::faceAlongPath);
    r.field("reachedEnd", &PathMover::reachedEnd);
    r.field("travelled", &PathMover::travelled);
    r.field("endMessage", &PathMover::endMessage);
    r.method("StartMoving", &PathMover::StartMoving);
    r.method("StopMoving", &PathMover::StopMoving);
    r.method("Length", &PathMover::Length);
}

namespace {
constexpr int kSamplesPerSegment = 16;

// Gives p1 at t = 0 and p2 at t = 1; p0 and p3 only shape the bend between them.
Vec3 CatmullRom(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3, float t) {
    float t2 = t * t, t3 = t2 * t;
    return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}
}  // namespace

void PathMover::Start() {
    if (startOnAwake) StartMoving();
}

void PathMover::Build() {
    std::vector<Vec3> pts;
    for (const auto& w : waypoints)
        if (w) pts.push_back(w->position());
    // A single waypoint makes a straight run from where the mover stands.
    if (pts.size() == 1) pts.insert(pts.begin(), transform().position());
    samples_.clear();
    lengths_.clear();
    if (pts.empty()) return;
    samples_.push_back(pts.front());
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        // The curve passes through every waypoint; the ends repeat their neighbour.
        const Vec3& p0 = pts[i == 0 ? 0 : i - 1];
        const Vec3& p3 = pts[std::min(i + 2, pts.size() - 1)];
        // Starts at 1 because the point at 0 is already stored as the end of the previous segment.
        // Three waypoints give 1 + 2 * 16 = 33 samples.
        for (int s = 1; s <= kSamplesPerSegment; ++s)
            samples_.push_back(
                CatmullRom(p0, pts[i], pts[i + 1], p3, static_cast<float>(s) / kSamplesPerSegment));
    }
    lengths_.resize(samples_.size());
    lengths_[0] = 0;
    // Measuring along the samples is what lets Update keep a constant speed however unevenly the
    // waypoints are spaced.
    for (size_t i = 1; i < samples_.size(); ++i)
        lengths_[i] = lengths_[i - 1] + glm::length(samples_[i] - samples_[i - 1]);
}

float PathMover::Length() {
    if (samples_.empty()) Build();
    return lengths_.empty() ? 0.0f : lengths_.back();
}

Vec3 PathMover::PointAt(float dist) {
    if (samples_.empty()) Build();
    if (samples_.empty()) return transform().position();
    if (dist <= 0) return samples_.front();
    if (dist >= lengths_.back()) return samples_.back();
    // Finds the first total greater than dist. The two checks above guarantee that i is at least 1
    // and inside the list. With totals 0, 2, 5 and dist 3, i is 2 and t is 1/3.
    size_t i =
        static_cast<size_t>(std::upper_bound(lengths_.begin(), lengths_.end(), dist) - lengths_.begin());
    float seg = lengths_[i] - lengths_[i - 1];
    float t = seg > 0 ? (dist - lengths_[i - 1]) / seg : 0.0f;
    return samples_[i - 1] + (samples_[i] - samples_[i - 1]) * t;
}

void PathMover::StartMoving() {
    Build();
    if (samples_.empty()) {
        log().Write("Please assign waypoints of " + gameObject().name);
        return;
    }
    travelled = 0;
    reachedEnd = false;
    moving = true;
    transform().setPosition(samples_.front());
}

void PathMover::Update() {
    if (!moving) return;
    float total = lengths_.empty() ? 0.0f : lengths_.back();
    // Capping at the total makes the last step land exactly on the end and lets the arrival test
    // below succeed.
    travelled = std::min(total, travelled + speed * time().deltaTime);
    Vec3 before = transform().position();
    Vec3 now = PointAt(travelled);
    transform().setPosition(now);
    Vec3 dir = now - before;
    // Only horizontal movement sets the heading, so a climb does not tilt the object; a step too
    // short to normalize keeps the old rotation.
    dir.y = 0;
    if (faceAlongPath && glm::length(dir) > 1e-5f)
        transform().setRotation(math::LookRotation(glm::normalize(dir)));
    if (travelled >= total) {
        // The flags are set before the message goes out, so a handler that calls StartMoving does
        // not have its restart undone here.
        moving = false;
        reachedEnd = true;
        gameObject().SendMessage(endMessage);
    }
}

}  // namespace aq
