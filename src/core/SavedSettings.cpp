/*
 * Routes typed reads and writes of settings to the store of the world's services. Each access
 * fetches the store through one helper, which also decides whether its absence is logged.
 */
#include "core/SavedSettings.h"

#include "platform/engine/World.h"
#include "platform/services/Services.h"

namespace aq {

// Null means the world has no services. Only a write logs this, since a read can still answer with
// its default.
SettingsStore* SavedSettings::Store(World& world, const char* key, bool writing) {
    if (Services* s = world.services()) return &s->settings();
    if (writing) world.log.Write(std::string("no saved settings: \"") + key + "\" not saved");
    return nullptr;
}

int SavedSettings::Get(World& world, const IntKey& key) {
    return GetInt(world, key.name, key.readDefault);
}

float SavedSettings::Get(World& world, const FloatKey& key) {
    SettingsStore* s = Store(world, key.name, false);
    // The default is passed to the store for an absent key and returned here when there is no
    // store at all.
    return s ? s->GetFloat(key.name, key.readDefault) : key.readDefault;
}

std::string SavedSettings::Get(World& world, const StringKey& key) {
    SettingsStore* s = Store(world, key.name, false);
    return s ? s->GetString(key.name, key.readDefault) : std::string(key.readDefault);
}

void SavedSettings::Set(World& world, const IntKey& key, int value) {
    SetInt(world, key.name, value);
}

void SavedSettings::Set(World& world, const FloatKey& key, float value) {
    if (SettingsStore* s = Store(world, key.name, true)) s->SetFloat(key.name, value);
}

void SavedSettings::Set(World& world, const StringKey& key, const std::string& value) {
    if (SettingsStore* s = Store(world, key.name, true)) s->SetString(key.name, value);
}

int SavedSettings::GetInt(World& world, const std::string& key, int readDefault) {
    SettingsStore* s = Store(world, key.c_str(), false);
    return s ? s->GetInt(key, readDefault) : readDefault;
}

void SavedSettings::SetInt(World& world, const std::string& key, int value) {
    if (SettingsStore* s = Store(world, key.c_str(), true)) s->SetInt(key, value);
}

bool SavedSettings::HasKey(World& world, const std::string& key) {
    SettingsStore* s = Store(world, key.c_str(), false);
    // Without a store every key counts as absent, which matches reads falling back to their
    // defaults.
    return s && s->HasKey(key);
}

}  // namespace aq
