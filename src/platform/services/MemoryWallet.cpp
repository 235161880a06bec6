/*
 * Keeps balances in a map by currency; one never stored reads as 0 without gaining an entry.
 */
#include "platform/services/MemoryWallet.h"

namespace aq {

int MemoryWallet::GetBalance(const std::string& currency) {
    auto it = balances_.find(currency);
    return it == balances_.end() ? 0 : it->second;
}

void MemoryWallet::StoreBalance(const std::string& currency, int balance) {
    balances_[currency] = balance;
}

}  // namespace aq
