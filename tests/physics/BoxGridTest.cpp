#include "platform/physics/BoxGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace aq::test {
namespace {

std::vector<int> Found(BoxGrid& g, const Vec3& lo, const Vec3& hi, uint32_t mask = ~0u) {
    std::vector<int> out;
    bool answered = g.Query(lo, hi, mask,
                            [&](void* u) { out.push_back(static_cast<int>(reinterpret_cast<intptr_t>(u))); });
    if (!answered) return {-1};
    std::sort(out.begin(), out.end());
    return out;
}

void* Tag(int i) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(i));
}

// A box is found by every query that overlaps it, once, whichever cells the two share; nothing
// else is; boxes too big or too far for cells are still found.
TEST(BoxGrid, QueriesFindExactlyTheOverlappingBoxesOnce) {
    BoxGrid g(2.0f);
    g.Add(Tag(1), Vec3(0.5f, 0, 0.5f), Vec3(1.5f, 2, 1.5f), 1);        // inside one cell
    g.Add(Tag(2), Vec3(1.5f, 0, 1.5f), Vec3(2.5f, 2, 2.5f), 1);        // across four cells
    g.Add(Tag(3), Vec3(-1000, -2, -1000), Vec3(1000, 0.6f, 1000), 2);  // a floor: too big for cells
    g.Add(Tag(4), Vec3(-3.5f, 0, -0.5f), Vec3(-2.5f, 2, 0.5f), 4);     // on negative cells
    g.Add(Tag(5), Vec3(2e7f, 0, 0), Vec3(2e7f + 1, 2, 1), 1);          // beyond any cell index
    const float nan = std::numeric_limits<float>::quiet_NaN();
    g.Add(Tag(6), Vec3(nan), Vec3(nan), 1);  // never overlaps anything
    struct Case {
        const char* what;
        Vec3 lo, hi;
        uint32_t mask;
        std::vector<int> expected;
    } cases[] = {
        {"around the first", Vec3(0.9f, 0.5f, 0.9f), Vec3(1.1f, 1, 1.1f), ~0u, {1, 3}},
        {"where the first two meet", Vec3(1.4f, 0.5f, 1.4f), Vec3(1.6f, 1, 1.6f), ~0u, {1, 2, 3}},
        {"touching the second's far corner", Vec3(2.5f, 1, 2.5f), Vec3(3, 1.5f, 3), ~0u, {2}},
        {"above everything", Vec3(0, 5, 0), Vec3(3, 6, 3), ~0u, {}},
        {"solids only", Vec3(-4, 0.5f, -1), Vec3(2, 1, 2), 1u, {1, 2}},
        {"negative cells", Vec3(-3, 0.7f, 0), Vec3(-2.9f, 1, 0.1f), ~0u, {4}},
        {"beyond any cell index: asked elsewhere",
         Vec3(2e7f, 1, 0),
         Vec3(2e7f + 0.5f, 1.5f, 0.5f),
         ~0u,
         {-1}},
        {"too wide to be worth cells", Vec3(-100, 0, -100), Vec3(100, 1, 100), ~0u, {-1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Found(g, c.lo, c.hi, c.mask), c.expected) << c.what;
}

// Moving a box within its cells, across cells, into and out of the big list, and removing it,
// leaves no trace where it was.
TEST(BoxGrid, MovedAndRemovedBoxesAreFoundOnlyWhereTheyAre) {
    BoxGrid g(2.0f);
    int a = g.Add(Tag(1), Vec3(0.2f, 0, 0.2f), Vec3(0.8f, 1, 0.8f), 1);
    const Vec3 h(0.3f, 0.5f, 0.3f);
    auto at = [&](const Vec3& p) { return Found(g, p - h, p + h); };
    g.Move(a, Vec3(1.2f, 0, 1.2f), Vec3(1.8f, 1, 1.8f));  // same cell
    EXPECT_EQ(at(Vec3(0.5f, 0.5f, 0.5f)), std::vector<int>{});
    EXPECT_EQ(at(Vec3(1.5f, 0.5f, 1.5f)), std::vector<int>{1});
    g.Move(a, Vec3(5.2f, 0, -3.8f), Vec3(5.8f, 1, -3.2f));  // other cells
    EXPECT_EQ(at(Vec3(1.5f, 0.5f, 1.5f)), std::vector<int>{});
    EXPECT_EQ(at(Vec3(5.5f, 0.5f, -3.5f)), std::vector<int>{1});
    g.Move(a, Vec3(-50, 0, -50), Vec3(50, 1, 50));  // now too big for cells
    EXPECT_EQ(at(Vec3(5.5f, 0.5f, -3.5f)), std::vector<int>{1});
    g.Move(a, Vec3(8.2f, 0, 8.2f), Vec3(8.8f, 1, 8.8f));  // and back
    EXPECT_EQ(at(Vec3(5.5f, 0.5f, -3.5f)), std::vector<int>{});
    EXPECT_EQ(at(Vec3(8.5f, 0.5f, 8.5f)), std::vector<int>{1});
    int b = g.Add(Tag(2), Vec3(8.2f, 0, 8.2f), Vec3(8.8f, 1, 8.8f), 1);
    g.Remove(a);
    EXPECT_EQ(at(Vec3(8.5f, 0.5f, 8.5f)), std::vector<int>{2});
    EXPECT_EQ(g.size(), 1u);
    int c = g.Add(Tag(3), Vec3(0.2f, 0, 0.2f), Vec3(0.8f, 1, 0.8f), 1);  // reuses the slot
    EXPECT_EQ(c, a);
    EXPECT_EQ(at(Vec3(0.5f, 0.5f, 0.5f)), std::vector<int>{3});
    g.Remove(b);
    EXPECT_EQ(at(Vec3(8.5f, 0.5f, 8.5f)), std::vector<int>{});
}

// A crowded cell (more boxes than it keeps in itself) finds each one once, by kind, and keeps
// finding the right ones as they leave in any order; so does a query across tile edges, and a
// box whose kind bits lie beyond the ones cells keep a copy of.
TEST(BoxGrid, CrowdedCellsAndWideKindBitsAreFoundExactly) {
    BoxGrid g(2.0f);
    std::vector<int> slots;
    std::vector<int> everyone, odd;
    for (int i = 0; i < 12; ++i) {
        const float x = 0.1f + 0.15f * static_cast<float>(i);
        slots.push_back(g.Add(Tag(i), Vec3(x, 0, 0.5f), Vec3(x + 0.1f, 1, 0.6f), i % 2 ? 2u : 1u));
        everyone.push_back(i);
        if (i % 2) odd.push_back(i);
    }
    const Vec3 lo(0, 0, 0), hi(1.9f, 1, 1.9f);
    EXPECT_EQ(Found(g, lo, hi), everyone);
    EXPECT_EQ(Found(g, lo, hi, 2u), odd);
    for (int i : {0, 11, 5, 6}) {
        g.Remove(slots[static_cast<size_t>(i)]);
        std::erase(everyone, i);
        std::erase(odd, i);
        EXPECT_EQ(Found(g, lo, hi), everyone) << "after removing " << i;
        EXPECT_EQ(Found(g, lo, hi, 2u), odd) << "after removing " << i;
    }
    // Kind bits past the first eight, and boxes on both sides of tile edges (x = 0, x = 8, z = -8).
    g.Add(Tag(100), Vec3(7.5f, 0, -8.5f), Vec3(8.5f, 1, -7.5f), 1u << 20);
    g.Add(Tag(101), Vec3(-0.5f, 0, -0.5f), Vec3(0.5f, 1, 0.5f), 4u);
    EXPECT_EQ(Found(g, Vec3(7.9f, 0, -8.1f), Vec3(8.1f, 1, -7.9f), 1u << 20), std::vector<int>{100});
    EXPECT_EQ(Found(g, Vec3(7.9f, 0, -8.1f), Vec3(8.1f, 1, -7.9f), 1u), std::vector<int>{});
    EXPECT_EQ(Found(g, Vec3(-0.1f, 0, -0.1f), Vec3(0.05f, 1, 0.05f), 4u), std::vector<int>{101});
}

// A crowded cell (more boxes than it holds in place) finds each box until it is removed,
// whichever of them goes first.
TEST(BoxGrid, ACrowdedCellLosesOnlyTheBoxesRemoved) {
    BoxGrid g(2.0f);
    std::vector<int> slots;
    std::vector<int> left;
    for (int i = 1; i <= 10; ++i) {
        slots.push_back(g.Add(Tag(i), Vec3(0.5f, 0, 0.5f), Vec3(1.5f, 1, 1.5f), 1));
        left.push_back(i);
    }
    for (int gone : {1, 10, 4, 8, 2}) {  // held in the cell, past it, the last, in between
        SCOPED_TRACE(gone);
        g.Remove(slots[static_cast<size_t>(gone - 1)]);
        left.erase(std::find(left.begin(), left.end(), gone));
        EXPECT_EQ(Found(g, Vec3(0.9f, 0.5f, 0.9f), Vec3(1.1f, 0.6f, 1.1f)), left);
    }
    // Moving one out of the crowd and back keeps the rest.
    g.Move(slots[2], Vec3(6.5f, 0, 6.5f), Vec3(7.5f, 1, 7.5f));
    EXPECT_EQ(Found(g, Vec3(0.9f, 0.5f, 0.9f), Vec3(1.1f, 0.6f, 1.1f)), (std::vector<int>{5, 6, 7, 9}));
    g.Move(slots[2], Vec3(0.5f, 0, 0.5f), Vec3(1.5f, 1, 1.5f));
    EXPECT_EQ(Found(g, Vec3(0.9f, 0.5f, 0.9f), Vec3(1.1f, 0.6f, 1.1f)), (std::vector<int>{3, 5, 6, 7, 9}));
}

// Every pair of boxes within the gap of which one is a mover is reported once, and no other:
// checked against every pair of a random crowd with a floor, a mover too big for cells, a clump
// in one cell, boxes of a kind left out, and boxes removed.
TEST(BoxGrid, NearPairsAreEveryPairWithinTheGapOnce) {
    constexpr uint32_t kMover = 1, kStill = 2, kSkipped = 4;
    constexpr float kGap = 0.05f;
    BoxGrid g(2.0f, kGap);
    struct Placed {
        Vec3 lo, hi;
        uint32_t bits;
        bool live = true;
    };
    std::vector<Placed> boxes;
    std::vector<int> slots;
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> at(-12, 12), size(0.1f, 1.5f);
    auto add = [&](const Vec3& lo, const Vec3& hi, uint32_t bits) {
        slots.push_back(g.Add(Tag(static_cast<int>(boxes.size())), lo, hi, bits));
        boxes.push_back({lo, hi, bits});
    };
    add(Vec3(-1000, -2, -1000), Vec3(1000, 0.02f, 1000), kStill);  // a floor
    add(Vec3(-200, 0, -3), Vec3(200, 1, -2.5f), kMover);           // a mover too big for cells
    for (int i = 0; i < 300; ++i) {
        const Vec3 lo(at(rng), at(rng) * 0.1f + 0.5f, at(rng));
        const uint32_t bits = i % 3 == 0   ? kMover
                              : i % 3 == 1 ? kStill
                                           : (i % 2 ? kSkipped | kMover : kStill);
        add(lo, lo + Vec3(size(rng), size(rng), size(rng)), bits);
    }
    for (int i = 0; i < 24; ++i) {  // a clump crowding one cell past what it keeps in itself
        const Vec3 lo(0.1f + 0.05f * static_cast<float>(i), 0.5f, 0.3f);
        add(lo, lo + Vec3(0.3f, 1, 0.3f), i % 4 ? kStill : kMover);
    }
    for (int i = 5; i < 300; i += 7) {
        g.Remove(slots[static_cast<size_t>(i)]);
        boxes[static_cast<size_t>(i)].live = false;
    }
    using PairSet = std::set<std::pair<int, int>>;
    PairSet expected;
    for (size_t a = 0; a < boxes.size(); ++a)
        for (size_t b = a + 1; b < boxes.size(); ++b) {
            const Placed &x = boxes[a], &y = boxes[b];
            if (!x.live || !y.live || ((x.bits | y.bits) & kSkipped) || !((x.bits | y.bits) & kMover))
                continue;
            bool near = true;
            for (int k = 0; k < 3; ++k)
                near = near && x.lo[k] <= y.hi[k] + kGap && y.lo[k] <= x.hi[k] + kGap;
            if (near) expected.emplace(static_cast<int>(a), static_cast<int>(b));
        }
    std::multiset<std::pair<int, int>> found;
    g.ForEachNear(kMover, kSkipped, [&](void* a, void* b) {
        const int x = static_cast<int>(reinterpret_cast<intptr_t>(a));
        const int y = static_cast<int>(reinterpret_cast<intptr_t>(b));
        EXPECT_TRUE(boxes[static_cast<size_t>(x)].bits & kMover) << "the first of a pair moves";
        found.emplace(std::min(x, y), std::max(x, y));
    });
    const PairSet distinct(found.begin(), found.end());
    EXPECT_EQ(distinct, expected);
    EXPECT_EQ(found.size(), expected.size()) << "a pair was reported twice";
    EXPECT_GT(expected.size(), 20u);  // the crowd is dense enough to mean something
}

// A crowd walking from one cell to another and back, one box at a time, is found exactly where
// each box is at every step (the cells' overflow is shared, so this also hands it back and forth).
TEST(BoxGrid, ACrowdMovingBetweenCellsIsFoundWhereItIs) {
    BoxGrid g(2.0f, 0.02f);
    std::vector<int> slots;
    auto place = [](float x0, int i) {
        const Vec3 lo(x0 + 0.05f * static_cast<float>(i), 0, 0.5f);
        return std::pair{lo, lo + Vec3(0.2f, 1, 0.2f)};
    };
    for (int i = 0; i < 25; ++i) {
        auto [lo, hi] = place(0.1f, i);
        slots.push_back(g.Add(Tag(i), lo, hi, 1));
    }
    const Vec3 a0(0.05f, 0, 0.4f), a1(1.9f, 1, 1), b0(6.05f, 0, 0.4f), b1(7.9f, 1, 1);
    std::vector<int> inA(25), inB;
    for (int i = 0; i < 25; ++i)
        inA[static_cast<size_t>(i)] = i;
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < 25; ++i) {
            SCOPED_TRACE(testing::Message() << "round " << round << ", box " << i);
            auto [lo, hi] = place(round == 0 ? 6.1f : 0.1f, i);
            g.Move(slots[static_cast<size_t>(i)], lo, hi);
            std::vector<int>& from = round == 0 ? inA : inB;
            std::vector<int>& to = round == 0 ? inB : inA;
            std::erase(from, i);
            to.insert(std::lower_bound(to.begin(), to.end(), i), i);
            ASSERT_EQ(Found(g, a0, a1), inA);
            ASSERT_EQ(Found(g, b0, b1), inB);
        }
}

}  // namespace
}  // namespace aq::test
