/*
 * Adds to a balance by reading it, summing with saturation and storing the result through the
 * subclass.
 */
#include "platform/services/Wallet.h"

#include <algorithm>
#include <limits>

namespace aq {

int Wallet::SaturatingAdd(int balance, int amount) {
    // Summed in 64 bits, where two ints cannot overflow: 2147483647 + 1 is then clamped back to
    // 2147483647.
    const int64_t sum = int64_t{balance} + int64_t{amount};
    return static_cast<int>(
        std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

void Wallet::Add(const std::string& currency, int amount) {
    StoreBalance(currency, SaturatingAdd(GetBalance(currency), amount));
}

}  // namespace aq
