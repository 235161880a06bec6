#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"

namespace aq {

// World boxes on a uniform grid over the ground plane (X and Z), to find what lies around a short
// sweep without walking a tree: a box is listed in every cell it covers, and moving it costs
// nothing until it covers other cells. Boxes too big for a few cells (a floor, a terrain) are kept
// apart and checked on every query. Storage is kept when boxes leave, so a steady world
// allocates nothing.
class BoxGrid {
  public:
    explicit BoxGrid(float cellSize = 2.0f) : cell_(cellSize) {}

    // Returns the slot that names the box from now on. `bits` are matched against a query's mask.
    int Add(void* user, const Vec3& lo, const Vec3& hi, uint32_t bits);
    void Move(int slot, const Vec3& lo, const Vec3& hi);
    void Remove(int slot);
    void* user(int slot) const { return items_[static_cast<size_t>(slot)].user; }

    // Calls f(user) once for every box that overlaps [lo, hi] (touching counts) and shares a bit
    // with `mask`, in no fixed order. False (and no calls) when the query covers too many cells
    // to be worth it.
    template <class F>
    bool Query(const Vec3& lo, const Vec3& hi, uint32_t mask, F&& f) {
        return QuerySlots(lo, hi, mask, [&](int slot) { f(items_[static_cast<size_t>(slot)].user); });
    }

    // Calls f(a, b) once for every pair of boxes at most `gap` apart on every axis of which one,
    // `a`, has a bit in `movers`; boxes with a bit in `skip` take no part. Two movers make one
    // call. The movers are visited in slot order, which follows the order they were added.
    template <class F>
    void ForEachNear(uint32_t movers, uint32_t skip, float gap, F&& f) {
        const Vec3 grow(gap);
        for (size_t s = 0; s < boxes_.size(); ++s) {
            const Box m = boxes_[s];
            if (!(m.bits & movers) || (m.bits & skip)) continue;
            const int self = static_cast<int>(s);
            auto near = [&](int t) {
                const uint32_t bits = boxes_[static_cast<size_t>(t)].bits;
                // A mover of a lower slot has met this one already.
                if (t == self || (bits & skip) || ((bits & movers) && t < self)) return;
                f(items_[s].user, items_[static_cast<size_t>(t)].user);
            };
            const Vec3 lo = m.lo - grow, hi = m.hi + grow;
            if (QuerySlots(lo, hi, ~0u, near)) continue;
            // Too big for the cells (or out of their range): every box is looked at.
            for (size_t t = 0; t < boxes_.size(); ++t) {
                const Box& b = boxes_[t];
                if (b.bits && Overlaps(b, lo, hi)) near(static_cast<int>(t));
            }
        }
    }

    size_t size() const { return items_.size() - free_.size(); }

  private:
    static constexpr int kMaxItemCells = 64;   // more and the box is kept with the large ones
    static constexpr int kMaxQueryCells = 64;  // more and the caller asks elsewhere
    // A cell lists a box as its slot shifted past a copy of its bits (all set when its bits do not
    // fit); slots too big for that go with the large boxes.
    static constexpr uint32_t kBitsWidth = 8;
    static constexpr uint32_t kBitsField = (1u << kBitsWidth) - 1;
    // Listings kept in the cell itself: enough that a character walking among scenery seldom
    // opens a cell's spill list (which allocates), and two cells share a cache line.
    static constexpr uint32_t kInline = 7;
    // Cells are kept in square tiles of kTile x kTile, side by side in memory, so a query's few
    // neighbouring cells are one look-up and nearby lines.
    static constexpr int kTileShift = 2;
    static constexpr int kTile = 1 << kTileShift;
    // What a query reads of every box it is offered, packed apart from the rest.
    struct Box {
        Vec3 lo{0}, hi{0};
        uint32_t stamp = 0;
        uint32_t bits = 0;
    };
    struct Item {
        void* user = nullptr;
        int x0 = 0, z0 = 0, x1 = -1, z1 = -1;  // the cells it is listed in; empty when large
        bool large = false;
    };
    struct Cell {
        uint32_t count = 0;
        uint32_t near[kInline] = {};
    };
    // Written so that a box of NaN never overlaps.
    static bool Overlaps(const Box& b, const Vec3& lo, const Vec3& hi) {
        return b.lo.x <= hi.x && b.hi.x >= lo.x && b.lo.y <= hi.y && b.hi.y >= lo.y && b.lo.z <= hi.z &&
               b.hi.z >= lo.z;
    }
    // Query by slot.
    template <class F>
    bool QuerySlots(const Vec3& lo, const Vec3& hi, uint32_t mask, F&& f) {
        int x0, z0, x1, z1;
        if (!CellRange(lo, hi, x0, z0, x1, z1) || (x1 - x0 + 1) * (z1 - z0 + 1) > kMaxQueryCells)
            return false;
        ++stamp_;
        // A mask with bits past the copied ones lets every listing through to the box's own bits.
        const uint32_t listedMask = mask > kBitsField ? kBitsField : mask;
        auto offer = [&](int slot) {
            Box& b = boxes_[static_cast<size_t>(slot)];
            if (b.stamp == stamp_ || !(b.bits & mask)) return;
            b.stamp = stamp_;
            if (Overlaps(b, lo, hi)) f(slot);
        };
        for (int s : large_)
            offer(s);
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x)
                if (const Cell* c = Find(x, z)) {
                    const uint32_t n = c->count;
                    for (uint32_t i = 0; i < n; ++i) {
                        // A listing carries the box's bits: boxes of other kinds are passed over
                        // without reading them.
                        const uint32_t e = i < kInline
                                               ? c->near[i]
                                               : spill_[static_cast<size_t>(c - cells_.data())][i - kInline];
                        if (e & listedMask) offer(static_cast<int>(e >> kBitsWidth));
                    }
                }
        return true;
    }
    void Push(Cell& c, uint32_t e);
    void Drop(Cell& c, int slot);

    bool CellRange(const Vec3& lo, const Vec3& hi, int& x0, int& z0, int& x1, int& z1) const;
    const Cell* Find(int x, int z) const;
    Cell& Get(int x, int z);
    void List(int slot);
    void Unlist(int slot);
    static uint32_t Hash(int tx, int tz);
    int FindTile(int tx, int tz) const;

    float cell_;
    std::vector<Box> boxes_;
    std::vector<Item> items_;
    std::vector<int> free_;
    std::vector<int> large_;
    std::vector<Cell> cells_;                   // kTile * kTile a tile, tile after tile
    std::vector<std::vector<uint32_t>> spill_;  // by cell: its listings past the first kInline
    struct TileKey {
        int tx = 0, tz = 0;
        int tile = -1;  // -1 for an empty place
    };
    std::vector<TileKey> table_;  // open addressing by tile position
    int tiles_ = 0;
    mutable TileKey last_;  // the tile found last: queries ask for the same one again and again
    uint32_t stamp_ = 0;
};

}  // namespace aq
