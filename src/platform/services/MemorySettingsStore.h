#pragma once

#include <map>

#include "platform/services/SettingsStore.h"

namespace aq {

// A store that lives as long as the object: tests and runs that must not touch the disk.
class MemorySettingsStore : public SettingsStore {
  public:
    std::vector<std::string> Keys() override;
    std::optional<SettingValue> Find(const std::string& key) override;
    void Write(const std::string& key, SettingValue value) override;

  private:
    std::map<std::string, SettingValue> values_;
};

}  // namespace aq
