#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>

#include "platform/services/SaveDatabase.h"
#include "platform/services/SettingsStore.h"
#include "platform/services/SqliteWallet.h"

namespace aq {

class DevLog;

// Saved settings in the save database, which also holds the wallet. Every write is an autocommit
// upsert, so nothing written is lost by a crash. Values are read once at open and kept, so reads
// cost no query and a write the disk refused still counts for the rest of the run.
class SqliteSettingsStore : public SettingsStore {
  public:
    // Never fails: a damaged or foreign file is moved aside (and logged) and a new one made; when
    // no file can be made at all the store runs in memory (persistent() is false).
    static std::unique_ptr<SqliteSettingsStore> Open(const std::filesystem::path& file, DevLog& log,
                                                     Notices* notices = nullptr);
    ~SqliteSettingsStore() override;

    std::vector<std::string> Keys() override;
    std::optional<SettingValue> Find(const std::string& key) override;
    void Write(const std::string& key, SettingValue value) override;

    Wallet& wallet() { return *wallet_; }
    bool persistent() const { return db_->persistent(); }
    const std::filesystem::path& file() const { return db_->file(); }

  private:
    explicit SqliteSettingsStore(std::unique_ptr<SaveDatabase> db);
    void Load();
    bool Persist(const std::string& key, const SettingValue& value);

    std::unique_ptr<SaveDatabase> db_;
    SqliteStatement upsert_;
    std::map<std::string, SettingValue> values_;
    // Keys whose last write the disk refused; saved again with the next write that succeeds.
    std::set<std::string> unsaved_;
    std::unique_ptr<SqliteWallet> wallet_;
};

}  // namespace aq
