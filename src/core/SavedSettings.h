#pragma once

#include <string>

#include "core/SaveKeys.h"

namespace aq {

class World;
class SettingsStore;

// Typed reads and writes of the saved settings of a world's services. Without services (bare
// engine tests) a read gives the key's default and a write is logged and dropped.
class SavedSettings {
  public:
    static int Get(World& world, const IntKey& key);
    static float Get(World& world, const FloatKey& key);
    static std::string Get(World& world, const StringKey& key);
    static void Set(World& world, const IntKey& key, int value);
    static void Set(World& world, const FloatKey& key, float value);
    static void Set(World& world, const StringKey& key, const std::string& value);

    // Keys built at run time (prefix + number, object names).
    static int GetInt(World& world, const std::string& key, int readDefault = 0);
    static void SetInt(World& world, const std::string& key, int value);
    static bool HasKey(World& world, const std::string& key);

  private:
    static SettingsStore* Store(World& world, const char* key, bool writing);
};

}  // namespace aq
