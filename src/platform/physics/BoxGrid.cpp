#include "platform/physics/BoxGrid.h"

#include <algorithm>
#include <cmath>

namespace aq {

namespace {
// Beyond this a coordinate does not fit a cell index: such a box goes with the large ones.
constexpr float kFar = 1.0e6f;
}  // namespace

uint32_t BoxGrid::Hash(int x, int z) {
    uint32_t h =
        static_cast<uint32_t>(x) * 0x9E3779B1u ^ (static_cast<uint32_t>(z) + 0x7F4A7C15u) * 0x85EBCA77u;
    return h ^ (h >> 15);
}

bool BoxGrid::CellRange(const Vec3& lo, const Vec3& hi, int& x0, int& z0, int& x1, int& z1) const {
    // Written so that NaN fails too.
    if (!(lo.x > -kFar && lo.z > -kFar && hi.x < kFar && hi.z < kFar && lo.x <= hi.x && lo.z <= hi.z))
        return false;
    x0 = static_cast<int>(std::floor(lo.x / cell_));
    z0 = static_cast<int>(std::floor(lo.z / cell_));
    x1 = static_cast<int>(std::floor(hi.x / cell_));
    z1 = static_cast<int>(std::floor(hi.z / cell_));
    return true;
}

const BoxGrid::Cell* BoxGrid::Find(int x, int z) const {
    if (table_.empty()) return nullptr;
    const size_t mask = table_.size() - 1;
    for (size_t i = Hash(x, z) & mask;; i = (i + 1) & mask) {
        int v = table_[i];
        if (!v) return nullptr;
        const Cell& c = cells_[static_cast<size_t>(v - 1)];
        if (c.x == x && c.z == z) return &c;
    }
}

BoxGrid::Cell& BoxGrid::Get(int x, int z) {
    if (Cell* c = const_cast<Cell*>(Find(x, z))) return *c;
    if ((cells_.size() + 1) * 2 > table_.size()) {
        // Grow the table; the cells themselves stay where they are.
        std::vector<int> bigger(std::max<size_t>(64, table_.size() * 2), 0);
        const size_t mask = bigger.size() - 1;
        for (size_t k = 0; k < cells_.size(); ++k) {
            size_t i = Hash(cells_[k].x, cells_[k].z) & mask;
            while (bigger[i])
                i = (i + 1) & mask;
            bigger[i] = static_cast<int>(k) + 1;
        }
        table_.swap(bigger);
    }
    Cell& fresh = cells_.emplace_back();
    fresh.x = x, fresh.z = z;
    const size_t mask = table_.size() - 1;
    size_t i = Hash(x, z) & mask;
    while (table_[i])
        i = (i + 1) & mask;
    table_[i] = static_cast<int>(cells_.size());
    return cells_.back();
}

void BoxGrid::Cell::Push(int slot) {
    if (count < kHeld)
        held[static_cast<size_t>(count)] = slot;
    else
        more.push_back(slot);
    ++count;
}

void BoxGrid::Cell::Drop(int slot) {
    for (int i = 0; i < count; ++i) {
        if (At(i) != slot) continue;
        const int last = At(count - 1);
        if (i < kHeld)
            held[static_cast<size_t>(i)] = last;
        else
            more[static_cast<size_t>(i - kHeld)] = last;
        if (count > kHeld) more.pop_back();
        --count;
        return;
    }
}

void BoxGrid::List(int slot) {
    Item& it = items_[static_cast<size_t>(slot)];
    int x0, z0, x1, z1;
    it.large = !CellRange(it.lo, it.hi, x0, z0, x1, z1) || (x1 - x0 + 1) * (z1 - z0 + 1) > kMaxItemCells;
    if (it.large) {
        it.x0 = it.z0 = 0, it.x1 = it.z1 = -1;
        large_.push_back(slot);
        return;
    }
    it.x0 = x0, it.z0 = z0, it.x1 = x1, it.z1 = z1;
    for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x)
            Get(x, z).Push(slot);
}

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
            if (Cell* c = const_cast<Cell*>(Find(x, z))) c->Drop(slot);
}

int BoxGrid::Add(void* user, const Vec3& lo, const Vec3& hi, uint32_t bits) {
    int slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<int>(items_.size());
        items_.emplace_back();
    }
    Item& it = items_[static_cast<size_t>(slot)];
    it = Item{};
    it.user = user;
    it.bits = bits;
    it.lo = lo, it.hi = hi;
    it.stamp = stamp_;  // not offered to a query already under way
    List(slot);
    return slot;
}

void BoxGrid::Move(int slot, const Vec3& lo, const Vec3& hi) {
    Item& it = items_[static_cast<size_t>(slot)];
    it.lo = lo, it.hi = hi;
    int x0, z0, x1, z1;
    const bool large = !CellRange(lo, hi, x0, z0, x1, z1) || (x1 - x0 + 1) * (z1 - z0 + 1) > kMaxItemCells;
    if (large == it.large && (large || (x0 == it.x0 && z0 == it.z0 && x1 == it.x1 && z1 == it.z1))) return;
    Unlist(slot);
    List(slot);
}

void BoxGrid::Remove(int slot) {
    Unlist(slot);
    items_[static_cast<size_t>(slot)].user = nullptr;
    free_.push_back(slot);
}

}  // namespace aq
