/*
 * Typed reads built on the virtual Find, with no conversion between types: an int 3 read through
 * GetFloat gives the default, not 3.0.
 */
#include "platform/services/SettingsStore.h"

namespace aq {

int SettingsStore::GetInt(const std::string& key, int def) {
    auto v = Find(key);
    if (v && std::holds_alternative<int>(*v)) return std::get<int>(*v);
    return def;
}

float SettingsStore::GetFloat(const std::string& key, float def) {
    auto v = Find(key);
    if (v && std::holds_alternative<float>(*v)) return std::get<float>(*v);
    return def;
}

std::string SettingsStore::GetString(const std::string& key, std::string def) {
    auto v = Find(key);
    // `v` is this call's own optional, so its string can be moved out.
    if (v && std::holds_alternative<std::string>(*v)) return std::get<std::string>(std::move(*v));
    return def;
}

}  // namespace aq
