#pragma once

#include <cstdint>
#include <string>

namespace aq {

// The persisted coin balance per currency ("coins" is the one the game uses). Balances are 32-bit
// signed; an addition that would leave that range stops at its end instead of wrapping, so a
// runaway reward can never turn into a debt (or a debt into riches).
class Wallet {
  public:
    virtual ~Wallet() = default;

    // 0 for a currency never touched.
    virtual int GetBalance(const std::string& currency) = 0;
    void Add(const std::string& currency, int amount);

    static int SaturatingAdd(int balance, int amount);

  protected:
    virtual void StoreBalance(const std::string& currency, int balance) = 0;
};

}  // namespace aq
