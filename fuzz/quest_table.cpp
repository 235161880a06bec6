// The quest-table loader on any bytes: it refuses or accepts, and an accepted table holds only
// values a level can be built from.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "content/QuestTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const auto table =
        aq::QuestTable::Parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz.json", error);
    if (!table) {
        if (error.rfind("fuzz.json", 0) != 0) std::abort();  // every refusal names the file
        return 0;
    }
    for (const auto& row : table->rows) {
        const auto inWorld = [](const aq::Vec3& p) {
            return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z) &&
                   std::fabs(p.x) <= aq::QuestTable::kWorldHalfSize &&
                   std::fabs(p.z) <= aq::QuestTable::kWorldHalfSize;
        };
        if (!inWorld(row.start) || !std::isfinite(row.yaw) || row.hares > aq::QuestTable::kMaxHares ||
            row.EnemyKillInLevel > aq::QuestTable::kMaxKills || row.EatsInLevel > aq::QuestTable::kMaxMeals)
            std::abort();
        for (const auto& cp : row.checkPoints)
            if (!inWorld(cp.position)) std::abort();
    }
    return 0;
}
