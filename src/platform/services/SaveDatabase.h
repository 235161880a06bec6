#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace aq {

class DevLog;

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

    static std::unique_ptr<SaveDatabase> Open(const std::filesystem::path& file, DevLog& log);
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

  private:
    SaveDatabase(const std::filesystem::path& file, DevLog& log);

    enum class Verdict { Usable, Damaged, Unavailable };
    Verdict OpenExisting(std::string& reason);
    bool CreateNew(std::string& reason);
    bool MoveAside(const std::string& reason);
    void CloseConnection();
    void Configure();

    std::filesystem::path file_;
    DevLog& log_;
    sqlite3* db_ = nullptr;
    bool foundSidecars_[2] = {false, false};  // -wal, -shm present before we opened the file
    bool readOnly_ = false;
    bool writeFailing_ = false;
};

}  // namespace aq
