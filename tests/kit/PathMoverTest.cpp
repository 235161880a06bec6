/*
 * Drives an object along a curve through waypoints and checks that it waits to be started, passes
 * close to its waypoints, keeps its speed and reports the end a single time. The report is counted
 * by a small behaviour on the same object whose method is registered by name, so it can be reached
 * without the mover knowing its type.
 */
#include <gtest/gtest.h>

#include "kit/PathMover.h"
#include "platform/engine/World.h"

namespace aq {
namespace {

class RaceEnd : public Behaviour {
    AQ_CLASS(RaceEnd, Behaviour)
  public:
    int ended = 0;
    void EndRace() { ++ended; }
};

}  // namespace

AQ_REGISTER(RaceEnd) {
    r.method("EndRace", &RaceEnd::EndRace);
}

namespace {

struct Race {
    World w;
    GameObject& runner = w.CreateObject("Opponent");
    PathMover& path = runner.AddComponent<PathMover>();
    RaceEnd& end = runner.AddComponent<RaceEnd>();

    explicit Race(std::initializer_list<Vec3> points) {
        for (const Vec3& p : points) {
            GameObject& wp = w.CreateObject("Waypoint");
            wp.transform().setPosition(p);
            path.waypoints.push_back(&wp.transform());
        }
        path.speed = 10;
    }
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i)
            w.Step(1.0f / 60);
    }
};

TEST(PathMover, WaitsForTheStartThenRunsThroughEveryWaypointAndEndsOnce) {
    Race r({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}});
    r.Run(0.5f);
    EXPECT_FALSE(r.path.moving);
    EXPECT_EQ(r.runner.transform().position(), Vec3(0, 0, 0));

    r.runner.SendMessage("StartMoving");
    float length = r.path.Length();
    EXPECT_GT(length, 30) << "at least the straight legs";
    EXPECT_LT(length, 36);

    // Starts far above any real distance so that the first frame replaces it.
    float nearest[4] = {1e9f, 1e9f, 1e9f, 1e9f};
    const Vec3 points[4] = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}};
    // Five seconds at speed 10 allow 50 units, more than the upper bound of 36 on the path, so the
    // run has time to finish.
    for (int i = 0; i < 60 * 5; ++i) {
        r.w.Step(1.0f / 60);
        for (int k = 0; k < 4; ++k)
            nearest[k] = std::min(nearest[k], math::Distance(r.runner.transform().position(), points[k]));
    }
    for (float d : nearest)
        EXPECT_LT(d, 0.2f) << "the spline passes through its waypoints";
    EXPECT_EQ(r.end.ended, 1);
    EXPECT_TRUE(r.path.reachedEnd);
    EXPECT_NEAR(math::Distance(r.runner.transform().position(), points[3]), 0, 1e-3f);
    r.Run(1);
    EXPECT_EQ(r.end.ended, 1) << "the end is told once";
}

TEST(PathMover, KeepsItsSpeedAlongThePath) {
    // The straight legs come to about 40.6 units, so one second at speed 10 ends near 10, well
    // short of the end.
    Race r({{0, 0, 0}, {20, 0, 0}, {40, 0, 5}});
    r.path.StartMoving();
    r.Run(1);
    EXPECT_NEAR(r.path.travelled, 10, 0.2f);
    EXPECT_FALSE(r.path.reachedEnd);
}

TEST(PathMover, WithoutWaypointsItSaysSoAndNeverEnds) {
    Race r({});
    r.path.StartMoving();
    r.Run(1);
    EXPECT_FALSE(r.path.moving);
    EXPECT_EQ(r.end.ended, 0);
    EXPECT_TRUE(r.w.log.Contains("Please assign waypoints"));
}

}  // namespace
}  // namespace aq
