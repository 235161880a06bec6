/*
 * Holds the balances in a map read from the wallet table at construction and writes each change
 * back through one prepared upsert. Wallet::Add reaches it through GetBalance and StoreBalance.
 * Refused currencies wait in unsaved_ until a later write succeeds or the wallet is destroyed, so
 * the SaveDatabase it refers to must outlive it.
 */
#include "platform/services/SqliteWallet.h"

#include <sqlite3.h>

#include <algorithm>
#include <limits>

#include "platform/engine/DevLog.h"

namespace aq {

SqliteWallet::SqliteWallet(SaveDatabase& db) : db_(db) {
    if (SqliteStatement read = db_.Prepare("SELECT currency, balance FROM wallet")) {
        while (sqlite3_step(read.get()) == SQLITE_ROW) {
            const auto* text = static_cast<const char*>(sqlite3_column_blob(read.get(), 0));
            std::string currency(text ? text : "", sqlite3_column_bytes(read.get(), 0));
            // The skipped currency gets no entry in balances_, which GetBalance reports as 0.
            if (sqlite3_column_type(read.get(), 1) != SQLITE_INTEGER) {
                db_.log().Write("Save file " + db_.file().string() + ": the balance of '" + currency +
                                "' is not a number; it reads as 0");
                continue;
            }
            // A stored number beyond 32 bits is pulled to the nearest end and not dropped:
            // 3000000000 loads as 2147483647.
            balances_[currency] = static_cast<int>(std::clamp<sqlite3_int64>(
                sqlite3_column_int64(read.get(), 1), std::numeric_limits<int32_t>::min(),
                std::numeric_limits<int32_t>::max()));
        }
    }
    upsert_ = db_.Prepare(
        "INSERT INTO wallet(currency, balance) VALUES(?1, ?2) "
        "ON CONFLICT(currency) DO UPDATE SET balance = excluded.balance");
}

int SqliteWallet::GetBalance(const std::string& currency) {
    auto it = balances_.find(currency);
    return it == balances_.end() ? 0 : it->second;
}

SqliteWallet::~SqliteWallet() {
    RetryUnsaved();
}

// Updates the map first, so the balance counts for this run even when the save is refused. Without
// a prepared statement nothing is queued, since no retry could run.
void SqliteWallet::StoreBalance(const std::string& currency, int balance) {
    balances_[currency] = balance;
    if (!upsert_) return;
    if (!Persist(currency, balance)) {
        unsaved_.insert(currency);
        return;
    }
    unsaved_.erase(currency);
    RetryUnsaved();
}

// Saves each queued currency with its present balance, not the one that was refused, and stops at
// the first failure so the loop cannot spin on a disk that keeps refusing.
void SqliteWallet::RetryUnsaved() {
    while (upsert_ && !unsaved_.empty() && Persist(*unsaved_.begin(), balances_[*unsaved_.begin()]))
        unsaved_.erase(unsaved_.begin());
}

// The currency's bytes are bound without a copy and must stay alive until RunWrite returns.
bool SqliteWallet::Persist(const std::string& currency, int balance) {
    sqlite3_bind_text64(upsert_.get(), 1, currency.data(), currency.size(), SQLITE_STATIC, SQLITE_UTF8);
    sqlite3_bind_int64(upsert_.get(), 2, balance);
    return db_.RunWrite(upsert_.get(), "the balance of '" + currency + "'");
}

}  // namespace aq
