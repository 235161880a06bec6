#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/engine/Math.h"

namespace aq {

// World boxes on a uniform grid over the ground plane (X and Z), to find what lies around a short
// sweep without walking a tree: a box is listed in every cell it covers grown by a margin, and
// moving it costs nothing until it covers other cells. Boxes too big for a few cells (a floor, a
// terrain) are kept apart and checked on every query. Storage is kept when boxes leave, and
// crowded cells share one pool, so a steady world allocates nothing.
class BoxGrid {
  public:
    // Two boxes at most `margin` apart share a cell, which is what ForEachNear walks.
    explicit BoxGrid(float cellSize = 2.0f, float margin = 0.0f)
        : perCell_(1.0f / cellSize), margin_(margin) {}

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

    // Calls f(a, b) once for every pair of boxes at most the margin apart on every axis of which
    // one, `a`, has a bit in `movers`; boxes with a bit in `skip` take no part. Two movers make
    // one call. The cells are walked in memory order, each pair heard in the first cell the two
    // share, so the walk reads only cells that list two boxes or more.
    template <class F>
    void ForEachNear(uint32_t movers, uint32_t skip, F&& f) {
        auto offer = [&](uint32_t a, uint32_t b) {
            const Box& x = boxes_[a];
            const Box& y = boxes_[b];
            if (!((x.bits | y.bits) & movers) || ((x.bits | y.bits) & skip) || !Near(x, y)) return;
            if (x.bits & movers)
                f(items_[a].user, items_[b].user);
            else
                f(items_[b].user, items_[a].user);
        };
        // Listings carry a copy of the bits, enough to pass over pairs of still boxes unread.
        const uint32_t listedMovers = movers & kBitsField;
        for (size_t t = 0; t < tileAt_.size(); ++t) {
            for (int i = 0; i < kTile * kTile; ++i) {
                const size_t at = t * kTile * kTile + static_cast<size_t>(i);
                const Cell& c = cells_[at];
                if (c.count < 2) continue;
                const uint32_t* listed = c.near;
                if (c.count > kInline) {
                    crowd_.assign(c.near, c.near + kInline);
                    for (uint32_t chunk = spill_[at]; crowd_.size() < c.count; chunk = chunks_[chunk].next)
                        for (uint32_t k = 0; k < kChunk && crowd_.size() < c.count; ++k)
                            crowd_.push_back(chunks_[chunk].item[k]);
                    listed = crowd_.data();
                }
                // Each mover against every other box of the cell (a cell of still boxes, like
                // overlapping trigger zones, costs one look at each listing).
                auto mayMove = [&](uint32_t e) {
                    return (e & listedMovers) || (e & kBitsField) == kBitsField;  // all set: unknown
                };
                for (uint32_t p = 0; p < c.count; ++p) {
                    const uint32_t ep = listed[p];
                    if (!mayMove(ep)) continue;
                    for (uint32_t q = 0; q < c.count; ++q) {
                        const uint32_t eq = listed[q];
                        if (q == p || (q < p && mayMove(eq))) continue;  // tried from q
                        // Heard only in the first cell the two share: the column where the later
                        // of the two starts, and the row.
                        if (!((ep | eq) & kFirstColumn) || !((ep | eq) & kFirstRow)) continue;
                        offer(ep >> kBitsWidth, eq >> kBitsWidth);
                    }
                }
            }
        }
        // The big boxes, against every other and one another.
        for (size_t i = 0; i < large_.size(); ++i) {
            const auto l = static_cast<uint32_t>(large_[i]);
            const uint32_t bits = boxes_[l].bits;
            if (bits & skip) continue;
            for (uint32_t s = 0; s < boxes_.size(); ++s) {
                const uint32_t other = boxes_[s].bits;
                if (s == l || !other || !((bits | other) & movers) || (other & skip) ||
                    !Near(boxes_[l], boxes_[s]))
                    continue;
                // A pair of big ones is heard from the first of the two in the list.
                const auto first = large_.begin() + static_cast<std::ptrdiff_t>(i);
                if (items_[s].large && std::find(large_.begin(), first, static_cast<int>(s)) != first)
                    continue;
                offer(l, s);
            }
        }
    }

    size_t size() const { return items_.size() - free_.size(); }

  private:
    static constexpr int kMaxItemCells = 64;   // more and the box is kept with the large ones
    static constexpr int kMaxQueryCells = 64;  // more and the caller asks elsewhere
    // A cell lists a box as its slot shifted past a copy of its bits (all set when its bits do not
    // fit) and two marks: the box starts in this cell's column, in its row. Slots too big for
    // that go with the large boxes.
    static constexpr uint32_t kBitsWidth = 8;
    static constexpr uint32_t kFirstColumn = 1u << 6, kFirstRow = 1u << 7;
    static constexpr uint32_t kBitsField = kFirstColumn - 1;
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
    // A crowded cell's listings past its own, in chunks from one pool shared by every cell.
    static constexpr uint32_t kChunk = 7;
    static constexpr uint32_t kNoChunk = ~0u;
    struct Chunk {
        uint32_t next = kNoChunk;
        uint32_t item[kChunk] = {};
    };
    uint32_t& SpillAt(size_t cell, uint32_t k);
    bool Near(const Box& x, const Box& y) const {
        return x.lo.x <= y.hi.x + margin_ && y.lo.x <= x.hi.x + margin_ && x.lo.y <= y.hi.y + margin_ &&
               y.lo.y <= x.hi.y + margin_ && x.lo.z <= y.hi.z + margin_ && y.lo.z <= x.hi.z + margin_;
    }
    // The one rounding every cell index is taken with, so listings and the pair walk agree.
    int CellOf(float v) const { return static_cast<int>(std::floor(v * perCell_)); }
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
                    // A listing carries the box's bits: boxes of other kinds are passed over
                    // without reading them.
                    const uint32_t n = c->count;
                    for (uint32_t i = 0; i < n && i < kInline; ++i)
                        if (c->near[i] & listedMask) offer(static_cast<int>(c->near[i] >> kBitsWidth));
                    if (n <= kInline) continue;
                    uint32_t chunk = spill_[static_cast<size_t>(c - cells_.data())];
                    for (uint32_t i = kInline; i < n; chunk = chunks_[chunk].next)
                        for (uint32_t k = 0; k < kChunk && i < n; ++k, ++i)
                            if (chunks_[chunk].item[k] & listedMask)
                                offer(static_cast<int>(chunks_[chunk].item[k] >> kBitsWidth));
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

    float perCell_;  // cells a metre
    float margin_;
    std::vector<Box> boxes_;
    std::vector<Item> items_;
    std::vector<int> free_;
    std::vector<int> large_;
    std::vector<Cell> cells_;      // kTile * kTile a tile, tile after tile
    std::vector<uint32_t> spill_;  // by cell: the first chunk of its listings past the first kInline
    std::vector<Chunk> chunks_;
    uint32_t freeChunk_ = kNoChunk;            // chunks left by cells that emptied
    std::vector<std::pair<int, int>> tileAt_;  // each tile's position
    std::vector<uint32_t> crowd_;              // a crowded cell's listings, while its pairs are walked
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
