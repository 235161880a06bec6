#include "render/TrackMask.h"

#include <gtest/gtest.h>

namespace aq {
namespace {

// 100 texels over 100 units from the origin: texel (x, z) is centred on (x + 0.5, z + 0.5).
constexpr int kSize = 100;
uint8_t At(const std::vector<uint8_t>& mask, int x, int z) {
    return mask[static_cast<size_t>(z) * kSize + static_cast<size_t>(x)];
}

TEST(TrackMask, FullAlongTheMiddleEasingToNothingAtTheEdge) {
    // Along z = 50.5, six units wide.
    const auto mask = TrackMask::Build({{{10, 50.5f}, {90, 50.5f}}}, 6, {0, 0}, 100, kSize);
    ASSERT_EQ(mask.size(), static_cast<size_t>(kSize * kSize));
    EXPECT_EQ(At(mask, 50, 50), 255);
    EXPECT_EQ(At(mask, 50, 51), 255) << "one unit off the middle is still the track's core";
    EXPECT_EQ(At(mask, 50, 53), 0) << "past the edge is grass";
    EXPECT_EQ(At(mask, 50, 20), 0);
    // The shoulder falls off without steps back up.
    const auto across = [&](int z) { return At(mask, 50, z); };
    EXPECT_GT(across(51), across(52));
    EXPECT_GT(across(52), across(53));
    // Both sides alike.
    EXPECT_EQ(At(mask, 50, 49), At(mask, 50, 51));
    // It ends at its ends, rounded.
    EXPECT_EQ(At(mask, 95, 50), 0);
    EXPECT_EQ(At(mask, 5, 50), 0);
}

TEST(TrackMask, CornersJoinAndPointsArePatches) {
    const auto bend =
        TrackMask::Build({{{20.5f, 20.5f}, {60.5f, 20.5f}, {60.5f, 70.5f}}}, 3, {0, 0}, 100, kSize);
    EXPECT_EQ(At(bend, 60, 20), 255) << "no gap at the bend";
    EXPECT_EQ(At(bend, 40, 20), 255);
    EXPECT_EQ(At(bend, 60, 45), 255);
    EXPECT_EQ(At(bend, 40, 45), 0) << "the bend is not filled in";

    const auto patch = TrackMask::Build({{{30.5f, 30.5f}}}, 6, {0, 0}, 100, kSize);
    EXPECT_EQ(At(patch, 30, 30), 255);
    EXPECT_GT(At(patch, 30, 28), 0);
    EXPECT_EQ(At(patch, 30, 28), At(patch, 28, 30)) << "round";
    EXPECT_EQ(At(patch, 30, 36), 0);
}

TEST(TrackMask, AnOffsetSquareAndTracksOutsideIt) {
    // The square starts at (-50, -50): world (0, 0) is texel (50, 50).
    const auto mask = TrackMask::Build({{{-40, 0.5f}, {40, 0.5f}}}, 2, {-50, -50}, 100, kSize);
    EXPECT_EQ(At(mask, 50, 50), 255);
    EXPECT_EQ(At(mask, 50, 10), 0);

    // Far off, across a corner, and huge coordinates: nothing outside is written, nothing breaks.
    const auto outside = TrackMask::Build(
        {{{-500, -500}, {-200, -300}}, {{-1000, 5.5f}, {1000, 5.5f}}, {{1e30f, 90}, {2e30f, 90}}}, 4, {0, 0},
        100, kSize);
    ASSERT_EQ(outside.size(), static_cast<size_t>(kSize * kSize));
    EXPECT_EQ(At(outside, 0, 0), 0);
    EXPECT_EQ(At(outside, 99, 90), 0);
    EXPECT_EQ(At(outside, 50, 5), 255) << "a line crossing the whole square still shows";

    EXPECT_TRUE(TrackMask::Build({}, 4, {0, 0}, 100, 0).empty());
    for (const auto& blank :
         {TrackMask::Build({}, 4, {0, 0}, 100, 8), TrackMask::Build({{{4, 4}, {6, 6}}}, 0, {0, 0}, 8, 8),
          TrackMask::Build({{{4, 4}, {6, 6}}}, 2, {0, 0}, 0, 8)})
        EXPECT_EQ(blank, std::vector<uint8_t>(64, 0));
}

}  // namespace
}  // namespace aq
