/*
 * Checks that constructing a World runs every registered reset, so state kept outside worlds
 * starts fresh, while destroying a World leaves that state alone.
 */
#include <gtest/gtest.h>

#include "platform/engine/SharedState.h"
#include "platform/engine/World.h"

namespace aq {
namespace {

int gCounter = 0;
// Runs during static initialisation, before the test creates its first World.
[[maybe_unused]] const bool kRegistered = SharedState::Register([] { gCounter = 0; });

TEST(SharedState, EachNewWorldResetsWhatWasRegistered) {
    World first;
    gCounter = 5;
    {
        World second;
        EXPECT_EQ(gCounter, 0);
        gCounter = 3;
    }
    EXPECT_EQ(gCounter, 3) << "only creating a world resets, not removing one";
    EXPECT_TRUE(SharedState::Register(nullptr)) << "an empty reset is ignored";
    World third;
    EXPECT_EQ(gCounter, 0);
}

}  // namespace
}  // namespace aq
