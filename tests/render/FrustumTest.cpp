#include "render/Frustum.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

namespace aq {
namespace {

// Looking down +z from the origin: boxes ahead pass, boxes behind the eye or off to a side do not.
TEST(Frustum, BoxesOutOfViewAreCulled) {
    const Mat4 view = glm::lookAtLH(Vec3(0, 0, 0), Vec3(0, 0, 1), Vec3(0, 1, 0));
    const Mat4 toClip = glm::perspectiveLH_NO(glm::radians(60.0f), 16.0f / 9.0f, 0.3f, 100.0f) * view;
    struct Case {
        Vec3 lo, hi;
        bool seen;
    };
    for (const Case& c : {Case{{-1, -1, 5}, {1, 1, 7}, true}, Case{{-1, -1, -7}, {1, 1, -5}, false},
                          Case{{30, -1, 5}, {32, 1, 7}, false}, Case{{-50, -1, 5}, {50, 1, 7}, true},
                          Case{{-1, -1, 150}, {1, 1, 160}, false}, Case{{-1, -1, -1}, {1, 1, 1}, true}}) {
        SCOPED_TRACE(testing::Message() << c.lo.x << " " << c.lo.z);
        EXPECT_EQ(Frustum::Sees(toClip, c.lo, c.hi), c.seen);
    }
}

}  // namespace
}  // namespace aq
