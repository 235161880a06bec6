#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace aq {

// One saved value: each key holds exactly one of these.
using SettingValue = std::variant<int, float, std::string>;

// The persisted key-value store of the game's progress. Keys are case-sensitive; a write replaces
// both value and type and is committed at once. A read of an absent key, or of a key that holds
// another type, gives the reader's default.
class SettingsStore {
  public:
    virtual ~SettingsStore() = default;

    int GetInt(const std::string& key, int def = 0);
    float GetFloat(const std::string& key, float def = 0);
    std::string GetString(const std::string& key, std::string def = "");

    void SetInt(const std::string& key, int value) { Write(key, SettingValue(value)); }
    void SetFloat(const std::string& key, float value) { Write(key, SettingValue(value)); }
    void SetString(const std::string& key, std::string value) { Write(key, SettingValue(std::move(value))); }

    bool HasKey(const std::string& key) { return Find(key).has_value(); }
    // Every key in byte order.
    virtual std::vector<std::string> Keys() = 0;

    // The value under a key whatever its type (the console prints and compares these).
    virtual std::optional<SettingValue> Find(const std::string& key) = 0;
    virtual void Write(const std::string& key, SettingValue value) = 0;
};

}  // namespace aq
