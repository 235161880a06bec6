/*
 * Checks the settings stores and the wallet kept with them. AnyStore runs one set of checks on the
 * memory and the SQLite store, and the remaining tests cover what only a file can show: values
 * after reopening, crashes, damaged files and refused writes. The persistence tests write through
 * one store, let it close and read through a new one on the same path. QueryOnFile and ExecOnFile
 * go round the store with raw SQLite connections, to see or change what is really in the file. The
 * log is part of the result, since many tests check which messages appear and how many.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <random>

#include "platform/engine/DevLog.h"
#include "platform/services/MemorySettingsStore.h"
#include "platform/services/SqliteSettingsStore.h"
#include "platform/services/TempDir.h"

namespace aq {
namespace {

using test::TempDir;

// Runs a statement on the file through a connection of its own, as another program would.
std::string QueryOnFile(const std::filesystem::path& file, const std::string& sql) {
    // Returns the first column of the first row as text. A statement that fails or yields no row
    // gives "<error>", and an SQL NULL gives "<null>", so neither can pass for an empty string.
    sqlite3* db = nullptr;
    // Read-only, so that a query cannot create a missing file.
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    std::string result = "<error>";
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW) {
        // SQLite owns this text and frees it with the statement, so it is copied into result
        // before the finalize below.
        const auto* t = sqlite3_column_text(st, 0);
        result = t ? reinterpret_cast<const char*>(t) : "<null>";
    }
    // The statement goes first, because sqlite3_close refuses to close a connection that still has
    // one. Finalizing a null statement does nothing.
    sqlite3_finalize(st);
    sqlite3_close(db);
    return result;
}

// Creates the file if it is missing, which the ForeignSqlite case relies on. A failed ASSERT
// leaves only this helper; the calling test goes on.
void ExecOnFile(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Compares bit patterns because == calls 0.0f and -0.0f equal, and a lost sign would go unnoticed.
bool SameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// --- Behaviour every store shares -----------------------------------------------------------

struct StoreKind {
    // Becomes the end of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    // Gets the test's directory and log, which the memory store has no use for.
    std::function<std::unique_ptr<SettingsStore>(const TempDir&, DevLog&)> make;
};

class AnyStore : public ::testing::TestWithParam<StoreKind> {
  protected:
    void SetUp() override { store = GetParam().make(dir, log); }
    // Members are destroyed in reverse order, so the store closes its file before the log goes and
    // the directory is removed.
    TempDir dir;
    DevLog log;
    std::unique_ptr<SettingsStore> store;
};

TEST_P(AnyStore, AbsentKeysGiveTheReadersDefault) {
    EXPECT_EQ(store->GetInt("Level"), 0);
    EXPECT_EQ(store->GetInt("Level", 1), 1);
    EXPECT_EQ(store->GetFloat("PlayerX"), 0.0f);
    EXPECT_EQ(store->GetFloat("PlayerX", 2.5f), 2.5f);
    EXPECT_EQ(store->GetString("PlayerName"), "");
    EXPECT_EQ(store->GetString("PlayerName", "Rex"), "Rex");
    EXPECT_FALSE(store->HasKey("Level"));
    // Still empty after all the reads: asking for a key with a default does not create it.
    EXPECT_TRUE(store->Keys().empty());
}

TEST_P(AnyStore, KeysDifferByLetterCase) {
    store->SetInt("CurrentQuest", 5);
    EXPECT_FALSE(store->HasKey("currentQuest"));
    EXPECT_EQ(store->GetInt("currentQuest"), 0);
    store->SetInt("currentQuest", 7);
    EXPECT_EQ(store->GetInt("CurrentQuest"), 5);
    EXPECT_EQ(store->GetInt("currentQuest"), 7);
    // The expected order is both the order of writing and byte order, in which 'C' (67) comes
    // before 'c' (99).
    EXPECT_EQ(store->Keys(), (std::vector<std::string>{"CurrentQuest", "currentQuest"}));
}

// A value is not converted between types: the text "5" read as an int gives the default 9, not 5.
// Each write replaces the earlier value whatever its type was, so one key remains at the end.
TEST_P(AnyStore, AWrongTypedReadGivesTheDefaultAndAWriteReplacesTheType) {
    store->SetInt("k", 5);
    EXPECT_EQ(store->GetFloat("k", 2.5f), 2.5f);
    EXPECT_EQ(store->GetString("k", "d"), "d");
    store->SetString("k", "5");
    EXPECT_EQ(store->GetInt("k", 9), 9);
    EXPECT_EQ(store->GetString("k"), "5");
    store->SetFloat("k", 1.0f);
    EXPECT_EQ(store->GetInt("k", -1), -1);
    EXPECT_EQ(store->GetString("k", "none"), "none");
    EXPECT_EQ(store->GetFloat("k"), 1.0f);
    EXPECT_EQ(store->Keys().size(), 1u);
}

// The last lambda names each run after its store, as in
// Stores/AnyStore.KeysDifferByLetterCase/Memory.
INSTANTIATE_TEST_SUITE_P(
    Stores, AnyStore,
    ::testing::Values(StoreKind{"Memory",
                                [](const TempDir&, DevLog&) -> std::unique_ptr<SettingsStore> {
                                    return std::make_unique<MemorySettingsStore>();
                                }},
                      StoreKind{"Sqlite",
                                [](const TempDir& dir, DevLog& log) -> std::unique_ptr<SettingsStore> {
                                    return SqliteSettingsStore::Open(dir / "save.db", log);
                                }}),
    [](const auto& info) { return std::string(info.param.name); });

// --- The SQLite store on disk -----------------------------------------------------------------

class SqliteStore : public ::testing::Test {
  protected:
    // Each call opens the same path with the same log. A test that wants a true reopening must
    // first let go of the earlier store.
    std::unique_ptr<SqliteSettingsStore> Open() { return SqliteSettingsStore::Open(file, log); }
    // Must stay above file, whose initial value is built from it.
    TempDir dir;
    std::filesystem::path file = dir / "save.db";
    DevLog log;
};

TEST_F(SqliteStore, EveryValueReadsBackUnchangedAfterReopening) {
    // None of the values below equals the default used when reading back (42, or "absent" for
    // strings), so a lost key cannot look like a correct one.
    const std::vector<std::pair<std::string, int>> ints = {{"zero", 0},
                                                           {"one", 1},
                                                           {"minus", -1},
                                                           {"max", std::numeric_limits<int>::max()},
                                                           {"min", std::numeric_limits<int>::min()},
                                                           {"Level", 75}};
    // The extremes and 0.1f show any rounding on the way, and 3.0f must come back as a float
    // although it is a whole number.
    const std::vector<std::pair<std::string, float>> floats = {
        {"tenth", 0.1f},
        {"negZero", -0.0f},
        {"denormal", std::numeric_limits<float>::denorm_min()},
        {"tiny", std::numeric_limits<float>::min()},
        {"big", std::numeric_limits<float>::max()},
        {"lowest", std::numeric_limits<float>::lowest()},
        {"inf", std::numeric_limits<float>::infinity()},
        {"negInf", -std::numeric_limits<float>::infinity()},
        {"integral", 3.0f},
        {"pi", 3.14159274f},
        {"PlayerX", -1234.5678f},
    };
    // Text that looks like a number must stay text, and quotes or SQL must be stored as plain
    // data. The strings holding a NUL are given with their length, since otherwise they would end
    // at the NUL: "a\0b" is 3 bytes, not 1.
    const std::vector<std::pair<std::string, std::string>> strings = {
        {"empty", ""},
        {"quotes", "He said \"hi\" and 'bye'"},
        {"unicode", "Ünïcødé ✓ 日本語 🐾"},
        {"controls", "line\nbreak\ttab\r"},
        {"sql", "'); DROP TABLE settings; --"},
        {"number", "123"},
        {"spacedNumber", " 42 "},
        {"exponent", "1e5"},
        {"notUtf8", "\xff\xfe\x80 raw"},
        {"nul", std::string("a\0b", 3)},
        {"long", std::string(100000, 'x')},
        {"", "empty key"},
        {"key with spaces and 'quotes'", "v"},
        {std::string("k\0ey", 4), "key with a NUL"},
    };
    {
        auto store = Open();
        ASSERT_TRUE(store->persistent());
        for (const auto& [k, v] : ints)
            store->SetInt(k, v);
        for (const auto& [k, v] : floats)
            store->SetFloat(k, v);
        for (const auto& [k, v] : strings)
            store->SetString(k, v);
        // SQLite stores a bound NaN as NULL, so it takes a separate path. It is checked with isnan
        // because NaN does not equal itself.
        store->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    }
    auto store = Open();
    for (const auto& [k, v] : ints)
        EXPECT_EQ(store->GetInt(k, 42), v) << k;
    for (const auto& [k, v] : floats)
        EXPECT_TRUE(SameBits(store->GetFloat(k, 42), v))
            << k << ": " << store->GetFloat(k, 42) << " != " << v;
    for (const auto& [k, v] : strings)
        EXPECT_EQ(store->GetString(k, "absent"), v) << k;
    EXPECT_TRUE(std::isnan(store->GetFloat("nan")));
    // 6 ints, 11 floats, 14 strings and the NaN make 32 keys; fewer would mean that two keys had
    // been merged or one lost.
    EXPECT_EQ(store->Keys().size(), ints.size() + floats.size() + strings.size() + 1);
    EXPECT_FALSE(log.Contains("damaged")) << log.entries().front();
}

// All three values are some form of 3, so only the type kept in the file tells them apart.
TEST_F(SqliteStore, StoresEachTypeAsItsSqliteType) {
    {
        auto store = Open();
        store->SetInt("i", 3);
        store->SetFloat("f", 3.0f);
        store->SetString("s", "3");
    }
    EXPECT_EQ(QueryOnFile(file, "SELECT typeof(value) FROM settings WHERE key = 'i'"), "integer");
    EXPECT_EQ(QueryOnFile(file, "SELECT typeof(value) FROM settings WHERE key = 'f'"), "real");
    EXPECT_EQ(QueryOnFile(file, "SELECT typeof(value) FROM settings WHERE key = 's'"), "text");
    // WAL mode is recorded in the database file, so a new connection reports it too.
    EXPECT_EQ(QueryOnFile(file, "PRAGMA journal_mode"), "wal");
}

TEST_F(SqliteStore, AWriteIsCommittedAtOnce) {
    auto store = Open();
    store->SetInt("CurrentQuest", 4);
    store->SetInt("CurrentQuest", 5);
    store->wallet().Add("coins", 250);
    // Another connection sees it while the store is still open: nothing waits for a close.
    EXPECT_EQ(QueryOnFile(file, "SELECT value FROM settings WHERE key = 'CurrentQuest'"), "5");
    EXPECT_EQ(QueryOnFile(file, "SELECT balance FROM wallet WHERE currency = 'coins'"), "250");
}

TEST_F(SqliteStore, CaseAndTypeSurviveReopening) {
    {
        auto store = Open();
        store->SetInt("CurrentQuest", 5);
        store->SetInt("currentQuest", 1);
        store->SetInt("k", 1);
        store->SetString("k", "now a string");
    }
    auto store = Open();
    EXPECT_EQ(store->GetInt("CurrentQuest"), 5);
    EXPECT_EQ(store->GetInt("currentQuest"), 1);
    // A third spelling is a third key, and it was not written.
    EXPECT_EQ(store->GetInt("CURRENTQUEST", -1), -1);
    EXPECT_EQ(store->GetInt("k", -1), -1);
    EXPECT_EQ(store->GetString("k"), "now a string");
}

// A program that dies without closing anything, after the writes returned.
void WriteAndCrash(const std::filesystem::path& file) {
    // The child does the writing in a process of its own, so that it can end without closing the
    // store while the test lives on to look at the file.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        DevLog log;
        auto store = SqliteSettingsStore::Open(file, log);
        store->SetInt("CurrentQuest", 6);
        store->SetFloat("PlayerX", 12.25f);
        store->wallet().Add("coins", 1500);
        // _exit runs no destructors, so the store is not closed and SQLite gets no chance to fold
        // its journal into the database.
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // Tells a child that ran to its _exit from one killed by a signal, whose writes may not have
    // happened.
    ASSERT_TRUE(WIFEXITED(status));
}

TEST_F(SqliteStore, ACrashAfterAWriteLosesNothing) {
    WriteAndCrash(file);
    // A clean close of the last connection would have removed this file, so its presence proves
    // that the reopening below really has to recover.
    ASSERT_TRUE(std::filesystem::exists(file.string() + "-wal")) << "the crash left the journal behind";
    auto store = Open();
    EXPECT_EQ(store->GetInt("CurrentQuest"), 6);
    EXPECT_EQ(store->GetFloat("PlayerX"), 12.25f);
    EXPECT_EQ(store->wallet().GetBalance("coins"), 1500);
    // Recovering from the journal is normal work and is not reported as damage.
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(SqliteStore, TheJournalOfADamagedSaveGoesAsideWithIt) {
    const std::filesystem::path wal = file.string() + "-wal";
    // 4096 bytes of 'x' do not begin with SQLite's header, so the file cannot be taken for a
    // database.
    test::WriteBytes(file, std::string(4096, 'x'));
    test::WriteBytes(wal, "stale journal");
    auto store = Open();
    EXPECT_TRUE(store->persistent());
    const auto aside = dir.FilesStartingWith("save.db.damaged-");
    ASSERT_EQ(aside.size(), 2u) << "the database and its journal";
    // A directory is listed in no fixed order, so the journal is told from the database by its
    // ending.
    const std::string asideDb = aside[0].string().ends_with("-wal") ? aside[1].string() : aside[0].string();
    // The journal keeps the database's new name plus "-wal", the pairing SQLite itself uses, so
    // the two still belong together.
    EXPECT_EQ(test::ReadBytes(asideDb + "-wal"), "stale journal");
    EXPECT_EQ(test::ReadBytes(asideDb), std::string(4096, 'x'));
    store->SetInt("Level", 2);
    // Closes the store, so that the next Open reads from the file.
    store.reset();
    EXPECT_EQ(Open()->GetInt("Level"), 2);
}

// --- Damaged and foreign files --------------------------------------------------------------

struct Damage {
    // Ends the test's name, like the name in StoreKind.
    const char* name;
    // Puts a file at the given path that the store must refuse to use.
    std::function<void(const std::filesystem::path&)> make;
};

// Writes 400 values of 200 bytes, 80,000 bytes in all, so that the file spans many pages and
// cutting or overwriting it hits real data. The store closes on return, which brings the journal
// into the file before a test damages it. The log is a local one, because the tests count the
// messages in their own.
void FillSave(const std::filesystem::path& file) {
    DevLog quiet;
    auto store = SqliteSettingsStore::Open(file, quiet);
    for (int i = 0; i < 400; ++i)
        store->SetString("key" + std::to_string(i), std::string(200, 'a' + i % 26));
    store->wallet().Add("coins", 1000);
}

class DamagedSave : public ::testing::TestWithParam<Damage> {
  protected:
    TempDir dir;
    std::filesystem::path file = dir / "save.db";
    DevLog log;
};

// Each kind of damage must end the same way: the bytes are kept under another name, one message
// gives both paths, and an empty store takes the old path.
TEST_P(DamagedSave, IsMovedAsideWithAMessageAndAFreshStoreWorks) {
    GetParam().make(file);
    // Read before the store opens, for later comparison with the file moved aside.
    const std::string original = test::ReadBytes(file);
    {
        auto store = SqliteSettingsStore::Open(file, log);
        EXPECT_TRUE(store->persistent());
        EXPECT_TRUE(store->Keys().empty());
        EXPECT_EQ(store->wallet().GetBalance("coins"), 0);
        store->SetInt("Level", 3);
        store->wallet().Add("coins", 7);
    }
    const auto aside = dir.FilesStartingWith("save.db.damaged-");
    // Just one, since these kinds of damage leave no journal next to the file.
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(test::ReadBytes(aside[0]), original) << "the damaged file must be kept as it was";
    ASSERT_EQ(log.entries().size(), 1u);
    const std::string& message = log.entries()[0];
    EXPECT_NE(message.find(file.string()), std::string::npos) << message;
    EXPECT_NE(message.find(aside[0].string()), std::string::npos) << message;
    EXPECT_NE(message.find("damaged"), std::string::npos) << message;

    auto reopened = SqliteSettingsStore::Open(file, log);
    EXPECT_EQ(reopened->GetInt("Level"), 3);
    EXPECT_EQ(reopened->wallet().GetBalance("coins"), 7);
    // Still the one message from the first opening: the fresh save opens without complaint.
    EXPECT_EQ(log.entries().size(), 1u) << log.entries().back();
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DamagedSave,
    ::
        testing::
            Values(
                Damage{"RandomBytes",
                       [](const std::filesystem::path& f) {
                           // A fixed seed gives the same bytes on every run, so a failure can be
                           // repeated.
                           std::mt19937 rng(7);
                           std::string bytes(8192, '\0');
                           for (char& c : bytes)
                               c = static_cast<char>(rng());
                           test::WriteBytes(f, bytes);
                       }},
                Damage{"Text",
                       [](const std::filesystem::path& f) { test::WriteBytes(f, "Level=5\nCoins=100\n"); }},
                Damage{"Empty", [](const std::filesystem::path& f) { test::WriteBytes(f, ""); }},
                Damage{"TruncatedToHalf",
                       [](const std::filesystem::path& f) {
                           FillSave(f);
                           // The header survives and still describes the full length, but the
                           // later pages are gone.
                           std::filesystem::resize_file(f, std::filesystem::file_size(f) / 2);
                       }},
                Damage{"TruncatedInsideHeader",
                       [](const std::filesystem::path& f) {
                           FillSave(f);
                           // SQLite's header is 100 bytes long, so 60 cuts it off in the middle.
                           std::filesystem::resize_file(f, 60);
                       }},
                Damage{"ScribbledPages",
                       [](const std::filesystem::path& f) {
                           FillSave(f);
                           std::string bytes = test::ReadBytes(f);
                           // Starts at byte 4096 and changes every seventh byte, so the header
                           // stays good and the damage shows only further in.
                           for (size_t i = 4096; i < bytes.size(); i += 7)
                               bytes[i] = static_cast<char>(0xA5);
                           test::WriteBytes(f, bytes);
                       }},
                Damage{"ForeignSqlite",
                       [](const std::filesystem::path& f) {
                           // A sound SQLite file that belongs to something else: it is moved aside
                           // too, not added to.
                           ExecOnFile(f,
                                      "CREATE TABLE notes(id INTEGER PRIMARY KEY, body TEXT); INSERT INTO "
                                      "notes VALUES(1, 'x');");
                       }},
                Damage{"OurTablesWithoutOurMark",
                       [](const std::filesystem::path& f) {
                           // Matching table names are not enough for the store to accept a file.
                           ExecOnFile(f,
                                      "CREATE TABLE settings(key TEXT PRIMARY KEY, type INTEGER, value);"
                                      "CREATE TABLE wallet(currency TEXT PRIMARY KEY, balance INTEGER);");
                       }},
                Damage{"NewerSchema",
                       [](const std::filesystem::path& f) {
                           FillSave(f);
                           // The contents are intact; only the version number differs from what
                           // the store wrote.
                           ExecOnFile(f, "PRAGMA user_version = 99;");
                       }},
                Damage{
                    "MissingTable",
                    [](const std::filesystem::path& f) {
                        FillSave(f);
                        // The file still passes as a save by its header, but half of its layout is
                        // missing.
                        ExecOnFile(f, "DROP TABLE wallet;");
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqliteStore, AStaleJournalWithoutItsSaveIsMovedAsideBeforeANewSave) {
    FillSave(file);
    // Keep a write-ahead log around as a crash would, then lose the database itself.
    {
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        // With automatic checkpoints off, the 'ghost' row stays in the journal and is not copied
        // into the database.
        sqlite3_exec(db, "PRAGMA wal_autocheckpoint=0; INSERT INTO settings VALUES('ghost', 0, 1);", nullptr,
                     nullptr, nullptr);
        // The copy is made while the connection is open, because closing it would fold in and
        // delete the journal.
        std::filesystem::copy_file(std::filesystem::path(file.string() + "-wal"), dir / "kept-wal");
        sqlite3_close(db);
    }
    std::filesystem::remove(file);
    // Puts the journal under the name SQLite looks for beside save.db, now with no database there.
    std::filesystem::rename(dir / "kept-wal", std::filesystem::path(file.string() + "-wal"));

    auto store = Open();
    EXPECT_TRUE(store->persistent());
    // The old journal's row must not turn up in the new save.
    EXPECT_FALSE(store->HasKey("ghost"));
    store->SetInt("fresh", 1);
    EXPECT_TRUE(log.Contains("without its save file")) << (log.entries().empty() ? "" : log.entries()[0]);
    store.reset();
    EXPECT_EQ(Open()->GetInt("fresh"), 1);
}

TEST_F(SqliteStore, AnUnwritablePlaceFallsBackToMemoryAndSaysSo) {
    // A regular file where the directory should be: no save can be made there, even as root.
    test::WriteBytes(dir / "blocker", "not a directory");
    const auto bad = dir / "blocker" / "save.db";
    auto store = SqliteSettingsStore::Open(bad, log);
    EXPECT_FALSE(store->persistent());
    ASSERT_TRUE(log.Contains("Cannot create save file " + bad.string()));
    EXPECT_TRUE(log.Contains("memory only"));
    store->SetInt("Level", 4);
    store->wallet().Add("coins", 10);
    EXPECT_EQ(store->GetInt("Level"), 4);
    EXPECT_EQ(store->wallet().GetBalance("coins"), 10);
    // The one message about the fallback covers the whole run.
    EXPECT_EQ(log.entries().size(), 1u) << "writes to a store without a file are not errors";
    EXPECT_EQ(test::ReadBytes(dir / "blocker"), "not a directory");
}

// A refused write still counts for the run: reads give the new value, and the value waits for the
// next write that succeeds.
TEST_F(SqliteStore, AFailingWriteIsLoggedOnceKeptForTheRunAndSavedWithTheNextWrite) {
    auto store = Open();
    store->SetInt("Level", 1);
    // Another program holds the write lock: our writes fail after the busy timeout.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, without having to change anything.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    store->SetInt("Level", 2);
    store->SetInt("Exp", 10);
    EXPECT_EQ(store->GetInt("Level"), 2);
    EXPECT_EQ(store->GetInt("Exp"), 10);
    // Two writes failed but one message came, naming the first key, 'Level'.
    EXPECT_EQ(log.entries().size(), 1u);
    EXPECT_TRUE(log.Contains("Could not save 'Level'"));
    // Releases the lock, so the next write can go through.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // This write also carries the waiting Exp value of 10 into the file, and Level ends at 3, not
    // at the refused 2.
    store->SetInt("Level", 3);
    EXPECT_TRUE(log.Contains("works again"));
    store.reset();
    auto reopened = Open();
    EXPECT_EQ(reopened->GetInt("Level"), 3);
    EXPECT_EQ(reopened->GetInt("Exp"), 10) << "a refused write is saved once the file can be written again";
}

}  // namespace
}  // namespace aq
