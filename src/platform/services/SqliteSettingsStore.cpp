/*
 * Keeps the settings in a map that is filled from the database once and answers every read. A
 * write goes to the map first and then through one prepared upsert to the table. Keys the database
 * refuses wait in unsaved_ and are tried again after the next successful write and once more at
 * destruction. The wallet shares the same SaveDatabase by reference, so the connection has to
 * outlive both the wallet and the upsert statement.
 */
#include "platform/services/SqliteSettingsStore.h"

#include <sqlite3.h>

#include <cmath>
#include <limits>
#include <type_traits>

#include "platform/engine/DevLog.h"

namespace aq {

namespace {

// The type column holds the index of the value's alternative.
constexpr int kInt = 0;
constexpr int kFloat = 1;
constexpr int kString = 2;
// These numbers are stored in save files, so the order of SettingValue's alternatives is part of
// the format; reordering them stops the build here instead of misreading old saves.
static_assert(std::is_same_v<std::variant_alternative_t<kInt, SettingValue>, int>);
static_assert(std::is_same_v<std::variant_alternative_t<kFloat, SettingValue>, float>);
static_assert(std::is_same_v<std::variant_alternative_t<kString, SettingValue>, std::string>);

// Copies a column by length, so text with embedded zero bytes survives. SQLite returns a null
// pointer for a zero-length blob, which becomes an empty string. The pointer is fetched before the
// length, because fetching it may convert the value.
std::string ColumnBytes(sqlite3_stmt* st, int column) {
    const auto* data = static_cast<const char*>(sqlite3_column_blob(st, column));
    return std::string(data ? data : "", sqlite3_column_bytes(st, column));
}

}  // namespace

std::unique_ptr<SqliteSettingsStore> SqliteSettingsStore::Open(const std::filesystem::path& file, DevLog& log,
                                                               Notices* notices) {
    return std::unique_ptr<SqliteSettingsStore>(
        new SqliteSettingsStore(SaveDatabase::Open(file, log, notices)));
}

SqliteSettingsStore::SqliteSettingsStore(std::unique_ptr<SaveDatabase> db) : db_(std::move(db)) {
    Load();
    // Stays empty when it cannot be prepared; Write then changes only the map.
    upsert_ = db_->Prepare(
        "INSERT INTO settings(key, type, value) VALUES(?1, ?2, ?3) "
        "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value");
    wallet_ = std::make_unique<SqliteWallet>(*db_);
}

// The wallet and the statements go before the connection they use.
SqliteSettingsStore::~SqliteSettingsStore() {
    // A last try for what the disk refused earlier.
    while (upsert_ && !unsaved_.empty() && Persist(*unsaved_.begin(), values_[*unsaved_.begin()]))
        unsaved_.erase(unsaved_.begin());
    wallet_.reset();
    upsert_.reset();
}

// Fills values_ row by row. A row whose declared type and stored type agree ends in `continue`;
// any other falls through to the log line and leaves its key absent, so readers get their default.
void SqliteSettingsStore::Load() {
    SqliteStatement read = db_->Prepare("SELECT key, type, value FROM settings");
    if (!read) return;
    sqlite3_stmt* st = read.get();
    while (sqlite3_step(st) == SQLITE_ROW) {
        std::string key = ColumnBytes(st, 0);
        const int type = sqlite3_column_int(st, 1);
        const int stored = sqlite3_column_type(st, 2);
        if (type == kInt && stored == SQLITE_INTEGER) {
            const sqlite3_int64 v = sqlite3_column_int64(st, 2);
            // An integer outside int's range, such as 3000000000, is treated as unreadable and not
            // cut down to fit.
            if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
                values_[key] = static_cast<int>(v);
                continue;
            }
        } else if (type == kFloat && (stored == SQLITE_FLOAT || stored == SQLITE_INTEGER)) {
            // A whole number stored as an integer is accepted for a float, so 2 reads as 2.0f.
            values_[key] = static_cast<float>(sqlite3_column_double(st, 2));
            continue;
        } else if (type == kFloat && stored == SQLITE_NULL) {
            // SQLite keeps no NaN in a REAL; it was written as NULL.
            values_[key] = std::numeric_limits<float>::quiet_NaN();
            continue;
        } else if (type == kString && (stored == SQLITE_TEXT || stored == SQLITE_BLOB)) {
            values_[key] = ColumnBytes(st, 2);
            continue;
        }
        db_->log().Write("Save file " + db_->file().string() + ": the value of '" + key +
                         "' cannot be read; it reads as absent");
    }
}

std::vector<std::string> SqliteSettingsStore::Keys() {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    // std::map orders std::string keys by unsigned bytes, which gives the byte order Keys()
    // promises.
    for (const auto& [key, value] : values_)
        keys.push_back(key);
    return keys;
}

std::optional<SettingValue> SqliteSettingsStore::Find(const std::string& key) {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void SqliteSettingsStore::Write(const std::string& key, SettingValue value) {
    // The map changes before the database is tried, so Find returns the new value even if the save
    // fails.
    const SettingValue& slot = values_[key] = std::move(value);
    if (!upsert_) return;
    if (!Persist(key, slot)) {
        unsaved_.insert(key);
        return;
    }
    // The key's newest value is now stored, so an older refusal no longer matters.
    unsaved_.erase(key);
    // A success suggests the disk accepts writes again. Each waiting key is saved with its current
    // value from the map, and the loop stops at the first refusal, leaving the rest queued.
    while (!unsaved_.empty() && Persist(*unsaved_.begin(), values_[*unsaved_.begin()]))
        unsaved_.erase(unsaved_.begin());
}

// Binds all three parameters afresh on each call and returns whether RunWrite succeeded.
// SQLITE_STATIC makes SQLite keep the pointers without copying, so key and value must stay alive
// and unchanged until the statement has run.
bool SqliteSettingsStore::Persist(const std::string& key, const SettingValue& value) {
    sqlite3_stmt* st = upsert_.get();
    sqlite3_bind_text64(st, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    sqlite3_bind_int(st, 2, static_cast<int>(value.index()));
    if (const int* i = std::get_if<int>(&value)) {
        sqlite3_bind_int64(st, 3, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        // Load turns this NULL back into NaN, as the type column still says float.
        if (std::isnan(*f))
            sqlite3_bind_null(st, 3);
        else
            sqlite3_bind_double(st, 3, *f);
    } else {
        const std::string& s = std::get<std::string>(value);
        sqlite3_bind_text64(st, 3, s.data(), s.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
    return db_->RunWrite(st, "'" + key + "'");
}

}  // namespace aq
