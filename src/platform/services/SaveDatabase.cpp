#include "platform/services/SaveDatabase.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <ctime>

#include "platform/engine/DevLog.h"
#include "platform/services/BrowserStorage.h"
#include "platform/services/Notices.h"

namespace aq {

namespace fs = std::filesystem;

namespace {

// Suffixes of the files SQLite keeps beside the database in WAL mode. They belong to the database:
// a stale write-ahead log next to a new file would be replayed into it.
constexpr const char* kSidecars[] = {"-wal", "-shm"};

// How long a write waits for another program holding the file. Short: the game thread waits too.
constexpr int kBusyTimeoutMs = 250;

std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &tm);
    return text;
}

bool Exists(const fs::path& p) {
    std::error_code ec;
    return fs::symlink_status(p, ec).type() != fs::file_type::not_found && !ec;
}

fs::path WithSuffix(const fs::path& p, const std::string& suffix) {
    return fs::path(p.string() + suffix);
}

fs::path AsidePath(const fs::path& file) {
    return SaveDatabase::FreeAsidePath(file, ".damaged", false);
}

// Every name a save's copy occupies: the file and the journals SQLite keeps beside it.
constexpr const char* kCopySuffixes[] = {"", "-wal", "-shm", "-journal"};

bool IsDamage(int rc) {
    switch (rc & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_ERROR:  // a missing table or column: not our schema
        case SQLITE_MISMATCH:
        case SQLITE_FORMAT:
        case SQLITE_RANGE:
            return true;
        default:
            return false;
    }
}

}  // namespace

fs::path SaveDatabase::FreeAsidePath(const fs::path& file, const std::string& tag, bool plainFirst) {
    auto free = [](const std::string& base) {
        for (const char* suffix : kCopySuffixes)
            if (Exists(base + suffix)) return false;
        return true;
    };
    if (plainFirst && free(file.string() + tag)) return file.string() + tag;
    const std::string base = file.string() + tag + "-" + UtcStamp();
    std::string candidate = base;
    for (int n = 2; !free(candidate); ++n)
        candidate = base + "-" + std::to_string(n);
    return candidate;
}

bool SaveDatabase::MoveWithJournals(const fs::path& file, const fs::path& aside, std::string& error) {
    for (const char* suffix : kCopySuffixes) {
        const fs::path from = WithSuffix(file, suffix);
        if (!Exists(from)) continue;
        std::error_code ec;
        fs::rename(from, WithSuffix(aside, suffix), ec);
        if (ec) {
            error = "cannot move " + from.string() + " to " + WithSuffix(aside, suffix).string() + ": " +
                    ec.message();
            return false;
        }
    }
    return true;
}

std::string SaveDatabase::Describe(int rc, int systemErrno, const std::string& sqliteMessage) {
    // SQLite reports a full disk met while it maps its shared-memory file as "disk I/O error".
    if ((rc & 0xff) == SQLITE_FULL || systemErrno == ENOSPC) return "the disk is full";
    if (systemErrno == EDQUOT) return "the disk quota is used up";
    return sqliteMessage;
}

void SqliteStatementDeleter::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

SaveDatabase::SaveDatabase(const fs::path& file, DevLog& log, Notices* notices)
    : file_(file), log_(log), notices_(notices) {}

void SaveDatabase::Tell(const std::string& text) {
    if (notices_) notices_->Post(text);
}

SaveDatabase::~SaveDatabase() {
    CloseConnection();
}

void SaveDatabase::CloseConnection() {
    // close_v2 waits for statements a user still holds instead of failing.
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
    readOnly_ = false;
}

std::unique_ptr<SaveDatabase> SaveDatabase::InMemory(DevLog& log) {
    return std::unique_ptr<SaveDatabase>(new SaveDatabase(fs::path(), log, nullptr));
}

std::unique_ptr<SaveDatabase> SaveDatabase::Open(const fs::path& file, DevLog& log, Notices* notices) {
    std::unique_ptr<SaveDatabase> db(new SaveDatabase(file, log, notices));
    const std::string name = file.string();
    if (Exists(file)) {
        std::string reason;
        switch (db->OpenExisting(reason)) {
            case Verdict::Usable:
                if (db->readOnly_) {
                    log.Write("Save file " + name + " is read-only; changes made this run will not be saved");
                    db->Tell("Your save file " + name +
                             " is read-only: your progress is loaded, but nothing you do in this run is "
                             "saved. The file is kept as it is.");
                }
                return db;
            case Verdict::Unavailable:
                if (db->OpenAsIs()) {
                    log.Write("Save file " + name + " cannot be written (" + reason +
                              "); it is read as it is and changes made this run will not be saved");
                    db->Tell("Your save file " + name + " cannot be written (" + reason +
                             "): your progress is loaded, but nothing you do in this run is saved. The "
                             "file is kept as it is.");
                    return db;
                }
                log.Write("Save file " + name + " cannot be used (" + reason +
                          "); it is left as it is and progress is kept in memory only this run");
                db->Tell("Your save file " + name + " cannot be opened (" + reason +
                         "): your progress is not loaded and nothing you do in this run is saved. The "
                         "file is kept as it is.");
                return db;
            case Verdict::Damaged:
                if (!db->MoveAside(reason)) return db;
                break;
        }
    } else {
        for (const char* sidecar : kSidecars) {
            const fs::path stale = WithSuffix(file, sidecar);
            if (!Exists(stale)) continue;
            const fs::path aside = WithSuffix(AsidePath(file), sidecar);
            std::error_code ec;
            fs::rename(stale, aside, ec);
            if (ec) {
                log.Write("Found " + stale.string() + " without its save file and could not move it aside (" +
                          ec.message() + "); progress is kept in memory only this run");
                db->Tell("A journal of a missing save file, " + stale.string() +
                         ", could not be moved aside, so nothing you do in this run is saved. The file is "
                         "kept as it is.");
                return db;
            }
            log.Write("Found " + stale.string() + " without its save file; moved it to " + aside.string());
            db->Tell("A journal of a missing save file was found and kept as " + aside.string() + ".");
        }
    }
    std::string reason;
    if (!db->CreateNew(reason)) {
        log.Write("Cannot create save file " + name + " (" + reason +
                  "); progress is kept in memory only this run");
        db->Tell("The game cannot create its save file " + name + " (" + reason +
                 "): nothing you do in this run is saved.");
    }
    return db;
}

bool SaveDatabase::OpenAsIs() {
    // Only a file whose journal holds nothing: read as it is, the file alone is the whole save.
    std::error_code ec;
    const fs::path wal = WithSuffix(file_, "-wal");
    if (Exists(wal) && fs::file_size(wal, ec) != 0) return false;
    std::string reason;
    return OpenExisting(reason, true) == Verdict::Usable;
}

SaveDatabase::Verdict SaveDatabase::OpenExisting(std::string& reason, bool asIs) {
    for (std::size_t i = 0; i < std::size(kSidecars); ++i)
        foundSidecars_[i] = Exists(WithSuffix(file_, kSidecars[i]));
    int rc = SQLITE_OK;
    if (asIs) {
        // "immutable" reads the file without its journals or locks, so a disk that is read-only
        // or full still gives the player their progress.
        std::string uri = "file:";
        for (const char c : file_.string()) {
            if (c == '%' || c == '?' || c == '#') {
                char hex[4];
                std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
                uri += hex;
            } else {
                uri += c;
            }
        }
        uri += "?immutable=1";
        rc = sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    } else {
        rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
    }
    auto fail = [&](int code, std::string why) {
        reason = std::move(why);
        CloseConnection();
        return IsDamage(code) ? Verdict::Damaged : Verdict::Unavailable;
    };
    if (rc != SQLITE_OK) return fail(rc, Why(rc));
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // Until the file is known to be ours, closing must not checkpoint (write into it) or delete its
    // write-ahead log: a damaged save goes aside exactly as it was found.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    // Reads one integer or text answer of a pragma; false (with rc set) on an error.
    auto query = [&](const char* sql, int* number, std::string* text) {
        sqlite3_stmt* raw = nullptr;
        rc = sqlite3_prepare_v2(db_, sql, -1, &raw, nullptr);
        SqliteStatement st(raw);
        if (rc != SQLITE_OK) return false;
        rc = sqlite3_step(st.get());
        if (rc == SQLITE_ROW) {
            if (number) *number = sqlite3_column_int(st.get(), 0);
            if (text) {
                const auto* t = sqlite3_column_text(st.get(), 0);
                *text = t ? reinterpret_cast<const char*>(t) : "";
            }
            rc = SQLITE_OK;
            return true;
        }
        if (rc == SQLITE_DONE) rc = SQLITE_ERROR;
        return false;
    };

    int applicationId = 0;
    if (!query("PRAGMA application_id", &applicationId, nullptr)) return fail(rc, Why(rc));
    if (applicationId != kApplicationId)
        return fail(SQLITE_NOTADB,
                    "not a save file of this game (application_id " + std::to_string(applicationId) + ")");
    int version = 0;
    if (!query("PRAGMA user_version", &version, nullptr)) return fail(rc, Why(rc));
    if (version > kSchemaVersion)
        return fail(SQLITE_NOTADB,
                    "written by a newer version of the game (schema " + std::to_string(version) + ")");
    if (version < 1) return fail(SQLITE_NOTADB, "no schema version");
    std::string check;
    if (!query("PRAGMA quick_check", nullptr, &check)) return fail(rc, Why(rc));
    if (check != "ok") return fail(SQLITE_CORRUPT, "integrity check failed: " + check);

    // Every row must be readable, or the file is not one we can trust.
    for (const char* sql :
         {"SELECT key, type, value FROM settings", "SELECT currency, balance FROM wallet"}) {
        sqlite3_stmt* raw = nullptr;
        rc = sqlite3_prepare_v2(db_, sql, -1, &raw, nullptr);
        SqliteStatement st(raw);
        if (rc != SQLITE_OK) return fail(rc, Why(rc));
        while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
        }
        if (rc != SQLITE_DONE) return fail(rc, Why(rc));
    }
    readOnly_ = sqlite3_db_readonly(db_, "main") == 1;
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    Configure();
    return Verdict::Usable;
}

void SaveDatabase::Configure() {
    // WAL is a property of the file; synchronous is per connection and Debian's build defaults to
    // FULL even in WAL mode, which costs about 20 times as much per commit.
#ifdef __EMSCRIPTEN__
    // A browser's file system has no shared memory for WAL's index; each commit there is copied
    // to IndexedDB whole anyway.
    const char* journal = "PRAGMA journal_mode=DELETE";
#else
    const char* journal = "PRAGMA journal_mode=WAL";
#endif
    if (!readOnly_) sqlite3_exec(db_, journal, nullptr, nullptr, nullptr);
    sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
}

bool SaveDatabase::CreateNew(std::string& reason) {
    int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(db_, kBusyTimeoutMs);
        Configure();
        const std::string schema =
            "BEGIN;"
            // value has no declared type, so SQLite never converts it: a string that looks like a
            // number stays a string, and a float stays REAL.
            "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT "
            "ROWID;"
            "CREATE TABLE wallet(currency TEXT PRIMARY KEY NOT NULL, balance INTEGER NOT NULL) WITHOUT ROWID;"
            "PRAGMA application_id=" +
            std::to_string(kApplicationId) + ";PRAGMA user_version=" + std::to_string(kSchemaVersion) +
            ";COMMIT;";
        char* error = nullptr;
        rc = sqlite3_exec(db_, schema.c_str(), nullptr, nullptr, &error);
        if (rc == SQLITE_OK) return true;
        reason = Why(rc);
        sqlite3_free(error);
    } else {
        reason = Why(rc);
    }
    CloseConnection();
    // Only files this call made are removed: the path was free before it.
    std::error_code ec;
    fs::remove(file_, ec);
    for (const char* sidecar : kSidecars)
        fs::remove(WithSuffix(file_, sidecar), ec);
    return false;
}

bool SaveDatabase::MoveAside(const std::string& reason) {
    CloseConnection();
    const std::string name = file_.string();
    const fs::path aside = AsidePath(file_);
    std::error_code ec;
    fs::rename(file_, aside, ec);
    if (ec) {
        log_.Write("Save file " + name + " is damaged (" + reason + ") and could not be moved aside (" +
                   ec.message() + "); it is left as it is and progress is kept in memory only this run");
        Tell("Your save file " + name + " is damaged (" + reason +
             ") and could not be moved aside: nothing you do in this run is saved. The file is kept as it "
             "is.");
        return false;
    }
    for (std::size_t i = 0; i < std::size(kSidecars); ++i) {
        const char* sidecar = kSidecars[i];
        const fs::path from = WithSuffix(file_, sidecar);
        if (!Exists(from)) continue;
        // Journals our own look at the file made are not part of what was found.
        if (!foundSidecars_[i]) {
            fs::remove(from, ec);
            continue;
        }
        fs::rename(from, WithSuffix(aside, sidecar), ec);
        if (ec) {
            log_.Write("Save file " + name + " is damaged (" + reason + "); moved it to " + aside.string() +
                       " but could not move " + from.string() + " (" + ec.message() +
                       "); progress is kept in memory only this run");
            Tell("Your save file was damaged (" + reason + "). It is kept as " + aside.string() +
                 ", but its journal " + from.string() +
                 " could not be moved with it, so nothing you do in this run is saved.");
            return false;
        }
    }
    log_.Write("Save file " + name + " is damaged (" + reason + "); moved it to " + aside.string() +
               " and started a new empty save");
    Tell("Your save file was damaged (" + reason +
         "), so the game started a new one. The old file is kept as " + aside.string() + ".");
    return true;
}

std::string SaveDatabase::Why(int rc) const {
    const int primary = rc & 0xff;
    // The system's errno belongs to the last failed file operation, not to every error.
    const bool fromDisk = primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN || primary == SQLITE_FULL;
    return Describe(rc, db_ && fromDisk ? sqlite3_system_errno(db_) : 0,
                    db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
}

SqliteStatement SaveDatabase::Prepare(const char* sql) {
    if (!db_) return {};
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr) != SQLITE_OK) {
        log_.Write("Save file " + file_.string() + ": cannot prepare a statement (" + sqlite3_errmsg(db_) +
                   ")");
        sqlite3_finalize(raw);
        return {};
    }
    return SqliteStatement(raw);
}

bool SaveDatabase::RunWrite(sqlite3_stmt* statement, const std::string& what) {
    if (!statement) return false;
    const int rc = sqlite3_step(statement);
    const std::string error = rc == SQLITE_DONE ? "" : Why(rc);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (rc == SQLITE_DONE) {
        if (writeFailing_) log_.Write("Saving to " + file_.string() + " works again");
        writeFailing_ = false;
        BrowserStorage::Changed();
        return true;
    }
    // Once per streak of failures: a game that saves every few seconds must not flood the log.
    if (!writeFailing_) {
        log_.Write("Could not save " + what + " to " + file_.string() + " (" + error +
                   "); it is kept for this run only");
        Tell("Saving to " + file_.string() + " failed (" + error +
             "): what you do now is kept until the game closes and saved as soon as saving works again. "
             "What was saved before is kept.");
    }
    writeFailing_ = true;
    return false;
}

}  // namespace aq
