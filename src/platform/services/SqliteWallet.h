#pragma once

#include <map>
#include <set>

#include "platform/services/SaveDatabase.h"
#include "platform/services/Wallet.h"

namespace aq {

// The wallet's table in the save database. Balances are read once when it opens and kept, so a
// write the disk refused still counts for the run and is retried with the next one.
class SqliteWallet : public Wallet {
  public:
    explicit SqliteWallet(SaveDatabase& db);
    ~SqliteWallet() override;

    int GetBalance(const std::string& currency) override;

  protected:
    void StoreBalance(const std::string& currency, int balance) override;

  private:
    bool Persist(const std::string& currency, int balance);
    void RetryUnsaved();

    SaveDatabase& db_;
    SqliteStatement upsert_;
    std::map<std::string, int> balances_;
    // Currencies whose last write the disk refused; saved again with the next write that succeeds.
    std::set<std::string> unsaved_;
};

}  // namespace aq
