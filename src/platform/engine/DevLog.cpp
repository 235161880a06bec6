#include "platform/engine/DevLog.h"

#include <cstdio>

namespace aq {

void DevLog::Write(std::string message) {
    if (echo) std::fprintf(stderr, "[log] %s\n", message.c_str());
    // Bounded so a message written every frame cannot grow without end in a long run.
    constexpr size_t kMaxEntries = 20000;
    if (entries_.size() >= kMaxEntries) entries_.erase(entries_.begin(), entries_.begin() + kMaxEntries / 2);
    entries_.push_back(std::move(message));
}

bool DevLog::Contains(std::string_view text) const {
    for (const auto& e : entries_)
        if (e.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace aq
