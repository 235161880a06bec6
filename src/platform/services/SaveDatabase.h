#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace aq {

class DevLog;
class Notices;

struct SqliteStatementDeleter {
    void operator()(sqlite3_stmt* statement) const;
};
using SqliteStatement = std::unique_ptr<sqlite3_stmt, SqliteStatementDeleter>;

// The one SQLite file that holds the saved settings and the wallet. Opening never fails: a damaged
// or foreign file is moved aside and a new one made; when no file can be used at all the database
// runs without a connection and its users keep their values in memory for the run.
class SaveDatabase {
  public:
    // "AQSV": marks the file as this game's save.
    static constexpr int32_t kApplicationId = 0x41515356;
    static constexpr int kSchemaVersion = 1;

    // What the player must know (a file moved aside, progress not saved) also goes to `notices`.
    static std::unique_ptr<SaveDatabase> Open(const std::filesystem::path& file, DevLog& log,
                                              Notices* notices = nullptr);
    // A database with no file (its users keep everything in memory).
    static std::unique_ptr<SaveDatabase> InMemory(DevLog& log);
    ~SaveDatabase();
    SaveDatabase(const SaveDatabase&) = delete;
    SaveDatabase& operator=(const SaveDatabase&) = delete;

    // False when progress of this run is not being saved (no usable file, or a read-only one).
    bool persistent() const { return db_ != nullptr && !readOnly_; }
    const std::filesystem::path& file() const { return file_; }
    DevLog& log() { return log_; }

    // A statement kept open for the life of the database; empty without a connection.
    SqliteStatement Prepare(const char* sql);
    // Steps a bound write statement to its end and resets it. A failure is logged once until a
    // later write succeeds again; the caller keeps the value in memory either way.
    bool RunWrite(sqlite3_stmt* statement, const std::string& what);

    sqlite3* connection() { return db_; }

    // A name beside `file` that neither a file nor its journals use: `file` + `tag` when free and
    // `plainFirst`, else `file` + `tag` + "-" + a UTC stamp, then "-2", "-3", ... Never an
    // existing name, so a backup is never written over.
    static std::filesystem::path FreeAsidePath(const std::filesystem::path& file, const std::string& tag,
                                               bool plainFirst);
    // Moves the save and the journals found beside it to `aside` (journals keep their suffix).
    // False with `error` set when something could not be moved; what moved stays moved.
    static bool MoveWithJournals(const std::filesystem::path& file, const std::filesystem::path& aside,
                                 std::string& error);
    // The player's words for an SQLite failure: a full disk says so, whatever SQLite calls it.
    static std::string Describe(int rc, int systemErrno, const std::string& sqliteMessage);

  private:
    SaveDatabase(const std::filesystem::path& file, DevLog& log, Notices* notices);
    void Tell(const std::string& text);

    enum class Verdict { Usable, Damaged, Unavailable };
    // `asIs`: read-only, ignoring journals and locks (immutable).
    Verdict OpenExisting(std::string& reason, bool asIs = false);
    // After a failed open: the file read as it is when its journal is empty; false otherwise.
    bool OpenAsIs();
    bool CreateNew(std::string& reason);
    bool MoveAside(const std::string& reason);
    void CloseConnection();
    void Configure();
    // Describe() of the connection's last error.
    std::string Why(int rc) const;

    std::filesystem::path file_;
    DevLog& log_;
    Notices* notices_ = nullptr;
    sqlite3* db_ = nullptr;
    bool foundSidecars_[2] = {false, false};  // -wal, -shm present before we opened the file
    bool readOnly_ = false;
    bool writeFailing_ = false;
};

}  // namespace aq
