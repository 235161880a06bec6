#pragma once

#include <array>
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
        int x0, z0, x1, z1;
        if (!CellRange(lo, hi, x0, z0, x1, z1) || (x1 - x0 + 1) * (z1 - z0 + 1) > kMaxQueryCells)
            return false;
        ++stamp_;
        auto offer = [&](int slot) {
            Item& it = items_[static_cast<size_t>(slot)];
            if (it.stamp == stamp_ || !(it.bits & mask)) return;
            it.stamp = stamp_;
            // Written so that a box of NaN never overlaps.
            if (!(it.lo.x <= hi.x && it.hi.x >= lo.x && it.lo.y <= hi.y && it.hi.y >= lo.y &&
                  it.lo.z <= hi.z && it.hi.z >= lo.z))
                return;
            f(it.user);
        };
        for (int s : large_)
            offer(s);
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x)
                if (const Cell* c = Find(x, z))
                    for (int i = 0; i < c->count; ++i)
                        offer(c->At(i));
        return true;
    }

    size_t size() const { return items_.size() - free_.size(); }

  private:
    static constexpr int kMaxItemCells = 64;   // more and the box is kept with the large ones
    static constexpr int kMaxQueryCells = 64;  // more and the caller asks elsewhere
    struct Item {
        Vec3 lo{0}, hi{0};
        void* user = nullptr;
        int x0 = 0, z0 = 0, x1 = -1, z1 = -1;  // the cells it is listed in; empty when large
        uint32_t stamp = 0;
        uint32_t bits = 0;
        bool large = false;
    };
    // A cell's slots: the first few kept in the cell itself, so that characters walking onto new
    // ground allocate nothing for the cells they open.
    struct Cell {
        static constexpr int kHeld = 6;
        int x = 0, z = 0;
        int count = 0;
        std::array<int, kHeld> held{};
        std::vector<int> more;  // past the held ones
        int At(int i) const {
            return i < kHeld ? held[static_cast<size_t>(i)] : more[static_cast<size_t>(i - kHeld)];
        }
        void Push(int slot);
        void Drop(int slot);  // the last slot takes the dropped one's place
    };

    bool CellRange(const Vec3& lo, const Vec3& hi, int& x0, int& z0, int& x1, int& z1) const;
    const Cell* Find(int x, int z) const;
    Cell& Get(int x, int z);
    void List(int slot);
    void Unlist(int slot);
    static uint32_t Hash(int x, int z);

    float cell_;
    std::vector<Item> items_;
    std::vector<int> free_;
    std::vector<int> large_;
    std::vector<Cell> cells_;
    std::vector<int> table_;  // open addressing: cell index + 1, 0 for empty
    uint32_t stamp_ = 0;
};

}  // namespace aq
