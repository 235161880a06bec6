/*
 * Keeps boxes findable by position in a grid over x and z; height plays no part in choosing cells.
 * Cells come in square tiles found through a hash table, and each cell lists its boxes inline
 * first, then in pooled chunks. Boxes that are too wide, too far out or not valid numbers go to
 * one separate list. Add, Move and Remove all work through List and Unlist, which rely on each
 * item's stored cell range matching the cells it is really listed in.
 */
#include "platform/physics/BoxGrid.h"

#include <algorithm>
#include <cmath>

namespace aq {

namespace {
// Beyond this a coordinate does not fit a cell index: such a box goes with the large ones.
constexpr float kFar = 1.0e6f;
}  // namespace

uint32_t BoxGrid::Hash(int tx, int tz) {
    uint32_t h =
        static_cast<uint32_t>(tx) * 0x9E3779B1u ^ (static_cast<uint32_t>(tz) + 0x7F4A7C15u) * 0x85EBCA77u;
    // The table index uses only the low bits, so the high ones are mixed down into them.
    return h ^ (h >> 15);
}

// On false the outputs are left unset, so callers must test the result before reading them.
bool BoxGrid::CellRange(const Vec3& lo, const Vec3& hi, int& x0, int& z0, int& x1, int& z1) const {
    // Written so that NaN fails too.
    if (!(lo.x > -kFar && lo.z > -kFar && hi.x < kFar && hi.z < kFar && lo.x <= hi.x && lo.z <= hi.z))
        return false;
    x0 = CellOf(lo.x), z0 = CellOf(lo.z);
    x1 = CellOf(hi.x), z1 = CellOf(hi.z);
    return true;
}

// Linear probing that ends at the first empty entry; Get keeps the table at least half empty, so
// there is always one. The mask needs a power-of-two size. The last tile found is remembered
// because neighbouring cells mostly share it.
int BoxGrid::FindTile(int tx, int tz) const {
    if (last_.tile >= 0 && last_.tx == tx && last_.tz == tz) return last_.tile;
    if (table_.empty()) return -1;
    const size_t mask = table_.size() - 1;
    for (size_t i = Hash(tx, tz) & mask;; i = (i + 1) & mask) {
        const TileKey& k = table_[i];
        if (k.tile < 0) return -1;
        if (k.tx == tx && k.tz == tz) {
            last_ = k;
            return k.tile;
        }
    }
}

const BoxGrid::Cell* BoxGrid::Find(int x, int z) const {
    // Shifts and masks floor toward minus infinity, so negative cells tile like the others.
    const int tile = FindTile(x >> kTileShift, z >> kTileShift);
    if (tile < 0) return nullptr;
    // Cells lie row by row within a tile: x = -1 falls in tile column -1, at its last cell.
    return &cells_[static_cast<size_t>(tile) * kTile * kTile +
                   static_cast<size_t>((z & (kTile - 1)) * kTile) + static_cast<size_t>(x & (kTile - 1))];
}

// Creates the whole tile when the cell is missing. That may reallocate cells_, so a returned
// reference holds only until the next Get.
BoxGrid::Cell& BoxGrid::Get(int x, int z) {
    if (Cell* c = const_cast<Cell*>(Find(x, z))) return *c;
    const int tx = x >> kTileShift, tz = z >> kTileShift;
    // Starts at 64 entries and doubles when more than half would be used: the 33rd tile makes it
    // 128.
    if ((static_cast<size_t>(tiles_) + 1) * 2 > table_.size()) {
        // Grow the table; the tiles themselves stay where they are.
        std::vector<TileKey> bigger(std::max<size_t>(64, table_.size() * 2));
        const size_t mask = bigger.size() - 1;
        for (const TileKey& k : table_) {
            if (k.tile < 0) continue;
            size_t i = Hash(k.tx, k.tz) & mask;
            while (bigger[i].tile >= 0)
                i = (i + 1) & mask;
            bigger[i] = k;
        }
        table_.swap(bigger);
    }
    const size_t mask = table_.size() - 1;
    size_t i = Hash(tx, tz) & mask;
    while (table_[i].tile >= 0)
        i = (i + 1) & mask;
    table_[i] = TileKey{tx, tz, tiles_++};
    tileAt_.emplace_back(tx, tz);
    cells_.resize(static_cast<size_t>(tiles_) * kTile * kTile);
    // Runs parallel to cells_: each cell's first chunk, or kNoChunk when its entries all fit
    // inline.
    spill_.resize(cells_.size(), kNoChunk);
    return *const_cast<Cell*>(Find(x, z));
}

// Here k counts from the first entry that did not fit inline; the chunk holding it must already be
// linked.
uint32_t& BoxGrid::SpillAt(size_t cell, uint32_t k) {
    uint32_t chunk = spill_[cell];
    for (; k >= kChunk; k -= kChunk)
        chunk = chunks_[chunk].next;
    return chunks_[chunk].item[k];
}

void BoxGrid::Push(Cell& c, uint32_t e) {
    const size_t cell = static_cast<size_t>(&c - cells_.data());
    if (c.count < kInline) {
        c.near[c.count++] = e;
        return;
    }
    const uint32_t k = c.count - kInline;
    // A multiple of kChunk, zero included, means every linked chunk is full.
    if (k % kChunk == 0) {
        // A chunk more at the end of the cell's list, from the pool.
        uint32_t fresh = freeChunk_;
        if (fresh != kNoChunk) {
            freeChunk_ = chunks_[fresh].next;
        } else {
            fresh = static_cast<uint32_t>(chunks_.size());
            chunks_.emplace_back();
        }
        chunks_[fresh].next = kNoChunk;
        if (k == 0) {
            spill_[cell] = fresh;
        } else {
            uint32_t last = spill_[cell];
            while (chunks_[last].next != kNoChunk)
                last = chunks_[last].next;
            chunks_[last].next = fresh;
        }
    }
    SpillAt(cell, k) = e;
    ++c.count;
}

// Fills the hole with the cell's last entry, so the order within a cell is not kept.
void BoxGrid::Drop(Cell& c, int slot) {
    const size_t cell = static_cast<size_t>(&c - cells_.data());
    auto at = [&](uint32_t i) -> uint32_t& { return i < kInline ? c.near[i] : SpillAt(cell, i - kInline); };
    for (uint32_t i = 0; i < c.count; ++i)
        if (static_cast<int>(at(i) >> kBitsWidth) == slot) {
            at(i) = at(c.count - 1);
            --c.count;
            if (c.count < kInline || (c.count - kInline) % kChunk != 0) return;
            // The last chunk emptied: back to the pool.
            const uint32_t k = c.count - kInline;
            // Following the links rather than the chunks lets the head in spill_ and a next inside
            // a chunk be cut the same way.
            uint32_t* link = &spill_[cell];
            for (uint32_t n = k / kChunk; n > 0; --n)
                link = &chunks_[*link].next;
            const uint32_t gone = *link;
            *link = kNoChunk;
            chunks_[gone].next = freeChunk_;
            freeChunk_ = gone;
            return;
        }
}

void BoxGrid::List(int slot) {
    Item& it = items_[static_cast<size_t>(slot)];
    const Box& b = boxes_[static_cast<size_t>(slot)];
    int x0, z0, x1, z1;
    const Vec3 grow(margin_);
    // The slot must fit above the kBitsWidth low bits of an entry; one that does not is kept in
    // large_, which stores whole slots.
    it.large = static_cast<uint32_t>(slot) > (~0u >> kBitsWidth) ||
               !CellRange(b.lo - grow, b.hi + grow, x0, z0, x1, z1) ||
               (x1 - x0 + 1) * (z1 - z0 + 1) > kMaxItemCells;
    if (it.large) {
        it.x0 = it.z0 = 0, it.x1 = it.z1 = -1;
        large_.push_back(slot);
        return;
    }
    it.x0 = x0, it.z0 = z0, it.x1 = x1, it.z1 = z1;
    // The slot sits in the high part and the bits in the low part; bits too big for the field are
    // stored as kBitsField.
    const uint32_t listed =
        static_cast<uint32_t>(slot) << kBitsWidth | (b.bits > kBitsField ? kBitsField : b.bits);
    for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x)
            Push(Get(x, z), listed | (x == x0 ? kFirstColumn : 0) | (z == z0 ? kFirstRow : 0));
}

// Uses the stored range, not the box's bounds, because Move has already overwritten those.
void BoxGrid::Unlist(int slot) {
    Item& it = items_[static_cast<size_t>(slot)];
    if (it.large) {
        auto at = std::find(large_.begin(), large_.end(), slot);
        if (at != large_.end()) {
            *at = large_.back();
            large_.pop_back();
        }
        return;
    }
    for (int z = it.z0; z <= it.z1; ++z)
        for (int x = it.x0; x <= it.x1; ++x)
            if (Cell* c = const_cast<Cell*>(Find(x, z))) Drop(*c, slot);
}

// Reuses a freed slot when there is one. The returned slot is the handle for Move and Remove.
int BoxGrid::Add(void* user, const Vec3& lo, const Vec3& hi, uint32_t bits) {
    int slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<int>(items_.size());
        items_.emplace_back();
        boxes_.emplace_back();
    }
    Item& it = items_[static_cast<size_t>(slot)];
    it = Item{};
    it.user = user;
    Box& b = boxes_[static_cast<size_t>(slot)];
    b.bits = bits;
    b.lo = lo, b.hi = hi;
    b.stamp = stamp_;  // not offered to a query already under way
    List(slot);
    return slot;
}

void BoxGrid::Move(int slot, const Vec3& lo, const Vec3& hi) {
    Item& it = items_[static_cast<size_t>(slot)];
    Box& b = boxes_[static_cast<size_t>(slot)];
    b.lo = lo, b.hi = hi;
    int x0, z0, x1, z1;
    const Vec3 grow(margin_);
    const bool large = static_cast<uint32_t>(slot) > (~0u >> kBitsWidth) ||
                       !CellRange(lo - grow, hi + grow, x0, z0, x1, z1) ||
                       (x1 - x0 + 1) * (z1 - z0 + 1) > kMaxItemCells;
    // While the grown box covers the same cells, or stays large, only its bounds change and no
    // list is touched.
    if (large == it.large && (large || (x0 == it.x0 && z0 == it.z0 && x1 == it.x1 && z1 == it.z1))) return;
    Unlist(slot);
    List(slot);
}

// Call once per Add: the slot goes straight back for reuse, and freeing it twice would hand it to
// two boxes.
void BoxGrid::Remove(int slot) {
    Unlist(slot);
    items_[static_cast<size_t>(slot)].user = nullptr;
    boxes_[static_cast<size_t>(slot)].bits = 0;  // matches no query and no pairing
    free_.push_back(slot);
}

}  // namespace aq
