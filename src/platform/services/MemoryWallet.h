#pragma once

#include <map>

#include "platform/services/Wallet.h"

namespace aq {

// A wallet that lives as long as the object (tests, runs without a disk).
class MemoryWallet : public Wallet {
  public:
    int GetBalance(const std::string& currency) override;

  protected:
    void StoreBalance(const std::string& currency, int balance) override;

  private:
    std::map<std::string, int> balances_;
};

}  // namespace aq
