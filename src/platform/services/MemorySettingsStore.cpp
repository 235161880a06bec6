/*
 * Keeps settings in an ordered map, so Keys returns them sorted. Find returns a copy, or nullopt
 * for a key never written; writing a key again replaces its value.
 */
#include "platform/services/MemorySettingsStore.h"

namespace aq {

std::vector<std::string> MemorySettingsStore::Keys() {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& [key, value] : values_)
        keys.push_back(key);
    return keys;
}

std::optional<SettingValue> MemorySettingsStore::Find(const std::string& key) {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void MemorySettingsStore::Write(const std::string& key, SettingValue value) {
    values_[key] = std::move(value);
}

}  // namespace aq
