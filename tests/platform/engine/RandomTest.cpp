/*
 * Checks the bounds and repeatability of Random. Fixed seeds make each run draw the same numbers,
 * so the tests that sample many values give the same result every time. Both ends of a range count
 * as part of it, for integers and for floats.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/engine/Random.h"

namespace aq {
namespace {

TEST(RandomRanges, IntegerRangesReachBothEndsAndNothingOutside) {
    struct Case {
        int lo, hi;
    };
    for (const Case c : {Case{0, 1}, Case{25, 49}, Case{-3, 3}, Case{75, 149}}) {
        Random r(7);
        std::set<int> seen;
        for (int i = 0; i < 20000; ++i) {
            const int v = r.RangeInt(c.lo, c.hi);
            ASSERT_GE(v, c.lo);
            ASSERT_LE(v, c.hi);
            seen.insert(v);
        }
        // With both ends included, 25 to 49 must give 49 - 25 + 1 = 25 distinct values; 20000
        // draws are plenty even for the 75 values of the widest case.
        EXPECT_EQ(static_cast<int>(seen.size()), c.hi - c.lo + 1) << c.lo << " to " << c.hi;
    }
}

TEST(RandomRanges, TheWholeIntRangeWorks) {
    Random r(3);
    bool negative = false, positive = false;
    for (int i = 0; i < 100; ++i) {
        // This range holds 2^32 values, one more than 32 bits can count, so a width computed there
        // as hi - lo + 1 would wrap to 0.
        const int v = r.RangeInt(INT32_MIN, INT32_MAX);
        negative = negative || v < 0;
        positive = positive || v > 0;
    }
    EXPECT_TRUE(negative && positive);
}

TEST(RandomRanges, FloatRangesIncludeBothEnds) {
    EXPECT_EQ(Random::UnitFromBits(0), 0.0f);
    EXPECT_EQ(Random::UnitFromBits(0xFFFFFFFFu), 1.0f);
    Random r(11);
    float lo = 1, hi = 0;
    for (int i = 0; i < 20000; ++i) {
        const float v = r.RangeFloat(2.0f, 3.0f);
        ASSERT_GE(v, 2.0f);
        ASSERT_LE(v, 3.0f);
        lo = std::min(lo, v - 2.0f);
        hi = std::max(hi, v - 2.0f);
    }
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
}

TEST(RandomRanges, AnEmptyRangeGivesItsLowEnd) {
    Random r(1);
    EXPECT_EQ(r.RangeInt(5, 5), 5);
    // Reversed ends count as empty and are not swapped.
    EXPECT_EQ(r.RangeInt(9, 2), 9);
    EXPECT_EQ(r.RangeFloat(1.5f, 1.5f), 1.5f);
    EXPECT_EQ(r.RangeFloat(4.0f, -4.0f), 4.0f);
}

TEST(RandomRanges, TheSameSeedGivesTheSameRun) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const int x = a.RangeInt(0, 1000);
        EXPECT_EQ(x, b.RangeInt(0, 1000));
        differs = differs || x != c.RangeInt(0, 1000);
    }
    EXPECT_TRUE(differs);
    a.Seed(42);
    b.Seed(42);
    EXPECT_EQ(a.NextU32(), b.NextU32());
}

}  // namespace
}  // namespace aq
